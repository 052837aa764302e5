/*
 * Lists the charges by category in a tree, beside a stacked page that edits the chosen one with
 * its options and rates. FillTree loads charges_ and puts each row's index on a tree node; picking
 * a node leads to ShowCharge, which copies the row into current_ and its rates into readRates_ and
 * editRates_. ConfigureRateDisplay turns the option boxes into display_, and ShowRates fills the
 * grid and the single-rate panel from it. On the way back, ReadEditors and RatesShown rebuild the
 * values that SaveCharge hands to editor_. Two flags steer this: showing_ is on while code fills
 * widgets, so their signals are not taken for edits, and editing_ marks unsaved work.
 */
#include "entry/setup/charges/ORVUEXPChargeEditForm.h"

#include "components/dialogs/GetMeANumber.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "dues/setup/charges/ChargeSetupText.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

using namespace dues;

namespace {

// Set on category nodes and charge nodes alike; CategoryNode compares it on the top level only.
constexpr int kSortGroupRole = Qt::UserRole;
constexpr int kChargeIndexRole = Qt::UserRole + 1;  // -1 on a category node
// Used both to show and to parse dates, so a date written into a cell by CellText reads back
// unchanged in SetCell.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// Returns a reference and throws when there is no data module, so the constructor can take the
// database in its initialiser list without a null test of its own.
TDataForm& ChargeScreenData() {
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    return *data;
}

// Flags travel as the texts "T" and "F" in the charge rows; ReadEditors turns the check boxes back
// into them here.
QString Flag(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }

// The text a grid cell shows for one column, looked up by the column's field name. SetCell is its
// inverse: a field added to one needs its branch in the other, or the value is lost when
// RatesShown rebuilds the row from the grid.
QString CellText(const TRateRow& r, const QString& field) {
    if (field == QLatin1String("FORMULA_LOOKUP_VALUE"))
        return r.FormulaLookupValue;
    if (field == QLatin1String("EFFECTIVE_DATE"))
        return r.EffectiveDate.isValid() ? r.EffectiveDate.toString(kDateFormat) : QString();
    if (field == QLatin1String("CALCULATION_TYPE_CODE"))
        return r.CalculationTypeCode;
    if (field == QLatin1String("CONSTANT_AMOUNT"))
        return r.ConstantAmount;
    if (field == QLatin1String("MULTIPLIER"))
        return QString::number(r.Multiplier, 'f', 3);
    if (field == QLatin1String("MIN_AMT"))
        return r.MinAmt;
    if (field == QLatin1String("MAX_AMT"))
        return r.MaxAmt;
    if (field == QLatin1String("ROUNDOFF_METHOD"))
        return r.RoundoffMethod;
    if (field == QLatin1String("ROUNDOFF_DECIMAL_PLACES"))
        return QString::number(r.RoundoffDecimalPlaces);
    // A field without a branch above gives an empty cell.
    return QString();
}

// Writes one cell's text into the row, trimmed, with the lookup value and the two codes in upper
// case: " ab " is stored as "AB". A field name it does not know leaves the row as it was.
void SetCell(TRateRow& r, const QString& field, const QString& text) {
    const QString t = text.trimmed();
    if (field == QLatin1String("FORMULA_LOOKUP_VALUE"))
        r.FormulaLookupValue = t.toUpper();
    else if (field == QLatin1String("EFFECTIVE_DATE")) {
        // An empty cell means no date and gives a null QDate. Text such as "02/30/2024" also
        // parses to an invalid date, so the text itself is tested below to tell the two apart.
        r.EffectiveDate = t.isEmpty() ? QDate() : QDate::fromString(t, kDateFormat);
        // The exception leaves RatesShown before a list is returned, so SaveCharge never gets as
        // far as calling Save with a bad date in the grid.
        if (!t.isEmpty() && !r.EffectiveDate.isValid())
            throw EChargeSetupError(QStringLiteral("\"") + t + QStringLiteral("\" is not a date."));
    } else if (field == QLatin1String("CALCULATION_TYPE_CODE"))
        r.CalculationTypeCode = t.toUpper();
    else if (field == QLatin1String("CONSTANT_AMOUNT"))
        r.ConstantAmount = t;
    else if (field == QLatin1String("MULTIPLIER"))
        r.Multiplier = t.toDouble();
    else if (field == QLatin1String("MIN_AMT"))
        r.MinAmt = t;
    else if (field == QLatin1String("MAX_AMT"))
        r.MaxAmt = t;
    else if (field == QLatin1String("ROUNDOFF_METHOD"))
        r.RoundoffMethod = t.toUpper();
    else if (field == QLatin1String("ROUNDOFF_DECIMAL_PLACES"))
        r.RoundoffDecimalPlaces = t.toInt();
}

}  // namespace

