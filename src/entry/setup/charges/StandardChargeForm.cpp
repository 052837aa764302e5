/*
 * Lists the standard charges in a read-only grid and edits the current one in the fields beside
 * it. rows_ mirrors the grid, current_ is the index of the charge in the fields or -1, and dirty_
 * says that the fields hold unsaved input. Selecting another row, adding a charge, changing a code
 * and closing first save dirty input through SaveCharge and stop if it is refused. Adding,
 * deleting and recoding end in Reload, which reads the rows again and discards whatever is still
 * in the fields.
 */
#include "entry/setup/charges/StandardChargeForm.h"

#include "components/dialogs/GetMeANumber.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

namespace {
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
QString Flag(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }
}  // namespace

TStandardChargeForm::TStandardChargeForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("StandardChargeForm"));
    setWindowTitle(QStringLiteral("Create and Edit Standard Charges"));
    charges_ = std::make_unique<TStandardCharges>(RunScreenData().Database(), QStringLiteral("Ostrivo Express"));
    auto* layout = new QHBoxLayout(this);
    ChargeGrid = new QTableWidget(0, 4, this);
    ChargeGrid->setObjectName(QStringLiteral("ChargeGrid"));
    ChargeGrid->setHorizontalHeaderLabels({QStringLiteral("Charge Code"), QStringLiteral("Item"), QStringLiteral("Effect Date"),
                                           QStringLiteral("Description")});
    ChargeGrid->verticalHeader()->setVisible(false);
    ChargeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChargeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChargeGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(ChargeGrid, 1);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    auto* code = new QHBoxLayout;
    ChargeCodeEdit = new QLineEdit(this);
    ChargeCodeEdit->setObjectName(QStringLiteral("ChargeCodeEdit"));
    ChargeCodeEdit->setReadOnly(true);
    ChargeCodeEdit->setStyleSheet(QStringLiteral("QLineEdit { background: #fffbf0; }"));
    ChangeCodeButton = new QPushButton(QStringLiteral("..."), this);
    ChangeCodeButton->setObjectName(QStringLiteral("ChangeCodeButton"));
    ChangeCodeButton->setToolTip(QStringLiteral("Press me to change Code"));
    code->addWidget(ChargeCodeEdit, 1);
    code->addWidget(ChangeCodeButton);
    form->addRow(QStringLiteral("Charge Code"), code);
    DescriptionEdit = new QLineEdit(this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    DescriptionEdit->setMaxLength(50);
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    IoCodeEdit = new QLineEdit(this);
    IoCodeEdit->setObjectName(QStringLiteral("IoCodeEdit"));
    IoCodeEdit->setMaxLength(35);
    form->addRow(QStringLiteral("IO Code"), IoCodeEdit);
    AmountEdit = new QLineEdit(this);
    AmountEdit->setObjectName(QStringLiteral("AmountEdit"));
    form->addRow(QStringLiteral("Flat Amount"), AmountEdit);
    RoundingCombo = new QComboBox(this);
    RoundingCombo->setObjectName(QStringLiteral("RoundingCombo"));
    // The text is for the screen; the item data is what RoundoffMethod holds, an empty string for
    // NONE.
    RoundingCombo->addItem(QStringLiteral("NONE"), QString());
    RoundingCombo->addItem(QStringLiteral("NORMAL"), QStringLiteral("N"));
    RoundingCombo->addItem(QStringLiteral("DOWN"), QStringLiteral("D"));
    RoundingCombo->addItem(QStringLiteral("UP"), QStringLiteral("U"));
    form->addRow(QStringLiteral("Rounding Method"), RoundingCombo);
    auto* minimum = new QHBoxLayout;
    MinimumEdit = new QLineEdit(this);
    MinimumEdit->setObjectName(QStringLiteral("MinimumEdit"));
    UseMinCheck = new QCheckBox(QStringLiteral("ENFORCE"), this);
    UseMinCheck->setObjectName(QStringLiteral("UseMinCheck"));
    minimum->addWidget(MinimumEdit, 1);
    minimum->addWidget(UseMinCheck);
    form->addRow(QStringLiteral("MINIMUM VALUE"), minimum);
    auto* maximum = new QHBoxLayout;
    MaximumEdit = new QLineEdit(this);
    MaximumEdit->setObjectName(QStringLiteral("MaximumEdit"));
    UseMaxCheck = new QCheckBox(QStringLiteral("ENFORCE"), this);
    UseMaxCheck->setObjectName(QStringLiteral("UseMaxCheck"));
    maximum->addWidget(MaximumEdit, 1);
    maximum->addWidget(UseMaxCheck);
    form->addRow(QStringLiteral("MAXIMUM VALUE"), maximum);
    EffectiveDateEdit = new QLineEdit(this);
    EffectiveDateEdit->setObjectName(QStringLiteral("EffectiveDateEdit"));
    EffectiveDateEdit->setReadOnly(true);
    EffectiveDateEdit->setStyleSheet(QStringLiteral("QLineEdit { background: #fffbf0; }"));
    form->addRow(QStringLiteral("Effective Date"), EffectiveDateEdit);
    right->addLayout(form);
    UserInputsCostCheck = new QCheckBox(QStringLiteral("User Can Edit Amount"), this);
    UserInputsCostCheck->setObjectName(QStringLiteral("UserInputsCostCheck"));
    ActiveCheck = new QCheckBox(QStringLiteral("Active"), this);
    ActiveCheck->setObjectName(QStringLiteral("ActiveCheck"));
    HideCheck = new QCheckBox(QStringLiteral("Hide?"), this);
    HideCheck->setObjectName(QStringLiteral("HideCheck"));
    right->addWidget(UserInputsCostCheck);
    right->addWidget(ActiveCheck);
    right->addWidget(HideCheck);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    NewButton = new QPushButton(QStringLiteral("New"), this);
    NewButton->setObjectName(QStringLiteral("NewButton"));
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    buttons->addWidget(NewButton);
    buttons->addWidget(SaveButton);
    buttons->addWidget(DeleteButton);
    right->addLayout(buttons);
    layout->addLayout(right, 1);
    resize(860, 440);

    connect(NewButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { InsertCharge(); }); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SaveCharge(); }); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { DeleteCharge(); }); });
    connect(ChangeCodeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChangeCode(); }); });
    connect(ChargeGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_)
            ShowingRunErrors([this, row] { SelectRow(row); });
    });
    // textEdited fires only for typing, not for setText, so these need no filling_ test; the check
    // boxes and the combo below also signal when code sets them.
    for (QLineEdit* e : {DescriptionEdit, IoCodeEdit, AmountEdit, MinimumEdit, MaximumEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
    for (QCheckBox* c : {UserInputsCostCheck, ActiveCheck, HideCheck, UseMinCheck, UseMaxCheck})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!filling_)
                dirty_ = true;
        });
    connect(RoundingCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            dirty_ = true;
    });
    Reload();
    // last_ is handed to Insert and to Save along with the charge. The first row seeds it; with no
    // rows it keeps its initial state.
    if (!rows_.isEmpty()) {
        last_.Active = rows_[0].ActiveCharge;
        last_.Input = rows_[0].UserInputsCost;
        last_.Amount = rows_[0].ConstantAmount;
        last_.Group = rows_[0].ChargeGroupCode;
    }
}

