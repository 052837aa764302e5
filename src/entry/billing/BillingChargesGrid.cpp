/*
 * Keeps a list of additional charges and shows it as a table in which at most one row can be
 * changed at a time. The posted charges live in charges_; pendingRow_ and inserting_ say which row
 * is open and whether it is new. Insert and Edit open a row, Post checks its widgets and copies
 * them into charges_, and Cancel forgets them. Post, Cancel, Delete and SetCharges end by
 * rebuilding the table from charges_, so table row and list index agree for each posted charge.
 * SetChoices must come before SetCharges, because the code lists are filled while the rows are
 * built.
 */
#include "entry/billing/BillingChargesGrid.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const QString TBillingChargesGrid::kCodeFirst =
        QStringLiteral("Field 'Charge Code' must be selected before entering an amount.");
const QString TBillingChargesGrid::kCodeRequired = QStringLiteral("Field 'Charge Code' must have a value");

namespace {
// The order must match the header labels set in the constructor.
enum { kCodeColumn, kDescriptionColumn, kAmountColumn };
// AUTO_BILLING_DETAIL.CHARGE_AMOUNT is NUMERIC(9,2).
const TMoney kLargestAmount = TMoney::FromCents(999999999);
}  // namespace

namespace {
// Runs a charge type query and returns code and description pairs in the order the query gives
// them.
std::vector<std::pair<QString, QString>> ChargeTypes(TDatabase& database, const QString& sql) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(sql);
    q.Open();
    std::vector<std::pair<QString, QString>> choices;
    for (q.First(); !q.Eof(); q.Next())
        choices.emplace_back(q.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(),
                             q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString());
    return choices;
}
}  // namespace

// Among the codes left out are D, DB, W, R-IO and R-LU, which a billing run works out itself;
// offering them here would add a second amount to the same statement item.
std::vector<std::pair<QString, QString>> BillingAdditionalChargeChoices(TDatabase& database) {
    return ChargeTypes(database, QStringLiteral("SELECT * from Charge_Type CT WHERE CT.ACTIVE_CHARGE = 'T' and "
                                                "CT.Charge_Code not in ('D', 'DB', 'W', 'DD-I', 'DD-L', 'DF', 'I', "
                                                "'PBF', 'R-IO', 'R-LU') order by CT.Charge_Code"));
}

std::vector<std::pair<QString, QString>> BillingActiveChargeTypes(TDatabase& database) {
    return ChargeTypes(database, QStringLiteral("SELECT * from Charge_Type CT WHERE CT.ACTIVE_CHARGE = 'T' order by "
                                                "CT.Charge_Code"));
}