// Builds the widgets first, then connects them, and only then loads data. The first fill therefore
// runs with the signals live and relies on showing_ to keep them quiet.
TORVUEXPChargeEditForm::TORVUEXPChargeEditForm(QWidget* owner)
    : TEntryForm(owner), database_(ChargeScreenData().Database()) {
    setObjectName(QStringLiteral("ORVUEXPChargeEditForm"));
    setWindowTitle(QStringLiteral("Edit Payment Charges"));
    editor_ = std::make_unique<TChargeTypeEditor>(database_);
    // Asked once per form; FillTree passes the answer on at each reload of the charges.
    seesAllCodes_ = editor_->SeesAllReceiptCodes(ChargeScreenData().CurrentUserID());

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    ChargeTree = new QTreeWidget(this);
    ChargeTree->setObjectName(QStringLiteral("ChargeTree"));
    ChargeTree->setHeaderHidden(true);
    HideInactiveCheck = new QCheckBox(QStringLiteral("Hide Inactive Charges"), this);
    HideInactiveCheck->setObjectName(QStringLiteral("HideInactiveCheck"));
    AddChargeButton = new QPushButton(QStringLiteral("Add Custom Charge"), this);
    AddChargeButton->setObjectName(QStringLiteral("AddChargeButton"));
    DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    left->addWidget(ChargeTree, 1);
    left->addWidget(HideInactiveCheck);
    left->addWidget(AddChargeButton);
    left->addWidget(DeleteButton);
    layout->addLayout(left, 2);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    InfoPage = new QWidget(Pages);
    InfoPage->setObjectName(QStringLiteral("InfoPage"));
    auto* info = new QVBoxLayout(InfoPage);
    InfoLabel = new QLabel(InfoPage);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    info->addWidget(InfoLabel);
    info->addStretch();
    Pages->addWidget(InfoPage);

    EditPage = new QWidget(Pages);
    EditPage->setObjectName(QStringLiteral("EditPage"));
    auto* edit = new QVBoxLayout(EditPage);
    auto* form = new QFormLayout;
    IoCodeEdit = new QLineEdit(EditPage);
    IoCodeEdit->setObjectName(QStringLiteral("IoCodeEdit"));
    // QLineEdit applies its maximum length to text set by code as well, so ReadEditors gets at
    // most 2, 35 and 50 characters from these three editors.
    IoCodeEdit->setMaxLength(2);
    ChargeCodeEdit = new QLineEdit(EditPage);
    ChargeCodeEdit->setObjectName(QStringLiteral("ChargeCodeEdit"));
    ChargeCodeEdit->setMaxLength(35);
    DescriptionEdit = new QLineEdit(EditPage);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    DescriptionEdit->setMaxLength(50);
    form->addRow(QStringLiteral("Receipt Code "), IoCodeEdit);
    form->addRow(QStringLiteral("Charge Code"), ChargeCodeEdit);
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    edit->addLayout(form);
    auto* flags = new QHBoxLayout;
    ActiveCheck = new QCheckBox(QStringLiteral("Active Charge"), EditPage);
    ActiveCheck->setObjectName(QStringLiteral("ActiveCheck"));
    UserInputsCostCheck = new QCheckBox(QStringLiteral("User Can Edit Amount"), EditPage);
    UserInputsCostCheck->setObjectName(QStringLiteral("UserInputsCostCheck"));
    AdvancedButton = new QPushButton(QStringLiteral("Show Advanced Options"), EditPage);
    AdvancedButton->setObjectName(QStringLiteral("AdvancedButton"));
    flags->addWidget(ActiveCheck);
    flags->addWidget(UserInputsCostCheck);
    flags->addStretch();
    flags->addWidget(AdvancedButton);
    edit->addLayout(flags);

    AdvancedGroup = new QGroupBox(QStringLiteral("Advanced Options:"), EditPage);
    AdvancedGroup->setObjectName(QStringLiteral("AdvancedGroup"));
    auto* advanced = new QGridLayout(AdvancedGroup);
    ShowDetailCheck = new QCheckBox(QStringLiteral("Show Detail Options"), AdvancedGroup);
    ShowDetailCheck->setObjectName(QStringLiteral("ShowDetailCheck"));
    UseEffectiveDatesCheck = new QCheckBox(QStringLiteral("Use Effective Dates"), AdvancedGroup);
    UseEffectiveDatesCheck->setObjectName(QStringLiteral("UseEffectiveDatesCheck"));
    UseJobClassesCheck = new QCheckBox(QStringLiteral("Use Job Classes"), AdvancedGroup);
    UseJobClassesCheck->setObjectName(QStringLiteral("UseJobClassesCheck"));
    // The two radio buttons share this group box as their parent, which makes them exclude each
    // other.
    auto* calcType = new QGroupBox(QStringLiteral("Calculation Type:"), AdvancedGroup);
    calcType->setObjectName(QStringLiteral("CalcTypeGroup"));
    auto* calcTypeLayout = new QVBoxLayout(calcType);
    ConstantRateRadio = new QRadioButton(QStringLiteral("Constant Rate"), calcType);
    ConstantRateRadio->setObjectName(QStringLiteral("ConstantRateRadio"));
    UseFormulasRadio = new QRadioButton(QStringLiteral("Use Formulas"), calcType);
    UseFormulasRadio->setObjectName(QStringLiteral("UseFormulasRadio"));
    calcTypeLayout->addWidget(ConstantRateRadio);
    calcTypeLayout->addWidget(UseFormulasRadio);
    advanced->addWidget(ShowDetailCheck, 0, 0);
    advanced->addWidget(UseEffectiveDatesCheck, 1, 0);
    advanced->addWidget(UseJobClassesCheck, 2, 0);
    advanced->addWidget(calcType, 0, 1, 3, 1);
    edit->addWidget(AdvancedGroup);

    SortPanel = new QWidget(EditPage);
    SortPanel->setObjectName(QStringLiteral("SortPanel"));
    auto* sort = new QHBoxLayout(SortPanel);
    sort->setContentsMargins(0, 0, 0, 0);
    SortCombo = new QComboBox(SortPanel);
    SortCombo->setObjectName(QStringLiteral("SortCombo"));
    SortCombo->addItems({QStringLiteral("Job Class"), QStringLiteral("Date")});
    auto* sortLabel = new QLabel(QStringLiteral("Sort:"), SortPanel);
    sortLabel->setBuddy(SortCombo);
    sort->addWidget(sortLabel);
    sort->addWidget(SortCombo);
    sort->addStretch();
    edit->addWidget(SortPanel);

    RateGrid = new QTableWidget(EditPage);
    RateGrid->setObjectName(QStringLiteral("RateGrid"));
    RateGrid->verticalHeader()->setVisible(false);
    RateGrid->horizontalHeader()->setStretchLastSection(true);
    edit->addWidget(RateGrid, 1);
    auto* rateButtons = new QHBoxLayout;
    AddRateButton = new QPushButton(QStringLiteral("Add Rate"), EditPage);
    AddRateButton->setObjectName(QStringLiteral("AddRateButton"));
    DeleteRateButton = new QPushButton(QStringLiteral("Delete Rate"), EditPage);
    DeleteRateButton->setObjectName(QStringLiteral("DeleteRateButton"));
    rateButtons->addWidget(AddRateButton);
    rateButtons->addWidget(DeleteRateButton);
    rateButtons->addStretch();
    edit->addLayout(rateButtons);

    SingleRatePanel = new QGroupBox(EditPage);
    SingleRatePanel->setObjectName(QStringLiteral("SingleRatePanel"));
    auto* single = new QFormLayout(SingleRatePanel);
    ChargeAmountEdit = new QLineEdit(SingleRatePanel);
    ChargeAmountEdit->setObjectName(QStringLiteral("ChargeAmountEdit"));
    single->addRow(QStringLiteral("Charge Amount"), ChargeAmountEdit);
    DetailGroup = new QGroupBox(SingleRatePanel);
    DetailGroup->setObjectName(QStringLiteral("DetailGroup"));
    auto* detail = new QFormLayout(DetailGroup);
    MinimumEdit = new QLineEdit(DetailGroup);
    MinimumEdit->setObjectName(QStringLiteral("MinimumEdit"));
    MaximumEdit = new QLineEdit(DetailGroup);
    MaximumEdit->setObjectName(QStringLiteral("MaximumEdit"));
    RoundoffCombo = new QComboBox(DetailGroup);
    RoundoffCombo->setObjectName(QStringLiteral("RoundoffCombo"));
    // Each entry shows the text and carries the code as its data. ShowRates finds the entry by
    // code and RatesShown reads the code back, so the wording can change without touching stored
    // values.
    for (const auto& [text, code] : TChargeRateRules::RoundoffMethods())
        RoundoffCombo->addItem(text, code);
    PlacesSpin = new QSpinBox(DetailGroup);
    PlacesSpin->setObjectName(QStringLiteral("PlacesSpin"));
    // The spin box also clamps values set by code to this range.
    PlacesSpin->setRange(0, 4);
    detail->addRow(QStringLiteral("Minimum"), MinimumEdit);
    detail->addRow(QStringLiteral("Maximum"), MaximumEdit);
    detail->addRow(QStringLiteral("Roundoff Method"), RoundoffCombo);
    detail->addRow(QStringLiteral("Decimal Places"), PlacesSpin);
    single->addRow(DetailGroup);
    edit->addWidget(SingleRatePanel);

    auto* saveButtons = new QHBoxLayout;
    saveButtons->addStretch();
    SaveButton = new QPushButton(QStringLiteral("Save"), EditPage);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), EditPage);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    saveButtons->addWidget(SaveButton);
    saveButtons->addWidget(CancelButton);
    edit->addLayout(saveButtons);
    Pages->addWidget(EditPage);
    layout->addWidget(Pages, 3);

    // Wraps a slot so that an exception ends in a message box, since Qt does not support
    // exceptions leaving a slot through its event loop. EDuesError comes first because its text is
    // read with Message() and not what().
    auto guarded = [this](auto f) {
        return [this, f] {
            try {
                f();
            } catch (const EDuesError& e) {
                MessageDlg(e.Message(), mtError, TMsgDlgButtons(mbOK));
            } catch (const std::exception& e) {
                MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
            }
        };
    };
    connect(ChargeTree, &QTreeWidget::currentItemChanged, this, [this, guarded](QTreeWidgetItem* item, QTreeWidgetItem*) {
        // Clearing and refilling the tree moves the current item too. showing_ filters those
        // signals out, and a null item means that nothing is current any more.
        if (showing_ || !item)
            return;
        guarded([this, item] {
            if (editing_ && !SaveCharge())
                return;
            const int index = item->data(0, kChargeIndexRole).toInt();
            if (index < 0)
                ShowCategory(item->data(0, kSortGroupRole).toInt());
            else
                ShowCharge(charges_.at(index), false);
        })();
    });
    connect(HideInactiveCheck, &QCheckBox::toggled, this, guarded([this] { FillTree(); }));
    connect(AddChargeButton, &QPushButton::clicked, this, guarded([this] { AddCustomCharge(); }));
    connect(DeleteButton, &QPushButton::clicked, this, guarded([this] { DeleteCharge(); }));
    connect(SaveButton, &QPushButton::clicked, this, guarded([this] { SaveCharge(); }));
    connect(CancelButton, &QPushButton::clicked, this, guarded([this] { CancelCharge(); }));
    connect(AdvancedButton, &QPushButton::clicked, this, guarded([this] { ToggleAdvancedOptions(); }));
    connect(AddRateButton, &QPushButton::clicked, this, guarded([this] { AddRateRow(); }));
    connect(DeleteRateButton, &QPushButton::clicked, this, guarded([this] { DeleteRateRow(); }));
    // ShowCharge and ConfigureRateDisplay set these boxes by code, which emits toggled as well.
    // Without the showing_ test, opening a charge would mark it as edited and configure the
    // display again halfway through the fill.
    for (QCheckBox* box : {ShowDetailCheck, UseEffectiveDatesCheck, UseJobClassesCheck})
        connect(box, &QCheckBox::toggled, this, guarded([this] {
                    if (showing_)
                        return;
                    SetEditing(true);
                    ConfigureRateDisplay();
                }));
    // One connection serves both radio buttons: choosing Constant Rate unchecks this one, which
    // emits toggled too.
    connect(UseFormulasRadio, &QRadioButton::toggled, this, guarded([this] {
                if (showing_)
                    return;
                SetEditing(true);
                ConfigureRateDisplay();
            }));
    // textEdited comes from the user's typing and not from setText, so these slots need no
    // showing_ test.
    for (QLineEdit* e : {IoCodeEdit, ChargeCodeEdit, DescriptionEdit, ChargeAmountEdit, MinimumEdit, MaximumEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { SetEditing(true); });
    for (QCheckBox* box : {ActiveCheck, UserInputsCostCheck})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!showing_)
                SetEditing(true);
        });
    // Covers the plain cells only. Combo and spin box cells are widgets that do not change a table
    // item, so SetRateCell connects those itself. setItem emits this signal as well, hence the
    // test.
    connect(RateGrid, &QTableWidget::itemChanged, this, [this] {
        if (!showing_)
            SetEditing(true);
    });
    connect(SortCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_)
            ShowRates();
    });

    // Both choice lists must be loaded before a charge is shown, because SetRateCell copies them
    // into the combo boxes of the grid.
    jobClasses_ = editor_->JobClassChoices();
    PrepareCouncilLookup();
    FillTree();
    // The form opens on the information page of this category, without a charge in the editors.
    ShowCategory(ccBasicDues);
}

