/*
 * Shows charge types, the chosen type's items and, once ShowFormulaPanel has run, the chosen
 * item's formulas in three grids that depend on each other from the top down. ShowTypes leads to
 * ShowItems, which leads to ShowFormulas, each reading its rows again from the database. Edits
 * stay in the lower two grids, marked by itemsChanged_ and formulasChanged_, until PostItems and
 * PostFormulas write them; moving to another row, repairing names or closing triggers that.
 * filling_ is set while code fills a grid, so that its signals are not taken for the user's edits.
 */
#include "entry/setup/charges/CustChargePropertyManagerDlg.h"

#include "dues/pricing/ChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "dues/setup/charges/ChargeRateRules.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "dues/setup/charges/StandardCharges.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"
#include "shell/flags/FlagManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

namespace {
// Column indexes of ItemGrid, 0 to 8. They must keep the order of its header labels and of the
// cell list in ShowItems.
enum { iNumber, iDescription, iActive, iCalc, iDateType, iDateCalc, iIoCode, iLocalCode, iTax };
// Column indexes of FormulaGrid in header order. fColumns comes last and so equals the number of
// columns, 11; a new column goes before it and needs a header label too.
enum { fCode, fItem, fType, fAmount, fDate, fLookup, fMax, fMin, fMultiplier, fPlaces, fRound, fColumns };

// Each entry carries its code as item data, which PostFormulas reads back. With choices A and B
// and a current code X, X is appended as the third entry and index 2 is selected. Without that
// entry nothing would be selected, and the next post would replace X with an empty code.
QComboBox* CodeCombo(const QList<QPair<QString, QString>>& choices, const QString& current, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const auto& [caption, code] : choices)
        combo->addItem(caption, code);
    if (combo->findData(current) < 0)
        combo->addItem(current, current);  // a stored value the list lacks stays as stored
    combo->setCurrentIndex(combo->findData(current));
    return combo;
}
}  // namespace