TBillingChargesGrid::TBillingChargesGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdditionalChargesGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    // Takes the member pointer by reference, so one call creates the button, stores it in its
    // member and places it in the row.
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(InsertButton, "InsertChargeButton", "Insert");
    button(DeleteButton, "DeleteChargeButton", "Delete");
    button(EditButton, "EditChargeButton", "Edit");
    button(PostButton, "PostChargeButton", "Post");
    button(CancelButton, "CancelChargeButton", "Cancel");
    buttons->addStretch();
    layout->addLayout(buttons);
    Grid = new QTableWidget(0, 3, this);
    Grid->setObjectName(QStringLiteral("ChargesGrid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Charge Code"), QStringLiteral("Description"), QStringLiteral("Amount")});
    Grid->horizontalHeader()->setSectionResizeMode(kDescriptionColumn, QHeaderView::Stretch);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table's own cell editing stays off; changes go through the combo box and line edit
    // placed in the cells, which are enabled only for the pending row.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Grid);
    connect(InsertButton, &QPushButton::clicked, this, [this] { Insert(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { Delete(); });
    connect(EditButton, &QPushButton::clicked, this, [this] { Edit(); });
    connect(PostButton, &QPushButton::clicked, this, [this] { Post(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    UpdateButtons();
}

void TBillingChargesGrid::SetChoices(std::vector<std::pair<QString, QString>> choices) { choices_ = std::move(choices); }

void TBillingChargesGrid::SetCharges(const std::vector<TBillingAdditionalCharge>& charges) {
    charges_ = charges;
    pendingRow_ = -1;
    inserting_ = false;
    ShowRows();
}

// Answers null when the row has no combo box, for instance when it does not exist.
QComboBox* TBillingChargesGrid::CodeCombo(int row) const {
    return qobject_cast<QComboBox*>(Grid->cellWidget(row, kCodeColumn));
}

QLineEdit* TBillingChargesGrid::AmountEdit(int row) const {
    return qobject_cast<QLineEdit*>(Grid->cellWidget(row, kAmountColumn));
}

// Rebuilds the table from charges_. A pending new row disappears here because it was never in the
// list, and a half-edited row returns to its posted values.
void TBillingChargesGrid::ShowRows() {
    Grid->setRowCount(0);
    for (const TBillingAdditionalCharge& charge : charges_)
        AddRow(charge);
    UpdateButtons();
}

// Appends a disabled row. The first choice is blank, so a new charge starts without a code, and an
// amount of zero is shown as an empty cell.
void TBillingChargesGrid::AddRow(const TBillingAdditionalCharge& charge) {
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    auto* code = new QComboBox;
    code->addItem(QString());
    QString description;
    for (const auto& [c, d] : choices_) {
        code->addItem(c);
        if (c == charge.ChargeCode)
            description = d;
    }
    // A stored code that is no longer offered is still shown as it is.
    if (!charge.ChargeCode.isEmpty() && code->findText(charge.ChargeCode) < 0)
        code->addItem(charge.ChargeCode);
    code->setCurrentText(charge.ChargeCode);
    auto* amount = new QLineEdit(charge.Amount == TMoney() ? QString() : charge.Amount.ToString());
    Grid->setCellWidget(row, kCodeColumn, code);
    Grid->setItem(row, kDescriptionColumn, new QTableWidgetItem(description));
    Grid->setCellWidget(row, kAmountColumn, amount);
    // The row is found by its widget at the time of the signal, so the handler does not depend on
    // a row number remembered from creation. The signal comes from a user's choice only, not from
    // setCurrentText above.
    connect(code, &QComboBox::activated, this, [this, code] {
        for (int r = 0; r < Grid->rowCount(); ++r)
            if (CodeCombo(r) == code)
                CodeChosen(r);
    });
    connect(amount, &QLineEdit::textEdited, this, [this, amount] {
        for (int r = 0; r < Grid->rowCount(); ++r)
            if (AmountEdit(r) == amount) {
                // The loop must end here: AmountTyped may cancel the row, which rebuilds the table
                // being searched.
                AmountTyped(r);
                return;
            }
    });
    SetRowEditable(row, false);
}

void TBillingChargesGrid::SetRowEditable(int row, bool editable) {
    CodeCombo(row)->setEnabled(editable);
    AmountEdit(row)->setEnabled(editable);
}

// Looks up the description for the chosen code; a blank code, or one not among the choices, clears
// it.
void TBillingChargesGrid::CodeChosen(int row) {
    const QString code = CodeCombo(row)->currentText();
    QString description;
    for (const auto& [c, d] : choices_)
        if (c == code)
            description = d;
    Grid->item(row, kDescriptionColumn)->setText(description);
}

// Typing an amount without a code gives up the whole pending row: a new row vanishes, an edited
// one returns to its posted values.
void TBillingChargesGrid::AmountTyped(int row) {
    if (!CodeCombo(row)->currentText().isEmpty())
        return;
    MessageDlg(kCodeFirst, mtError, mbOK);
    Cancel();
}

void TBillingChargesGrid::Insert() {
    // A row still open is posted first. If it is refused, it stays open and no new row is added,
    // which keeps the limit of one pending row.
    if (Editing() && !Post())
        return;
    AddRow(TBillingAdditionalCharge());
    pendingRow_ = Grid->rowCount() - 1;
    inserting_ = true;
    SetRowEditable(pendingRow_, true);
    Grid->selectRow(pendingRow_);
    UpdateButtons();
}

void TBillingChargesGrid::Edit() {
    const int row = Grid->currentRow();
    // The current row must be a posted one, since its number is used as the index into charges_.
    if (Editing() || row < 0 || row >= int(charges_.size()))
        return;
    pendingRow_ = row;
    inserting_ = false;
    SetRowEditable(row, true);
    UpdateButtons();
}

void TBillingChargesGrid::Delete() {
    // While a row is open, Delete acts as Cancel and asks nothing; a posted charge is removed only
    // after confirmation.
    if (Editing()) {
        Cancel();
        return;
    }
    const int row = Grid->currentRow();
    if (row < 0 || row >= int(charges_.size()))
        return;
    if (MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbOKCancel) != mrOk)
        return;
    charges_.erase(charges_.begin() + row);
    ShowRows();
}

// Checks the code, then duplicates, then the amount, and changes charges_ only when all three
// pass. With no row open there is nothing to post, and that counts as success.
bool TBillingChargesGrid::Post() {
    if (!Editing())
        return true;
    const int row = pendingRow_;
    const QString code = CodeCombo(row)->currentText();
    if (code.isEmpty()) {
        MessageDlg(kCodeRequired, mtError, mbOK);
        return false;
    }
    // An edited row is not compared with itself, so changing only its amount is allowed. A new row
    // is compared with every posted charge.
    for (int i = 0; i < int(charges_.size()); ++i)
        if (charges_[i].ChargeCode == code && (inserting_ || i != row)) {
            MessageDlg(QStringLiteral("The charge code ") + code + QStringLiteral(" is already an additional charge."),
                       mtError, mbOK);
            return false;
        }
    const QString text = AmountEdit(row)->text().trimmed();
    TMoney amount;
    if (!text.isEmpty()) {
        const std::optional<TMoney> parsed = TMoney::Parse(text);
        // The amount must equal itself rounded to cents and fit the column in either direction:
        // 12.34 passes, while 12.345 and 10000000 are refused. A blank cell skips this check and
        // stays zero.
        if (!parsed || *parsed != parsed->RoundedToCents() || *parsed > kLargestAmount || *parsed < TMoney() - kLargestAmount) {
            MessageDlg(QStringLiteral("'") + text +
                               QStringLiteral("' is not an amount the Amount field can hold (dollars and cents, at most "
                                              "9,999,999.99)."),
                       mtError, mbOK);
            return false;
        }
        amount = *parsed;
    }
    if (inserting_)
        charges_.push_back({code, amount});
    else
        charges_[row] = {code, amount};
    // The pending state is cleared before ShowRows, because UpdateButtons reads it there to set
    // the buttons.
    pendingRow_ = -1;
    inserting_ = false;
    ShowRows();
    return true;
}

void TBillingChargesGrid::Cancel() {
    if (!Editing())
        return;
    pendingRow_ = -1;
    inserting_ = false;
    ShowRows();
}

// Delete stays enabled while a row is open, even with no posted charges, because it then cancels
// that row.
void TBillingChargesGrid::UpdateButtons() {
    const bool editing = Editing();
    InsertButton->setEnabled(true);
    DeleteButton->setEnabled(editing || !charges_.empty());
    EditButton->setEnabled(!editing && !charges_.empty());
    PostButton->setEnabled(editing);
    CancelButton->setEnabled(editing);
}