TORVUEXPChargeEditForm::~TORVUEXPChargeEditForm() = default;

void TORVUEXPChargeEditForm::PrepareCouncilLookup() {
    // "DEFAULT" stands for the councils without a rate of their own; it is never written to the
    // council table.
    councils_ = editor_->CouncilChoices();
}

// Puts one value of the row into the grid, using the editor that the column's Choice asks for: a
// combo box, a spin box or a plain item. RateCellText must be able to read back each kind placed
// here.
void TORVUEXPChargeEditForm::SetRateCell(int r, int c, const TRateRow& row) {
    const TRateColumn& column = display_.Columns[c];
    const QString value = CellText(row, column.Field);
    auto edited = [this] {
        if (!showing_)
            SetEditing(true);
    };
    // Two kinds of combo box. With codesShown the box is editable and its visible text is the
    // value; otherwise it shows a description and keeps the code as item data, so the value is
    // looked up by data.
    auto choiceBox = [&](const QList<std::pair<QString, QString>>& choices, bool codesShown) {
        auto* box = new QComboBox(RateGrid);
        box->setEditable(codesShown);
        for (const auto& [first, second] : choices)
            box->addItem(first, second);
        const int at = codesShown ? box->findText(value) : box->findData(value);
        // A value missing from the list is kept either way: typed into an editable box, or added
        // as an extra entry whose text and data are both the value. Otherwise the box would show
        // another choice, and reading the grid would replace the stored value.
        if (at >= 0)
            box->setCurrentIndex(at);
        else if (codesShown)
            box->setEditText(value);
        else {
            box->addItem(value, value);
            box->setCurrentIndex(box->count() - 1);
        }
        // Connected after the value is set, so filling the box does not count as an edit.
        connect(box, &QComboBox::currentTextChanged, this, edited);
        RateGrid->setCellWidget(r, c, box);
    };
    // The list of calculation types depends on the charge code, so current_ must already hold the
    // charge being shown.
    if (column.Choice == QLatin1String("Type")) {
        choiceBox(TChargeRateRules::CalculationTypes(current_.ChargeCode), false);
    } else if (column.Choice == QLatin1String("Roundoff")) {
        choiceBox(TChargeRateRules::RoundoffMethods(), false);
    } else if (column.Choice == QLatin1String("JobClass") || column.Choice == QLatin1String("Council")) {
        choiceBox(column.Choice == QLatin1String("Council") ? councils_ : jobClasses_, true);
    } else if (column.Choice == QLatin1String("Count")) {
        auto* spin = new QSpinBox(RateGrid);
        // An empty or non-numeric value gives 0 from toInt, the low end of this range.
        spin->setRange(0, 9999999);
        spin->setValue(value.toInt());
        connect(spin, &QSpinBox::valueChanged, this, edited);
        RateGrid->setCellWidget(r, c, spin);
    } else {
        RateGrid->setItem(r, c, new QTableWidgetItem(value));
    }
}