TStandardChargeForm::~TStandardChargeForm() = default;

// Selects the row with the given code, or the first row if none matches. With several rows of one
// code the last one wins: for codes A, B, B the code B selects row 2.
void TStandardChargeForm::Reload(const QString& code) {
    rows_ = charges_->Rows();
    filling_ = true;
    ChargeGrid->setRowCount(rows_.size());
    int select = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const TStandardCharge& c = rows_[r];
        ChargeGrid->setItem(r, 0, new QTableWidgetItem(c.ChargeCode));
        ChargeGrid->setItem(r, 1, new QTableWidgetItem(QString::number(c.ItemNumber)));
        ChargeGrid->setItem(r, 2, new QTableWidgetItem(c.EffectiveDate.toString(kDateFormat)));
        ChargeGrid->setItem(r, 3, new QTableWidgetItem(c.Description));
        if (c.ChargeCode == code)
            select = r;
    }
    filling_ = false;
    // With current_ at -1 SelectRow cannot take the new row for the one already shown, and with
    // dirty_ false it does not try to save the old fields into the new rows.
    current_ = -1;
    dirty_ = false;
    if (select >= 0)
        ChargeGrid->setCurrentCell(select, 0);
    // setCurrentCell signals only when the current cell changes, so SelectRow is called here too.
    // If the signal has already done the work, this call returns at once; with no rows it passes
    // -1 and blanks the fields.
    SelectRow(select);
}

bool TStandardChargeForm::SelectRow(int row) {
    // The test on row lets -1 through even when current_ is -1, so an empty list still gets its
    // fields cleared and its buttons disabled.
    if (row == current_ && row >= 0)
        return true;
    if (dirty_ && !SaveCharge())
        return false;
    // An index outside rows_ becomes -1. With 5 rows, SelectRow(5) clears the fields and returns
    // false, while SelectRow(-1) clears them and returns true.
    current_ = row >= 0 && row < rows_.size() ? row : -1;
    ShowCurrent();
    return current_ == row;
}