TCustChargePropertyManagerDlg::TCustChargePropertyManagerDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustChargePropertyManagerDlg"));
    setWindowTitle(QStringLiteral("Charge Property Manager"));
    props_ = std::make_unique<TChargeProperties>(RunScreenData().Database());
    {
        // The calculator is needed only to list the names of its objects. The block ends its life
        // as soon as they are copied into calcNames_, which then serves the combos in ShowItems
        // and the name repair.
        TChargeCalcForm calculator;
        for (const auto& calc : calculator.Components().Components())
            calcNames_ << calc->Name();
    }
    calcNames_.sort(Qt::CaseInsensitive);

    auto* layout = new QVBoxLayout(this);
    TypeGrid = new QTableWidget(0, 11, this);
    TypeGrid->setObjectName(QStringLiteral("TypeGrid"));
    TypeGrid->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Date Type"),
                                         QStringLiteral("Group"), QStringLiteral("Pd Thru Flags"), QStringLiteral("Split Chg Flags"),
                                         QStringLiteral("Rstrct. Prd"), QStringLiteral("Active"), QStringLiteral("Input Cost"),
                                         QStringLiteral("Priority"), QStringLiteral("Default Chg")});
    TypeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TypeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TypeGrid->verticalHeader()->setVisible(false);
    TypeGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(TypeGrid, 1);
    auto* flags = new QHBoxLayout;
    PaidThruFlagsButton = new QPushButton(QStringLiteral("Pd Thru Flags..."), this);
    PaidThruFlagsButton->setObjectName(QStringLiteral("PaidThruFlagsButton"));
    SplitFlagsButton = new QPushButton(QStringLiteral("Split Chg Flags..."), this);
    SplitFlagsButton->setObjectName(QStringLiteral("SplitFlagsButton"));
    CalcNamesButton = new QPushButton(QStringLiteral("Calc Names"), this);
    CalcNamesButton->setObjectName(QStringLiteral("CalcNamesButton"));
    flags->addWidget(PaidThruFlagsButton);
    flags->addWidget(SplitFlagsButton);
    flags->addStretch();
    flags->addWidget(CalcNamesButton);
    layout->addLayout(flags);
    ItemGrid = new QTableWidget(0, 9, this);
    ItemGrid->setObjectName(QStringLiteral("ItemGrid"));
    ItemGrid->setHorizontalHeaderLabels({QStringLiteral("Item #"), QStringLiteral("Description"), QStringLiteral("Active"),
                                         QStringLiteral("Calc Name"), QStringLiteral("Date Var Type"), QStringLiteral("Date Var Calc Name"),
                                         QStringLiteral("IO Code"), QStringLiteral("Local Code"), QStringLiteral("Tax Related")});
    ItemGrid->verticalHeader()->setVisible(false);
    ItemGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This stops typing into the text cells only. Calculation names and the tax mark are changed
    // through the widgets that ShowItems lays over their cells. FormulaGrid keeps the default
    // triggers, so its cells can be typed into.
    ItemGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(ItemGrid, 1);
    FormulaPanel = new QWidget(this);
    FormulaPanel->setObjectName(QStringLiteral("FormulaPanel"));
    auto* formulas = new QVBoxLayout(FormulaPanel);
    formulas->setContentsMargins(0, 0, 0, 0);
    FormulaGrid = new QTableWidget(0, fColumns, FormulaPanel);
    FormulaGrid->setObjectName(QStringLiteral("FormulaGrid"));
    FormulaGrid->setHorizontalHeaderLabels({QStringLiteral("CHARGE CODE"), QStringLiteral("ITEM #"), QStringLiteral("CALC TYPE"),
                                            QStringLiteral("FLAT AMT"), QStringLiteral("EFFECTIVE DATE"), QStringLiteral("LOOKUP VALUE"),
                                            QStringLiteral("MAX AMT"), QStringLiteral("MIN AMT"), QStringLiteral("MULTIPLIER"),
                                            QStringLiteral("DECIMAL PLACES"), QStringLiteral("ROUND METHOD")});
    FormulaGrid->verticalHeader()->setVisible(false);
    FormulaGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    formulas->addWidget(FormulaGrid, 1);
    auto* formulaButtons = new QHBoxLayout;
    AddFormulaButton = new QPushButton(QStringLiteral("Add Formula"), FormulaPanel);
    AddFormulaButton->setObjectName(QStringLiteral("AddFormulaButton"));
    DeleteFormulaButton = new QPushButton(QStringLiteral("Delete Formula"), FormulaPanel);
    DeleteFormulaButton->setObjectName(QStringLiteral("DeleteFormulaButton"));
    formulaButtons->addWidget(AddFormulaButton);
    formulaButtons->addWidget(DeleteFormulaButton);
    formulaButtons->addStretch();
    formulas->addLayout(formulaButtons);
    layout->addWidget(FormulaPanel, 1);
    // Hidden here: the item grid fills the space.
    FormulaPanel->setVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    resize(980, 560);

    // The current row has already moved when this runs, but items_, formulaCode_ and formulaItem_
    // still describe the rows on display. Pending edits therefore go to the records they were made
    // for, and must be posted before ShowItems replaces those fields.
    connect(TypeGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (!filling_)
            ShowingRunErrors([this] {
                if (PostItems() && (!formulasShown_ || PostFormulas()))
                    ShowItems();
            });
    });
    // The signal also comes when only the column changes, so a move within one row posts the
    // formulas and reads them again as well. Without the formula panel there is nothing to follow
    // the item row.
    connect(ItemGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (!filling_ && formulasShown_)
            ShowingRunErrors([this] {
                if (PostFormulas())
                    ShowFormulas();
            });
    });
    connect(FormulaGrid, &QTableWidget::itemChanged, this, [this] {
        if (!filling_)
            formulasChanged_ = true;
    });
    connect(AddFormulaButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { AddFormula(); }); });
    connect(DeleteFormulaButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { DeleteFormula(); }); });
    connect(PaidThruFlagsButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditFlags(TChargeFlagSet::PaidThru); }); });
    connect(SplitFlagsButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditFlags(TChargeFlagSet::Split); }); });
    connect(CalcNamesButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { RepairNames(); }); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { accept(); });
    // The first fill comes last, as it needs props_, calcNames_, all three grids and the
    // connections in place.
    ShowTypes();
}