// Reads a cell whatever editor it has. An editable combo box gives its text, since the user may
// type a value that is not listed; a fixed one gives the code behind the description. A cell with
// neither widget nor item reads as empty.
QString TORVUEXPChargeEditForm::RateCellText(int r, int c) const {
    QWidget* widget = RateGrid->cellWidget(r, c);
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->isEditable() ? box->currentText() : box->currentData().toString();
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        return QString::number(spin->value());
    return RateGrid->item(r, c) ? RateGrid->item(r, c)->text() : QString();
}

void TORVUEXPChargeEditForm::showEvent(QShowEvent* event) {
    TEntryForm::showEvent(event);
    // Applied on the first show only, so a size the user chose later survives hiding and showing
    // again. It only enlarges: a width of 700 becomes 900, while 1000 stays 1000.
    if (!shownOnce_) {
        shownOnce_ = true;
        resize(qMax(width(), 900), qMax(height(), 560));
    }
}

// Gives null when no top-level node carries this group; SelectCategory relies on that.
QTreeWidgetItem* TORVUEXPChargeEditForm::CategoryNode(int sortGroup) const {
    for (int i = 0; i < ChargeTree->topLevelItemCount(); ++i)
        if (ChargeTree->topLevelItem(i)->data(0, kSortGroupRole).toInt() == sortGroup)
            return ChargeTree->topLevelItem(i);
    return nullptr;
}

