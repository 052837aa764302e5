/*
 * Lists the audit history of one charge code of a member in a read-only grid.
 * ShowMPDFieldAuditHistory finds the connection, lets Open run the query and fill the grid, and
 * shows the dialog only when rows came back. The charge code both selects the history and decides
 * whether the last column is shown and what it holds.
 */
#include "records/dialogs/MPDFieldAuditHistoryDlg.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A null date gives an empty cell. Only month and year are shown: 5 March 2024 becomes 03/2024.
QString MonthYear(TField* field) { return field->IsNull() ? QString() : field->AsDateTime().date().toString(QStringLiteral("MM/yyyy")); }
// A null amount stays blank, which keeps it apart from a real zero, shown as $0.00. 12.5 becomes
// $12.50.
QString Dollars(TField* field) {
    return field->IsNull() ? QString() : QStringLiteral("$") + QString::number(field->AsFloat(), 'f', 2);
}
}  // namespace

TMPDFieldAuditHistoryDlg::TMPDFieldAuditHistoryDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MPDFieldAuditHistoryDlg"));
    setWindowTitle(QStringLiteral("Audit History"));
    auto* layout = new QVBoxLayout(this);
    FieldNameLabel = new QLabel(this);
    FieldNameLabel->setObjectName(QStringLiteral("FieldNameLabel"));
    layout->addWidget(FieldNameLabel);
    // The order of these ten columns is shared with the cell list in Open, and kTotalPaidColumn
    // (9) must remain the index of the last one. A column added or moved has to be changed in all
    // three places.
    AuditGrid = new QTableWidget(0, 10, this);
    AuditGrid->setObjectName(QStringLiteral("AuditGrid"));
    AuditGrid->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Trans #"),
                                          QStringLiteral("Receipt #"), QStringLiteral("Paid Thru Date"),
                                          QStringLiteral("I.O. Period"), QStringLiteral("Qty"), QStringLiteral("Charge Amt"),
                                          QStringLiteral("Note"), QStringLiteral("Total Paid")});
    AuditGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AuditGrid->verticalHeader()->hide();
    layout->addWidget(AuditGrid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(820, 360);
}

// The comparison is exact, so a code in lower case or with trailing blanks does not count.
bool TMPDFieldAuditHistoryDlg::ShowsTotalPaid(const QString& chargeCode) {
    return chargeCode == QLatin1String("DF") || chargeCode == QLatin1String("I") || chargeCode == QLatin1String("DB");
}

// Can be called again on the same dialog: the old rows are cleared once the query is open, and the
// column's visibility is set anew for the code given. The result is the number of grid rows, 0
// when there is no history.
int TMPDFieldAuditHistoryDlg::Open(TDatabase& database, int memberTableID, const QString& chargeCode) {
    TQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral("SELECT p.TRANSACTION_DATE, p.USER_CODE, p.QTY_PAID,\n"
                                    "p.TOTAL_CHARGE_AMOUNT, p.RECEIPT_NUMBER, p.REPORT_PERIOD, \n"
                                    "p.TRANSACTION_NUMBER, p.PAID_THRU_DATE, p.DB_COUNT, P.INIT_FEE_PAID, p.CUMULATIVE_VALUE, p.NOTE\n"
                                    "FROM GET_MPD_AUDIT_HISTORY(:MEMBER_TABLE_ID,:CHARGE_CODE) p\n"
                                    "order by P.Transaction_date DESC"));
    query.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(memberTableID);
    query.ParamByName(QStringLiteral("CHARGE_CODE")).SetAsString(chargeCode);
    query.Open();
    AuditGrid->setRowCount(0);
    const bool total = ShowsTotalPaid(chargeCode);
    for (query.First(); !query.Eof(); query.Next()) {
        const int row = AuditGrid->rowCount();
        AuditGrid->insertRow(row);
        auto field = [&](const char* name) { return query.FieldByName(QString::fromLatin1(name)); };
        TField* date = field("TRANSACTION_DATE");
        // "DB" is a count and is shown as a plain number; the other codes use the fee paid, as
        // dollars. The value is worked out for every code but goes into the row only when the
        // total is shown.
        const QString calc = chargeCode == QLatin1String("DB") ? field("DB_COUNT")->AsString() : Dollars(field("INIT_FEE_PAID"));
        const QStringList cells{date->IsNull() ? QString() : date->AsDateTime().date().toString(QStringLiteral("MM/dd/yyyy")),
                                field("USER_CODE")->AsString(),
                                field("TRANSACTION_NUMBER")->AsString(),
                                field("RECEIPT_NUMBER")->AsString(),
                                MonthYear(field("PAID_THRU_DATE")),
                                MonthYear(field("REPORT_PERIOD")),
                                field("QTY_PAID")->AsString(),
                                Dollars(field("TOTAL_CHARGE_AMOUNT")),
                                field("NOTE")->AsString(),
                                total ? calc : QString()};
        // Only a note that is exactly PAYMENT marks the row. Other rows keep the grid's own
        // background.
        const bool payment = field("NOTE")->AsString() == QLatin1String("PAYMENT");
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (payment)
                item->setBackground(Qt::yellow);
            AuditGrid->setItem(row, column, item);
        }
    }
    query.Close();
    // The column is hidden, not removed, so every cell keeps its index. It is shown again when a
    // later call has a code with a total.
    AuditGrid->setColumnHidden(kTotalPaidColumn, !total);
    return AuditGrid->rowCount();
}

void ShowMPDFieldAuditHistory(int MemberTableID, const QString& ChargeCode, const QString& FieldDisplayName,
                              const QString& DatabaseName) {
    TDatabase* database = nullptr;
    // A named connection is tried first. The main data module's connection serves when the name is
    // empty and also when no database is found under it.
    if (!DatabaseName.isEmpty())
        database = Session().FindDatabase(DatabaseName);
    if (!database && DataForm())
        database = &DataForm()->Database();
    // Open takes a reference, so a missing connection has to stop here.
    if (!database)
        throw std::runtime_error("The audit history needs a database connection.");
    TMPDFieldAuditHistoryDlg dialog(QApplication::activeWindow());
    // The history is read before the dialog is shown: with 0 rows the user gets just the message
    // and no empty grid.
    if (dialog.Open(*database, MemberTableID, ChargeCode) == 0) {
        ShowMessage(QStringLiteral("No audit history exists."));
        return;
    }
    dialog.FieldNameLabel->setText(QStringLiteral("Audit History for Field:  ") + FieldDisplayName);
    dialog.exec();
}