TCustChargePropertyManagerDlg::~TCustChargePropertyManagerDlg() = default;

// Reads the types again and tries to stay on the same row, so that a refill after a flag change
// does not throw the user back to the top.
void TCustChargePropertyManagerDlg::ShowTypes() {
    const int keep = TypeGrid->currentRow();
    types_ = props_->Types();
    filling_ = true;
    TypeGrid->setRowCount(types_.size());
    for (int r = 0; r < types_.size(); ++r) {
        const TChargeTypeProps& t = types_[r];
        const QStringList cells{t.ChargeCode, t.Description, t.DateVariableType, t.ChargeGroupCode, QString::number(t.PaidThruFlags),
                                QString::number(t.SplitChargeFlags), t.RestrictionPeriod, t.ActiveCharge, t.UserInputsCost,
                                QString::number(t.Priority), QString()};
        for (int c = 0; c < cells.size(); ++c)
            TypeGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    filling_ = false;
    // A kept row 7 with only 5 types left becomes row 4, and the -1 of the first fill becomes row
    // 0. An empty list is skipped, as its upper bound would be -1, below the lower one.
    if (!types_.isEmpty())
        TypeGrid->setCurrentCell(qBound(0, keep, int(types_.size()) - 1), 0);
    ShowItems();
}

// Replaces items_ and the grid together, because PostItems pairs grid row i with items_[i].
// Without a current type both are empty. Changes not yet posted are lost here, so callers that
// want them kept post first.
void TCustChargePropertyManagerDlg::ShowItems() {
    const int r = TypeGrid->currentRow();
    items_ = r >= 0 && r < types_.size() ? props_->Items(types_[r].ChargeCode) : QList<TChargeItemProps>();
    filling_ = true;
    // Going through zero rows removes the old cell widgets and clears the current cell, so the new
    // list starts at its first row.
    ItemGrid->setRowCount(0);
    ItemGrid->setRowCount(items_.size());
    for (int i = 0; i < items_.size(); ++i) {
        const TChargeItemProps& item = items_[i];
        // The three blank cells, at iCalc, iDateCalc and iTax, lie under the combos and the check
        // box set below.
        const QStringList cells{QString::number(item.ItemNumber), item.Description, item.ActiveCharge, QString(), item.DateVariableType,
                                QString(), item.IoCode, item.LocalCode, QString()};
        for (int c = 0; c < cells.size(); ++c)
            ItemGrid->setItem(i, c, new QTableWidgetItem(cells[c]));
        for (int column : {int(iCalc), int(iDateCalc)}) {
            auto* names = new QComboBox(ItemGrid);
            names->addItem(QString());
            names->addItems(calcNames_);
            const QString stored = column == iCalc ? item.CalcName : item.DateVariableCalcName;
            // findText respects case here, so a stored name that differs from a known one only in
            // case also gets its own entry.
            if (!stored.isEmpty() && names->findText(stored) < 0)
                names->addItem(stored);  // a name of no object stays as stored
            names->setCurrentText(stored);
            connect(names, &QComboBox::currentIndexChanged, this, [this] {
                if (!filling_)
                    itemsChanged_ = true;
            });
            ItemGrid->setCellWidget(i, column, names);
        }
        auto* tax = new QCheckBox(ItemGrid);
        tax->setChecked(item.TaxRelated == QLatin1String("T"));
        connect(tax, &QCheckBox::toggled, this, [this] {
            if (!filling_)
                itemsChanged_ = true;
        });
        ItemGrid->setCellWidget(i, iTax, tax);
    }
    filling_ = false;
    itemsChanged_ = false;
    if (!items_.isEmpty())
        ItemGrid->setCurrentCell(0, iNumber);
    // With no items there is no current cell and no signal to follow. This call then empties the
    // formula grid and disables its buttons.
    if (formulasShown_)
        ShowFormulas();
}

// The lookup choices must be loaded before ShowFormulas, as AddFormulaRow builds a combo from them
// for each row. From here on the item and type grids keep the formula grid in step.
void TCustChargePropertyManagerDlg::ShowFormulaPanel() {
    lookupChoices_ = FormulaLookupChoices(RunScreenData().Database());
    formulasShown_ = true;
    FormulaPanel->setVisible(true);
    ShowFormulas();
}

// Appends a row for the item named by formulaCode_ and formulaItem_. Callers set filling_ first,
// since setItem itself raises itemChanged and would mark the formulas as changed.
void TCustChargePropertyManagerDlg::AddFormulaRow(const TFormulaCells& cells) {
    const int r = FormulaGrid->rowCount();
    FormulaGrid->insertRow(r);
    auto readOnly = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    FormulaGrid->setItem(r, fCode, readOnly(formulaCode_));
    FormulaGrid->setItem(r, fItem, readOnly(QString::number(formulaItem_)));
    // texts and columns run in parallel: entry i of one belongs to entry i of the other, so they
    // must be extended together along with the loop's count of 6.
    const QString texts[] = {cells.FlatAmount, cells.EffectiveDate, cells.MaxAmt, cells.MinAmt, cells.Multiplier, cells.DecimalPlaces};
    const int columns[] = {fAmount, fDate, fMax, fMin, fMultiplier, fPlaces};
    for (int i = 0; i < 6; ++i)
        FormulaGrid->setItem(r, columns[i], new QTableWidgetItem(texts[i]));
    QList<QPair<QString, QString>> lookups;
    for (const QString& code : lookupChoices_)
        lookups << qMakePair(code, code);
    QList<QPair<QString, QString>> rounds;
    for (const auto& [caption, code] : TChargeRateRules::RoundoffMethods())
        rounds << qMakePair(caption, code);
    const QList<std::pair<int, QComboBox*>> combos{{fType, CodeCombo(FormulaCalcTypes(), cells.CalcType, FormulaGrid)},
                                                   {fLookup, CodeCombo(lookups, cells.LookupValue, FormulaGrid)},
                                                   {fRound, CodeCombo(rounds, cells.RoundMethod, FormulaGrid)}};
    for (const auto& [column, combo] : combos) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                formulasChanged_ = true;
        });
        FormulaGrid->setCellWidget(r, column, combo);
    }
}