// Reloads the charges and rebuilds the tree in one go. The nodes hold positions in charges_, so
// the list must not be replaced without the tree. Afterwards no node is current and the page on
// the right is unchanged, which is why callers that need a selection make it again.
void TORVUEXPChargeEditForm::FillTree() {
    charges_ = editor_->Charges(seesAllCodes_);
    const bool hide = HideInactiveCheck->isChecked();
    showing_ = true;
    ChargeTree->clear();
    for (const TChargeCategoryInfo& category : TChargeTypeEditor::Categories()) {
        auto* node = new QTreeWidgetItem(ChargeTree, {category.Description});
        node->setData(0, kSortGroupRole, category.SortGroup);
        node->setData(0, kChargeIndexRole, -1);
        for (int i = 0; i < charges_.size(); ++i) {
            const TChargeRow& r = charges_[i];
            if (r.SortGroup != category.SortGroup)
                continue;
            // Hiding asks for both flags: a row with ActiveCharge "T" but ActiveChargeItem "F" is
            // left out while the box is ticked.
            if (hide && !(r.ActiveCharge == QLatin1String("T") && r.ActiveChargeItem == QLatin1String("T")))
                continue;
            // Charges with code "1" or "3" show their description alone; others get the code
            // added, so "Hats" with code "7" reads "Hats (7)".
            const bool plain = r.IoCode == QLatin1String("1") || r.IoCode == QLatin1String("3");
            auto* child = new QTreeWidgetItem(node, {plain ? r.Description : r.Description + QStringLiteral(" (") + r.IoCode + u')'});
            child->setData(0, kSortGroupRole, r.SortGroup);
            child->setData(0, kChargeIndexRole, i);
            // For charge codes "D" and "W" an inactive item is enough to turn the node gray; for
            // other codes only ActiveCharge decides the colour.
            const bool duesItem = r.ChargeCode == QLatin1String("D") || r.ChargeCode == QLatin1String("W");
            if (r.ActiveCharge != QLatin1String("T") || (duesItem && r.ActiveChargeItem != QLatin1String("T")))
                child->setForeground(0, QBrush(Qt::gray));
        }
    }
    ChargeTree->expandAll();
    showing_ = false;
}

// Finds the charge by code and item number among the nodes now in the tree, so one left out by
// Hide Inactive Charges gives false.
bool TORVUEXPChargeEditForm::SelectCharge(const QString& chargeCode, int itemNumber) {
    for (int c = 0; c < ChargeTree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* node = ChargeTree->topLevelItem(c);
        for (int i = 0; i < node->childCount(); ++i) {
            const TChargeRow& r = charges_.at(node->child(i)->data(0, kChargeIndexRole).toInt());
            if (r.ChargeCode == chargeCode && r.ItemNumber == itemNumber) {
                ChargeTree->setCurrentItem(node->child(i));
                // setCurrentItem runs the tree's slot before it returns, and that slot stops when
                // pending work cannot be saved. Comparing current_ tells whether the charge was
                // really opened.
                return current_.ChargeCode == chargeCode && current_.ItemNumber == itemNumber;
            }
        }
    }
    return false;
}

// Like SelectCharge, it checks the outcome and not just the request: false when the group has no
// node or the information page did not come up.
bool TORVUEXPChargeEditForm::SelectCategory(int sortGroup) {
    QTreeWidgetItem* node = CategoryNode(sortGroup);
    if (!node)
        return false;
    ChargeTree->setCurrentItem(node);
    return category_ == sortGroup && Pages->currentWidget() == InfoPage;
}

// Leaves the editors and drops the editing mark without saving, so a caller with pending work must
// have settled it first.
void TORVUEXPChargeEditForm::ShowCategory(int sortGroup) {
    category_ = sortGroup;
    SetEditing(false);
    Pages->setCurrentWidget(InfoPage);
    QString caption;
    for (const TChargeCategoryInfo& c : TChargeTypeEditor::Categories())
        if (c.SortGroup == sortGroup) {
            caption = c.AddCaption;
            InfoLabel->setText(c.Description + QStringLiteral(": choose a charge to edit it."));
        }
    // The add button is hidden when the category has no caption for it, or when no category
    // matches the group.
    AddChargeButton->setText(caption);
    AddChargeButton->setVisible(!caption.isEmpty());
    DeleteButton->setVisible(false);
}

