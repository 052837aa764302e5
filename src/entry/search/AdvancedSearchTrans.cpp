/*
 * Shows a search window for transactions: filters on top, the matches below them with a totals
 * row, and the charges of the selected match at the bottom. Refresh collects the filters, runs the
 * search and keeps the result in rows_. The grid is filled in the same order, so a grid row number
 * is also the index into rows_; ShowCharges depends on this to find the payment whose charges it
 * loads. Errors from both paths end in a message box.
 */
#include "entry/search/AdvancedSearchTrans.h"

#include "db/access/NoBDESession.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/forms/FormStyle.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the cell list built in RefreshClick, and the footer uses the same columns.
const QStringList kColumns{QStringLiteral("Batch"),     QStringLiteral("Batch Date"), QStringLiteral("Trans Date"),
                           QStringLiteral("Name"),      QStringLiteral("Card"),       QStringLiteral("Trans Type"),
                           QStringLiteral("Pay Amt."),  QStringLiteral("Credit"),     QStringLiteral("Pay Type"),
                           QStringLiteral("Check #"),   QStringLiteral("Staff")};
// Zero-based positions in kColumns: 6 is "Pay Amt." and 7 is "Credit". Moving a column means
// changing these too, or the totals land under the wrong heading.
constexpr int kPayColumn = 6, kCreditColumn = 7;

// Builds an empty, read-only grid that selects one whole row at a time. The parent widget owns it.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& columns) {
    auto* grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(columns);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

QDateEdit* Picker(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return edit;
}

// Last name and suffix, ", ", first name and middle initial, in mixed case.
QString FullName(const TAdvancedTransRow& r) {
    // Trimming each half removes the gap left by an empty suffix or initial. "Smith" with no
    // suffix, "Ann" and "B" give "Smith, Ann B"; if one half is empty, the comma is left out.
    QString name = (r.LastName + u' ' + r.NameSuffix).trimmed();
    const QString given = (r.FirstName + u' ' + r.MI).trimmed();
    if (!name.isEmpty() && !given.isEmpty())
        name += QStringLiteral(", ");
    return name + given;
}

QString Dollars(TMoney value) { return u'$' + value.ToString(2); }

}  // namespace