// Records which item the grid belongs to in formulaCode_ and formulaItem_, so that PostFormulas
// can still save to it after the current row has moved. An item number of -1 means no item, which
// AddFormula and PostFormulas test. formulaOriginal_ keeps the rows as read, for SaveRates to
// receive beside the edited ones.
void TCustChargePropertyManagerDlg::ShowFormulas() {
    const int i = ItemGrid->currentRow();
    const bool hasItem = i >= 0 && i < items_.size();
    formulaCode_ = hasItem ? items_[i].ChargeCode : QString();
    formulaItem_ = hasItem ? items_[i].ItemNumber : -1;
    formulaOriginal_ = hasItem ? TChargeTypeEditor(RunScreenData().Database()).Rates(formulaCode_, formulaItem_) : QList<TRateRow>();
    filling_ = true;
    FormulaGrid->setRowCount(0);
    for (const TRateRow& row : formulaOriginal_)
        AddFormulaRow(FormulaCellsOf(row));
    filling_ = false;
    formulasChanged_ = false;
    AddFormulaButton->setEnabled(hasItem);
    DeleteFormulaButton->setEnabled(hasItem);
}

void TCustChargePropertyManagerDlg::AddFormula() {
    if (formulaItem_ < 0)
        return;
    filling_ = true;
    AddFormulaRow(NewFormulaCells());
    filling_ = false;
    // Set by hand because filling_ kept the new cells from setting it. The row exists only in the
    // grid until PostFormulas runs.
    formulasChanged_ = true;
    FormulaGrid->setCurrentCell(FormulaGrid->rowCount() - 1, fAmount);
}

void TCustChargePropertyManagerDlg::DeleteFormula() {
    const int r = FormulaGrid->currentRow();
    if (r < 0)
        return;
    FormulaGrid->removeRow(r);
    // Removing a row raises no itemChanged, so the flag is set here. SaveRates learns of the
    // deletion only by the row's absence from the current list.
    formulasChanged_ = true;
}