// Opens a charge in the editors. readRates_ keeps the rates as they were read, for SaveCharge to
// pass on as the starting point, while editRates_ is the working copy. A new charge starts with
// both empty. Any pending edits must be settled before the call, since the editors are
// overwritten.
void TORVUEXPChargeEditForm::ShowCharge(const TChargeRow& row, bool isNew) {
    current_ = row;
    current_.IsNew = isNew;
    category_ = row.SortGroup;
    readRates_ = isNew ? QList<TRateRow>() : editor_->Rates(row.ChargeCode, row.ItemNumber);
    editRates_ = readRates_;
    // The last row posted is this item's: a death-benefit count or type would be refused elsewhere.
    lastRate_ = {};
    showing_ = true;
    RateGrid->clear();
    // With no columns left, ConfigureRateDisplay skips RatesShown. Otherwise the grid rows of the
    // previous charge would be read into this one's editRates_.
    RateGrid->setColumnCount(0);
    Pages->setCurrentWidget(EditPage);
    IoCodeEdit->setText(row.IoCode);
    ChargeCodeEdit->setText(row.ChargeCode);
    DescriptionEdit->setText(row.Description);
    ActiveCheck->setChecked(row.ActiveChargeItem == QLatin1String("T"));
    UserInputsCostCheck->setChecked(row.UserInputsCost == QLatin1String("T"));
    UseEffectiveDatesCheck->setChecked(row.UsesEffectiveDates());
    UseJobClassesCheck->setChecked(row.UsesLookupValues());
    UseFormulasRadio->setChecked(row.UsesFormulas());
    ConstantRateRadio->setChecked(!row.UsesFormulas());
    AdvancedGroup->setVisible(false);
    AdvancedButton->setText(QStringLiteral("Show Advanced Options"));
    showing_ = false;
    for (const TChargeCategoryInfo& c : TChargeTypeEditor::Categories())
        if (c.SortGroup == row.SortGroup) {
            AddChargeButton->setText(c.AddCaption);
            AddChargeButton->setVisible(!c.AddCaption.isEmpty());
        }
    DeleteButton->setVisible(!isNew && TChargeTypeEditor::MayDelete(row));
    // Runs once the fields are filled and before the rate display is worked out from them.
    ChargeItemHook();
    ConfigureRateDisplay();
    ResetEditorColours();
    // A new charge counts as edited from the start, so Save and Cancel are enabled at once and
    // leaving it tries to save it even if nothing was typed.
    SetEditing(isNew);
    if (isNew)
        ChargeCodeEdit->setFocus();
    else if (display_.ShowGrid)
        RateGrid->setFocus();
    else
        ChargeAmountEdit->setFocus();
}

// Copies the fields and options into current_, but not the rates, which come from RatesShown. Item
// number, sort group, IsNew and ActiveCharge have no editor here and keep the values they were
// loaded with.
void TORVUEXPChargeEditForm::ReadEditors() {
    current_.IoCode = IoCodeEdit->text().trimmed();
    current_.ChargeCode = ChargeCodeEdit->text().trimmed().toUpper();
    current_.Description = DescriptionEdit->text();
    current_.ActiveChargeItem = Flag(ActiveCheck->isChecked());
    current_.UserInputsCost = Flag(UserInputsCostCheck->isChecked());
    current_.UseEffectiveDate = Flag(UseEffectiveDatesCheck->isChecked());
    current_.UseLookupValue = Flag(UseJobClassesCheck->isChecked());
    current_.UseFormula = Flag(UseFormulasRadio->isChecked());
}

// Besides locking the editor, this replaces its whole style sheet, so it also clears the yellow
// that MarkRefused set.
void TORVUEXPChargeEditForm::Protect(QLineEdit* edit, bool readOnly) {
    edit->setReadOnly(readOnly);
    edit->setStyleSheet(readOnly ? QStringLiteral("QLineEdit { background: #fffbf0; }") : QString());
}

// Works out which editors and columns the current options call for, then redraws the rates. Called
// when a charge is opened and after each change of an option.
void TORVUEXPChargeEditForm::ConfigureRateDisplay() {
    // What the rows hold so far survives a change of the options.
    if (RateGrid->columnCount() > 0)
        editRates_ = RatesShown();
    // Must follow RatesShown, which has to read the grid with the options and columns it was built
    // with. With the new ones, cells would be assigned to the wrong fields and rows could be
    // wrongly taken for hidden.
    ReadEditors();
    display_ = TChargeRateRules::ConfigureRateDisplay(current_, ShowDetailCheck->isChecked(), HideJobClassColumn());
    // The charge code can be typed for a new charge only; once stored, it is part of what
    // SelectCharge finds the charge by.
    display_.CodeReadOnly = display_.CodeReadOnly || !current_.IsNew;
    showing_ = true;
    Protect(ChargeCodeEdit, display_.CodeReadOnly);
    Protect(DescriptionEdit, display_.DescriptionReadOnly);
    Protect(IoCodeEdit, display_.IoCodeReadOnly);
    ActiveCheck->setVisible(!display_.ActiveReadOnly);
    UserInputsCostCheck->setVisible(!display_.UserInputsCostReadOnly && display_.AdvancedOptionsVisible);
    AdvancedButton->setVisible(display_.AdvancedOptionsVisible);
    UseEffectiveDatesCheck->setEnabled(display_.EffectiveDatesEnabled);
    ShowDetailCheck->setEnabled(display_.DetailOptionsEnabled);
    // showing_ is on here, so unchecking the box does not call this method again. It also has to
    // come before DetailGroup is shown or hidden, because that follows the box.
    if (!display_.DetailOptionsEnabled)
        ShowDetailCheck->setChecked(false);
    UseJobClassesCheck->setText(display_.LookupCaption);
    SortCombo->setItemText(0, display_.SortCaption);
    SortPanel->setVisible(display_.ShowSortPanel);
    RateGrid->setVisible(display_.ShowGrid);
    AddRateButton->setVisible(display_.ShowGrid);
    DeleteRateButton->setVisible(display_.ShowGrid);
    SingleRatePanel->setVisible(!display_.ShowGrid);
    DetailGroup->setVisible(ShowDetailCheck->isChecked());
    showing_ = false;
    ShowRates();
}