void TStandardChargeForm::ShowCurrent() {
    filling_ = true;
    // Without a current charge a default-constructed record fills the fields; description, IO code
    // and amount are blanked explicitly, whatever that record holds in them.
    const TStandardCharge c = current_ >= 0 ? rows_[current_] : TStandardCharge();
    ChargeCodeEdit->setText(c.ChargeCode);
    DescriptionEdit->setText(current_ >= 0 ? c.Description : QString());
    IoCodeEdit->setText(current_ >= 0 ? c.IoCode : QString());
    AmountEdit->setText(current_ >= 0 ? c.ConstantAmount : QString());
    MinimumEdit->setText(c.MinAmt);
    MaximumEdit->setText(c.MaxAmt);
    UseMinCheck->setChecked(c.UseMin == QLatin1String("T"));
    UseMaxCheck->setChecked(c.UseMax == QLatin1String("T"));
    // A method not in the list gives -1 from findData, and qMax turns that into index 0, NONE.
    RoundingCombo->setCurrentIndex(qMax(0, RoundingCombo->findData(c.RoundoffMethod)));
    EffectiveDateEdit->setText(c.EffectiveDate.toString(kDateFormat));
    UserInputsCostCheck->setChecked(c.UserInputsCost == QLatin1String("T"));
    ActiveCheck->setChecked(c.ActiveCharge == QLatin1String("T"));
    HideCheck->setChecked(c.ChargeGroupCode == QLatin1String("H"));
    SaveButton->setEnabled(current_ >= 0);
    DeleteButton->setEnabled(current_ >= 0);
    filling_ = false;
    dirty_ = false;
}

// Needs current_ to be 0 or more. It overwrites the record in rows_ directly, so SaveCharge keeps
// a copy to go back to. Code, item number and date are left alone, since the fields do not edit
// them.
void TStandardChargeForm::ReadEditors() {
    TStandardCharge& c = rows_[current_];
    c.Description = DescriptionEdit->text().trimmed();
    c.IoCode = IoCodeEdit->text().trimmed();
    c.ConstantAmount = AmountEdit->text().trimmed();
    c.MinAmt = MinimumEdit->text().trimmed();
    c.MaxAmt = MaximumEdit->text().trimmed();
    c.UseMin = Flag(UseMinCheck->isChecked());
    c.UseMax = Flag(UseMaxCheck->isChecked());
    c.RoundoffMethod = RoundingCombo->currentData().toString();
    c.UserInputsCost = Flag(UserInputsCostCheck->isChecked());
    c.ActiveCharge = Flag(ActiveCheck->isChecked());
    c.ChargeGroupCode = HideCheck->isChecked() ? QStringLiteral("H") : QString();
}

// Returns an empty string if the person cancels. Input is trimmed and put in capitals before the
// check, so " ab1 " becomes "AB1".
QString TStandardChargeForm::AskNewChargeCode() {
    QString code;
    if (!ScaledInputQuery(QStringLiteral("New Charge Code"), QStringLiteral("Please enter a new charge code"), code, true))
        return QString();
    code = code.trimmed().toUpper();
    // No result is read, so a refusal can only come as an exception, which also ends InsertCharge
    // before anything is inserted.
    charges_->CheckNewCode(code);
    return code;
}

void TStandardChargeForm::InsertCharge() {
    if (dirty_ && !SaveCharge())
        return;
    const QString code = AskNewChargeCode();
    if (code.isEmpty())
        return;
    charges_->Insert(code, last_, QDate::currentDate());
    Reload(code);
    EffectiveDateEdit->setFocus();
}

bool TStandardChargeForm::SaveCharge() {
    // With nothing selected there is nothing to save, and true lets the callers go on.
    if (current_ < 0)
        return true;
    const TStandardCharge before = rows_[current_];
    ReadEditors();
    try {
        charges_->Save(rows_[current_], last_);
    } catch (const EDuesError& e) {
        // The record goes back to its old values, but the fields keep the input and dirty_ is not
        // cleared, so the person can correct it and the next save tries again.
        rows_[current_] = before;
        MessageDlg(e.Message(), mtError, mbOK);
        return false;
    }
    dirty_ = false;
    // Of the four grid columns only the description can be changed through the fields.
    ChargeGrid->item(current_, 3)->setText(rows_[current_].Description);
    return true;
}

void TStandardChargeForm::DeleteCharge() {
    if (current_ < 0)
        return;
    // Unsaved input is dropped with the charge. If Delete throws, the reload is skipped and row,
    // fields and dirty_ stay as they were.
    charges_->Delete(rows_[current_]);
    dirty_ = false;
    Reload();
}

void TStandardChargeForm::ChangeCode() {
    if (dirty_ && !SaveCharge())
        return;
    // With no charge selected the button works like New.
    if (current_ < 0) {
        InsertCharge();
        return;
    }
    QString code;
    if (!ScaledInputQuery(QStringLiteral("New Charge Code"), QStringLiteral("Please enter a new charge code"), code, true))
        return;
    charges_->ChangeCode(rows_[current_], code);
    Reload(rows_[current_].ChargeCode);
}

bool TStandardChargeForm::AllowClose() {
    // Closing saves without asking; the form stays open if the charge is refused.
    if (dirty_ && !SaveCharge())
        return false;
    return TEntryForm::AllowClose();
}