// Returns true both after a save and when there is nothing to save; a failure leaves by exception.
// All rows are converted before SaveRates is called, so a row that FormulaRowOf refuses stops the
// post before anything is written.
bool TCustChargePropertyManagerDlg::PostFormulas() {
    if (!formulasShown_ || !formulasChanged_ || formulaItem_ < 0)
        return true;
    auto text = [this](int r, int c) { return FormulaGrid->item(r, c) ? FormulaGrid->item(r, c)->text() : QString(); };
    auto code = [this](int r, int c) { return qobject_cast<QComboBox*>(FormulaGrid->cellWidget(r, c))->currentData().toString(); };
    TRateChanges changes;
    changes.Original = formulaOriginal_;
    for (int r = 0; r < FormulaGrid->rowCount(); ++r) {
        TFormulaCells cells;
        cells.CalcType = code(r, fType);
        cells.FlatAmount = text(r, fAmount);
        cells.EffectiveDate = text(r, fDate);
        cells.LookupValue = code(r, fLookup);
        cells.MaxAmt = text(r, fMax);
        cells.MinAmt = text(r, fMin);
        cells.Multiplier = text(r, fMultiplier);
        cells.DecimalPlaces = text(r, fPlaces);
        cells.RoundMethod = code(r, fRound);
        changes.Current << FormulaRowOf(cells);
    }
    TChargeTypeEditor(RunScreenData().Database()).SaveRates(formulaCode_, formulaItem_, changes);
    // The saved rows become the new baseline for the next post. If SaveRates throws, neither this
    // nor the flag is changed, and the edits remain pending.
    formulaOriginal_ = changes.Current;
    formulasChanged_ = false;
    return true;
}

// The flag does not say which row changed, so one edit causes each row of items_ to be written. It
// is cleared only after the last row, so an exception from SetItemCalcs leaves the edits marked
// for another attempt.
bool TCustChargePropertyManagerDlg::PostItems() {
    if (!itemsChanged_)
        return true;
    for (int i = 0; i < items_.size(); ++i) {
        TChargeItemProps item = items_[i];
        item.CalcName = qobject_cast<QComboBox*>(ItemGrid->cellWidget(i, iCalc))->currentText();
        item.DateVariableCalcName = qobject_cast<QComboBox*>(ItemGrid->cellWidget(i, iDateCalc))->currentText();
        item.TaxRelated = qobject_cast<QCheckBox*>(ItemGrid->cellWidget(i, iTax))->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
        props_->SetItemCalcs(item);
        items_[i] = item;
    }
    itemsChanged_ = false;
    return true;
}

// The chosen flags come back through value; a false result makes EditFlags stop before it writes
// anything.
bool TCustChargePropertyManagerDlg::AskFlags(int& value, const QString& filter) { return ShowFlagManager(value, filter, nullptr); }

// Works on a copy of the chosen type's flags. types_ is not changed here but read again by
// ShowTypes after the write, so the grid shows what the database holds.
void TCustChargePropertyManagerDlg::EditFlags(TChargeFlagSet set) {
    const int r = TypeGrid->currentRow();
    if (r < 0 || r >= types_.size())
        return;
    int value = set == TChargeFlagSet::Split ? types_[r].SplitChargeFlags : types_[r].PaidThruFlags;
    if (!AskFlags(value, TChargeProperties::FlagFilter(set)))
        return;
    props_->SetFlags(types_[r].ChargeCode, set, value);
    // ShowTypes ends by filling the formula grid again from the database when the panel is shown,
    // so changed formulas have to be saved before it.
    PostFormulas();
    ShowTypes();
}

// Both posts come first so that the repair works on the names now chosen on screen and the refill
// drops no edits. ShowItems then reads the items again, and the combos show the names as the
// repair left them.
void TCustChargePropertyManagerDlg::RepairNames() {
    PostItems();
    PostFormulas();
    RepairCalcNames(RunScreenData().Database(), calcNames_);
    ShowItems();
}

// posted stays false when a post throws, so the window remains open with the edits still in its
// grids. CloseButton reaches this through accept().
void TCustChargePropertyManagerDlg::done(int result) {
    bool posted = false;
    ShowingRunErrors([&] { posted = PostItems() && PostFormulas(); });
    if (posted)
        TScaledForm::done(result);
}