// Redraws the grid and the single-rate panel from editRates_, leaving that list itself unsorted
// and unfiltered.
void TORVUEXPChargeEditForm::ShowRates() {
    showing_ = true;
    QList<TRateRow> rows;
    for (const TRateRow& r : editRates_)
        if (TChargeRateRules::RowShown(current_, r))
            rows << r;
    // The user's choice counts only while the sort panel is shown; otherwise the order comes from
    // display_.Index.
    const bool byDate = display_.ShowSortPanel ? SortCombo->currentIndex() == 1 : display_.Index == TRateIndex::ByDate;
    // By date, the newest comes first and ties go by lookup value; otherwise lookup value comes
    // first and the newest date leads within it. Rows A 2023, B 2024 and A 2024 give A 2024, B
    // 2024, A 2023 by date, and A 2024, A 2023, B 2024 by lookup value.
    std::stable_sort(rows.begin(), rows.end(), [byDate](const TRateRow& a, const TRateRow& b) {
        if (byDate && a.EffectiveDate != b.EffectiveDate)
            return a.EffectiveDate > b.EffectiveDate;
        if (a.FormulaLookupValue != b.FormulaLookupValue)
            return a.FormulaLookupValue < b.FormulaLookupValue;
        return a.EffectiveDate > b.EffectiveDate;
    });
    RateGrid->clear();
    RateGrid->setColumnCount(display_.Columns.size());
    QStringList titles;
    for (const TRateColumn& c : display_.Columns)
        titles << QString(c.Title).replace(u'~', u'\n');
    RateGrid->setHorizontalHeaderLabels(titles);
    RateGrid->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < display_.Columns.size(); ++c)
            SetRateCell(r, c, rows[r]);
    // The single-rate panel takes the first row in the sorted order, or a default row when there
    // is none.
    const TRateRow single = rows.isEmpty() ? TRateRow() : rows.first();
    ChargeAmountEdit->setText(single.ConstantAmount);
    MinimumEdit->setText(single.MinAmt);
    MaximumEdit->setText(single.MaxAmt);
    // findData gives -1 for a code that is not listed; the first method is then selected.
    RoundoffCombo->setCurrentIndex(qMax(0, RoundoffCombo->findData(single.RoundoffMethod)));
    PlacesSpin->setValue(single.RoundoffDecimalPlaces);
    showing_ = false;
}

// Rebuilds the full list of rates: hidden rows first, then those read from the grid or the
// single-rate panel. It throws when a cell cannot be read or a row is refused, so callers get the
// whole list or none.
QList<TRateRow> TORVUEXPChargeEditForm::RatesShown() {
    // The rows the display hides stay as they were read.
    QList<TRateRow> rows;
    for (const TRateRow& r : editRates_)
        if (!TChargeRateRules::RowShown(current_, r))
            rows << r;
    if (display_.ShowGrid) {
        for (int r = 0; r < RateGrid->rowCount(); ++r) {
            TRateRow row = TChargeRateRules::NewRateRow(current_, {}, QDate::currentDate());
            // A new row may come with a proposed amount. It is cleared so that the amount can come
            // only from what the grid holds.
            row.ConstantAmount.clear();
            for (int c = 0; c < display_.Columns.size(); ++c)
                SetCell(row, display_.Columns[c].Field, RateCellText(r, c));
            // Rows are posted from top to bottom, each with lastRate_ passed along, so their order
            // in the grid matters.
            rows << TChargeRateRules::PostRateRow(current_, row, lastRate_);
        }
    } else if (!ChargeAmountEdit->text().trimmed().isEmpty()) {
        TRateRow row;
        row.ConstantAmount = ChargeAmountEdit->text().trimmed();
        row.MinAmt = MinimumEdit->text().trimmed();
        row.MaxAmt = MaximumEdit->text().trimmed();
        row.RoundoffMethod = RoundoffCombo->currentData().toString();
        row.RoundoffDecimalPlaces = PlacesSpin->value();
        rows << TChargeRateRules::PostRateRow(current_, row, lastRate_);
    }
    return rows;
}

// Adds a row to the grid only; it reaches editRates_ or the database when RatesShown next reads
// the grid.
void TORVUEXPChargeEditForm::AddRateRow() {
    ReadEditors();
    // The row the new one follows counts as posted (a count steps on from it).
    if (const int last = RateGrid->currentRow() >= 0 ? RateGrid->currentRow() : RateGrid->rowCount() - 1; last >= 0) {
        TRateRow before = TChargeRateRules::NewRateRow(current_, lastRate_, QDate::currentDate());
        for (int c = 0; c < display_.Columns.size(); ++c)
            SetCell(before, display_.Columns[c].Field, RateCellText(last, c));
        // The returned row is not used: the call is made for what it leaves in lastRate_, from
        // which NewRateRow starts the new row. A bad date or a refused row throws here, before
        // anything is inserted.
        TChargeRateRules::PostRateRow(current_, before, lastRate_);
    }
    const TRateRow row = TChargeRateRules::NewRateRow(current_, lastRate_, QDate::currentDate());
    showing_ = true;
    const int r = RateGrid->rowCount();
    RateGrid->insertRow(r);
    for (int c = 0; c < display_.Columns.size(); ++c)
        SetRateCell(r, c, row);
    showing_ = false;
    // The new row becomes current, so the next Add Rate continues from it.
    RateGrid->setCurrentCell(r, 0);
    SetEditing(true);
}

void TORVUEXPChargeEditForm::DeleteRateRow() {
    const int r = RateGrid->currentRow();
    if (r < 0)
        return;
    // Only the grid changes now. The row is still in readRates_ but no longer in RatesShown, and
    // SaveCharge passes both lists to Save.
    RateGrid->removeRow(r);
    SetEditing(true);
}

void TORVUEXPChargeEditForm::ToggleAdvancedOptions() {
    const bool show = !AdvancedGroup->isVisible();
    AdvancedGroup->setVisible(show);
    AdvancedButton->setText(show ? QStringLiteral("Hide Advanced Options") : QStringLiteral("Show Advanced Options"));
    ConfigureRateDisplay();
}

// Anything but OK, closing the box included, counts as no.
bool TORVUEXPChargeEditForm::AskOk(const QString& question) {
    return MessageDlg(question, mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) == mrOk;
}