// Builds the widgets in code and wires them up; no search runs until Refresh is clicked. The
// object names equal the member names, so widgets can be found by name.
TAdvancedSearchTransDlg::TAdvancedSearchTransDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("AdvancedSearchTransDlg"));
    setWindowTitle(QStringLiteral("Search for Transaction"));
    SetMDIChildForm(this, true);
    // Closing the window deletes it, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    cbFilterBatchDate = new QCheckBox(QStringLiteral("Batches dated between "), this);
    cbFilterBatchDate->setObjectName(QStringLiteral("cbFilterBatchDate"));
    cbFilterTransDate = new QCheckBox(QStringLiteral("Transactions dated between "), this);
    cbFilterTransDate->setObjectName(QStringLiteral("cbFilterTransDate"));
    BatchDateFrom = Picker(this, "BatchDateFrom");
    BatchDateTo = Picker(this, "BatchDateTo");
    TransDateFrom = Picker(this, "TransDateFrom");
    TransDateTo = Picker(this, "TransDateTo");
    filters->addWidget(cbFilterBatchDate, 0, 0);
    filters->addWidget(BatchDateFrom, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("and"), this), 0, 2);
    filters->addWidget(BatchDateTo, 0, 3);
    filters->addWidget(cbFilterTransDate, 1, 0);
    filters->addWidget(TransDateFrom, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("and"), this), 1, 2);
    filters->addWidget(TransDateTo, 1, 3);
    // Puts a label at the given column and its field in the next one, so each call takes up two
    // grid columns.
    const auto edit = [this, filters](int row, int column, const char* name, const QString& label) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(35);
        filters->addWidget(new QLabel(label, this), row, column);
        filters->addWidget(line, row, column + 1);
        return line;
    };
    CHeckNumberEdit = edit(2, 0, "CHeckNumberEdit", QStringLiteral("Check Number"));
    ChargeAmountEdit = edit(2, 2, "ChargeAmountEdit", QStringLiteral("Charge Amount"));
    PaymentAmountEdit = edit(3, 0, "PaymentAmountEdit", QStringLiteral("Payment Amount"));
    CreditAmountEdit = edit(3, 2, "CreditAmountEdit", QStringLiteral("Credit Amount"));
    RefreshBtn = new QPushButton(QStringLiteral("Refresh"), this);
    RefreshBtn->setObjectName(QStringLiteral("RefreshBtn"));
    filters->addWidget(RefreshBtn, 3, 4);
    outer->addLayout(filters);
    TransGrid = Grid(this, "TransGrid", kColumns);
    outer->addWidget(TransGrid, 1);
    FooterGrid = Grid(this, "FooterGrid", kColumns);
    FooterGrid->horizontalHeader()->hide();
    FooterGrid->setRowCount(1);
    // The height of one row plus four pixels, as the footer holds only the totals line.
    FooterGrid->setFixedHeight(FooterGrid->verticalHeader()->defaultSectionSize() + 4);
    FooterGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(FooterGrid);
    ChargeGrid = Grid(this, "ChargeGrid", {QStringLiteral("Charge"), QStringLiteral("Chg Amt"), QStringLiteral("PTD")});
    ChargeGrid->setMaximumHeight(140);
    outer->addWidget(ChargeGrid);
    // Keeps each total under its column when the user resizes the upper grid. The footer's own
    // header is hidden, so its widths can only follow.
    connect(TransGrid->horizontalHeader(), &QHeaderView::sectionResized, FooterGrid,
            [this](int column, int, int size) { FooterGrid->setColumnWidth(column, size); });
    // Qt does not support exceptions passing through its signal delivery, so they are caught here
    // and shown.
    connect(RefreshBtn, &QPushButton::clicked, this, [this] {
        try {
            RefreshClick();
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    });
    // Fires on a column change too, so moving sideways within a row loads the same charges again.
    connect(TransGrid, &QTableWidget::currentCellChanged, this, [this] {
        try {
            ShowCharges();
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    });
    resize(900, 560);
}

// Runs the search and rebuilds the grids. The checks for a date filter and an open database come
// first, so a refused search leaves the earlier results on screen.
void TAdvancedSearchTransDlg::RefreshClick() {
    TAdvancedTransCriteria c;
    c.FilterBatchDate = cbFilterBatchDate->isChecked();
    c.FilterTransDate = cbFilterTransDate->isChecked();
    // The dates are passed even when their box is unticked; the two flags tell which ranges count.
    // The amounts go over as typed text.
    c.BatchFrom = BatchDateFrom->date();
    c.BatchTo = BatchDateTo->date();
    c.TransFrom = TransDateFrom->date();
    c.TransTo = TransDateTo->date();
    c.CheckNumber = CHeckNumberEdit->text();
    c.ChargeAmount = ChargeAmountEdit->text();
    c.PaymentAmount = PaymentAmountEdit->text();
    c.CreditAmount = CreditAmountEdit->text();
    // At least one date range is required; a check number or an amount alone is refused.
    if (!c.FilterBatchDate && !c.FilterTransDate) {
        MessageDlg(TAdvancedTransSearch::NoDateFilterMessage(), mtError, mbOK);
        return;
    }
    TDatabase* database = Session().FindDatabase(TCustDuesActivityDataForm::DatabaseAlias());
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    ChargeGrid->setRowCount(0);
    // Assigned before the grid is resized, because shrinking the grid can move the current cell
    // and so call ShowCharges, which must already see the new list. If the search raises, rows_
    // and the transaction grid keep their old, matching contents.
    rows_ = TAdvancedTransSearch(*database).Search(c);
    TransGrid->setRowCount(int(rows_.size()));
    for (int row = 0; row < rows_.size(); ++row) {
        const TAdvancedTransRow& r = rows_[row];
        const QStringList cells{r.BatchCode,
                                r.BatchDate.date().toString(QStringLiteral("MM/dd/yyyy")),
                                r.TransactionDate.toString(QStringLiteral("MM/dd/yyyy")),
                                FullName(r),
                                r.CardNumber,
                                r.DisplayCode,
                                r.PaymentAmount.ToString(2),
                                r.CreditAmount.ToString(2),
                                r.PaymentType,
                                r.CheckNumber,
                                r.UserCode};
        for (int col = 0; col < cells.size(); ++col)
            TransGrid->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
    // The footers: cleared, then the totals when there are rows.
    for (int col = 0; col < kColumns.size(); ++col)
        FooterGrid->setItem(0, col, new QTableWidgetItem());
    if (!rows_.isEmpty()) {
        FooterGrid->item(0, 0)->setText(QStringLiteral("Totals"));
        FooterGrid->item(0, kPayColumn)->setText(Dollars(TAdvancedTransSearch::TotalPaid(rows_)));
        FooterGrid->item(0, kCreditColumn)->setText(Dollars(TAdvancedTransSearch::TotalCredit(rows_)));
        // Selects the first match, which calls ShowCharges through the signal if the current cell
        // changes.
        TransGrid->setCurrentCell(0, 0);
    }
    // Called directly as well, because no signal comes when the current cell was already the first
    // one or when nothing was found.
    ShowCharges();
}

void TAdvancedSearchTransDlg::ShowCharges() {
    const int row = TransGrid->currentRow();
    // currentRow() is -1 when nothing is selected. The upper check covers a grid that still has
    // more rows than the new result.
    if (row < 0 || row >= rows_.size()) {
        ChargeGrid->setRowCount(0);
        return;
    }
    TDatabase* database = Session().FindDatabase(TCustDuesActivityDataForm::DatabaseAlias());
    if (!database)
        return;
    // Queried afresh for each selection by the payment's key; the charges are not kept in rows_.
    const QList<TAdvancedChargeRow> charges = TAdvancedTransSearch(*database).Charges(rows_[row].PaymentID);
    ChargeGrid->setRowCount(int(charges.size()));
    for (int i = 0; i < charges.size(); ++i) {
        ChargeGrid->setItem(i, 0, new QTableWidgetItem(charges[i].ChargeCode));
        ChargeGrid->setItem(i, 1, new QTableWidgetItem(charges[i].Amount.ToString(2)));
        // Shown as month and year, such as 03/2024; an invalid date gives an empty cell.
        ChargeGrid->setItem(i, 2, new QTableWidgetItem(charges[i].PaidThru.toString(QStringLiteral("MM/yyyy"))));
    }
}