// Adds a charge to the current category in one of two ways. For basic and working dues a
// description is asked for and the item is stored at once, then found again in the reloaded tree.
// For the other categories that allow it, a blank charge is opened that is not stored until
// SaveCharge.
void TORVUEXPChargeEditForm::AddCustomCharge() {
    if (editing_ && !SaveCharge())
        return;
    if (category_ == ccBasicDues || category_ == ccWorkingDues) {
        if (!AskOk(category_ == ccBasicDues ? TChargeTypeEditor::kAddBasicDuesQuestion : TChargeTypeEditor::kAddWorkingDuesQuestion))
            return;
        QString description;
        if (!ScaledInputQuery(QStringLiteral("New Charge"), QStringLiteral("Enter description for new charge"), description, false))
            return;
        const TChargeRow added = editor_->AddDuesItem(TChargeCategory(category_), description);
        FillTree();
        SelectCharge(added.ChargeCode, added.ItemNumber);
        DescriptionEdit->setFocus();
        return;
    }
    // These two categories do not take custom charges.
    if (category_ == ccInitiationFees || category_ == ccDifferenceInDues)
        return;
    if (!AskOk(TChargeTypeEditor::kAddLocalQuestion))
        return;
    ShowCharge(TChargeTypeEditor::NewLocalCharge(category_), true);
}

// The one place where editing_ changes, which keeps the Save and Cancel buttons in step with it.
void TORVUEXPChargeEditForm::SetEditing(bool on) {
    editing_ = on;
    SaveButton->setEnabled(on);
    CancelButton->setEnabled(on);
}

// The yellow stays until Protect next sets the editor's style, as ResetEditorColours does after a
// save or a cancel.
void TORVUEXPChargeEditForm::MarkRefused(QWidget* editor) {
    editor->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    editor->setFocus();
}

void TORVUEXPChargeEditForm::ResetEditorColours() {
    // Passes each editor its own read-only state, so only the colour changes.
    for (QLineEdit* e : {IoCodeEdit, ChargeCodeEdit, DescriptionEdit})
        Protect(e, e->isReadOnly());
}

// True means that nothing is pending any more, also when there was nothing to save. False means
// that the user has seen a message and the edits are still in the editors, so callers must stay
// where they are.
bool TORVUEXPChargeEditForm::SaveCharge() {
    if (!editing_)
        return true;
    ReadEditors();
    if (const auto refusal = TChargeTypeEditor::CheckSave(current_)) {
        MessageDlg(refusal->Message, mtError, TMsgDlgButtons(mbOK));
        switch (refusal->Field) {
        case TChargeField::ChargeCode: MarkRefused(ChargeCodeEdit); break;
        case TChargeField::Description: MarkRefused(DescriptionEdit); break;
        case TChargeField::IoCode: MarkRefused(IoCodeEdit); break;
        // The form has no editor for this field, so the focus goes to the description without
        // marking it as refused.
        case TChargeField::LocalCode: DescriptionEdit->setFocus(); break;
        }
        return false;
    }
    // Errors are caught here, although the button's slot is guarded too, because callers such as
    // AllowClose depend on getting false back and not an exception.
    try {
        // RatesShown runs before Save is called, so a rate that is refused here leaves the
        // database untouched.
        TRateChanges rates{readRates_, RatesShown()};
        editor_->Save(current_, rates);
    } catch (const EDuesError& e) {
        MessageDlg(e.Message(), mtError, TMsgDlgButtons(mbOK));
        return false;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // Must come before the charge is selected again: the tree's slot would otherwise see pending
    // work and start another save.
    SetEditing(false);
    ResetEditorColours();
    const QString code = current_.ChargeCode;
    const int item = current_.ItemNumber;
    FillTree();
    // The saved charge may no longer be in the tree, for instance when it was just made inactive
    // while inactive charges are hidden. The category page is shown then.
    if (!SelectCharge(code, item))
        ShowCategory(category_);
    return true;
}

void TORVUEXPChargeEditForm::CancelCharge() {
    // Cleared first, so that selecting a node below does not save the very edits being dropped.
    SetEditing(false);
    ResetEditorColours();
    // A new charge was not stored, so there is nothing to go back to and the category page is
    // shown.
    if (current_.IsNew || !SelectCharge(current_.ChargeCode, current_.ItemNumber)) {
        ShowCategory(category_);
        return;
    }
    // If the charge was already the current node, selecting it emits no signal; this call then
    // rereads its rates.
    ShowCharge(current_, false);
}

// Repeats the conditions for showing the Delete button, so a call from elsewhere cannot delete a
// new charge or one that MayDelete refuses.
void TORVUEXPChargeEditForm::DeleteCharge() {
    if (Pages->currentWidget() != EditPage || current_.IsNew || !TChargeTypeEditor::MayDelete(current_))
        return;
    if (!AskOk(TChargeTypeEditor::kDeleteQuestion))
        return;
    // Delete may deactivate the charge and not remove it; the outcome says which, and the icon of
    // the message follows it.
    const TChargeDeleteOutcome outcome = editor_->Delete(current_);
    MessageDlg(outcome.Message, outcome.Deactivated ? mtWarning : mtInformation, TMsgDlgButtons(mbOK));
    SetEditing(false);
    const int category = category_;
    FillTree();
    // A deactivated charge is opened again if the tree still has it. If it was removed, or is
    // hidden as inactive, its category is selected.
    if (!outcome.Deactivated || !SelectCharge(current_.ChargeCode, current_.ItemNumber))
        SelectCategory(category);
}

bool TORVUEXPChargeEditForm::AllowClose() {
    // Closing saves pending edits without asking; if the save is refused, the form stays open with
    // the edits in place.
    if (editing_ && !SaveCharge())
        return false;
    return TEntryForm::AllowClose();
}
