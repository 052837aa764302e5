/*
 * Shows the changes made to a member's record in two linked grids: the audit transactions above,
 * and the fields changed by the selected one below. OpenChanges fills the upper grid for the
 * member in MTID, and each move of its current cell makes ShowDetails query the lower one. The
 * link between them is the transaction's ID, kept as text in a hidden column of the upper grid.
 * MTID and the two SSN options are read when the queries run, so they must be set before
 * OpenChanges is called.
 */
#include "records/dialogs/MemberAuditHistoryDlg.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QPushButton>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& captions) {
    auto* grid = new QTableWidget(0, captions.size(), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    return grid;
}
// Cells go in from the left, so their order must match the captions given to Grid.
void AddRow(QTableWidget* grid, const QStringList& cells) {
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(cells[column]));
}
}  // namespace

// Only builds the controls and their connections; no query runs until OpenChanges. The database is
// kept by reference and must outlive the dialog.
TMemberAuditHistoryDlg::TMemberAuditHistoryDlg(TDatabase& database, QWidget* parent)
    : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("MemberAuditHistoryDlg"));
    setWindowTitle(QStringLiteral("Member Field Changes"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Changes to Member Information"), this));
    auto* changes = new QGroupBox(QStringLiteral("Change Information"), this);
    auto* changesLayout = new QVBoxLayout(changes);
    ChangesGrid = Grid(changes, "ChangesGrid",
                       {QStringLiteral("Date"), QStringLiteral("Changed By"), QStringLiteral("Change Reason"),
                        QStringLiteral("Transaction")});
    // Column 3 holds the TRANSACTION_TABLE_ID. It is hidden from the user, but ShowDetails and the
    // double-click message read it, so it must stay at this index.
    ChangesGrid->setColumnHidden(3, true);
    changesLayout->addWidget(ChangesGrid);
    layout->addWidget(changes);
    auto* details = new QGroupBox(QStringLiteral("Field Change Details"), this);
    auto* detailsLayout = new QVBoxLayout(details);
    DetailsGrid = Grid(details, "DetailsGrid",
                       {QStringLiteral("Field Changed"), QStringLiteral("Old Value"), QStringLiteral("New Value")});
    detailsLayout->addWidget(DetailsGrid);
    layout->addWidget(details);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* report = buttons->addButton(QStringLiteral("Report"), QDialogButtonBox::ActionRole);
    report->setObjectName(QStringLiteral("ReportButton"));
    // The member audit report needs the report writer.
    connect(report, &QPushButton::clicked, this, [] { ShowMessage(NotInThisBuildText(QStringLiteral("The query and report writer"))); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The signal's first argument is the new current row; it is -1 when there is none, which
    // ShowDetails accepts.
    connect(ChangesGrid, &QTableWidget::currentCellChanged, this, [this](int row) { ShowDetails(row); });
    auto showKey = [this](QTableWidget* grid) {
        const int row = grid->currentRow();
        // Detail rows have no key of their own, so a double click there shows the ID of the
        // transaction selected above. With no transaction selected the key is empty.
        const QString key = grid == ChangesGrid && row >= 0 ? grid->item(row, 3)->text()
                                                            : (ChangesGrid->currentRow() >= 0 ? ChangesGrid->item(ChangesGrid->currentRow(), 3)->text() : QString());
        ShowMessage(QStringLiteral("Transaction Table ID: ") + key);
    };
    // The lambdas copy showKey, a local of this constructor, so it is still there when a double
    // click comes later.
    connect(ChangesGrid, &QTableWidget::cellDoubleClicked, this, [=] { showKey(ChangesGrid); });
    connect(DetailsGrid, &QTableWidget::cellDoubleClicked, this, [=] { showKey(DetailsGrid); });
    resize(700, 480);
}

void TMemberAuditHistoryDlg::OpenChanges() {
    ChangesGrid->setRowCount(0);
    TQuery changes;
    changes.SetDatabaseName(database_.DatabaseName);
    // The ID as second sort key settles the order of changes with the same transaction date: of
    // IDs 41 and 42, 42 comes first.
    changes.SetSQLText(QStringLiteral("Select DISTINCT *  from GET_MEMBER_AUDIT_TRANS(:MEMBER_TABLE_ID) "
                                      "order by TRANSACTION_DATE desc, TRANSACTION_TABLE_ID desc"));
    changes.ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetAsInteger(MTID);
    changes.Open();
    for (changes.First(); !changes.Eof(); changes.Next()) {
        TField* date = changes.FieldByName(QStringLiteral("TRANSACTION_DATE"));
        AddRow(ChangesGrid, {date->IsNull() ? QString() : date->AsDateTime().date().toString(QStringLiteral("MM/dd/yyyy")),
                             changes.FieldByName(QStringLiteral("USER_CODE"))->AsString(),
                             changes.FieldByName(QStringLiteral("CHANGE_REASON"))->AsString(),
                             changes.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsString()});
    }
    changes.Close();
    // Selected only after the rows are complete, because the change signal makes ShowDetails read
    // the hidden cell at once.
    if (ChangesGrid->rowCount() > 0)
        ChangesGrid->setCurrentCell(0, 0);
    // Needed for an empty list: no cell becomes current there, so currentRow is -1 and this call
    // clears details left from an earlier member.
    ShowDetails(ChangesGrid->currentRow());
}

void TMemberAuditHistoryDlg::ShowDetails(int row) {
    DetailsGrid->setRowCount(0);
    // The old details are already gone at this point, so a row outside the grid leaves the lower
    // grid empty, and no item is looked up that does not exist.
    if (row < 0 || row >= ChangesGrid->rowCount())
        return;
    TQuery details;
    details.SetDatabaseName(database_.DatabaseName);
    // With enciphered SSNs the procedure is called with a second argument, "T" or "F", telling
    // whether full numbers may be shown. The parameter exists only in that form of the statement,
    // so it is set under the same condition below; the two tests must stay alike.
    details.SetSQLText(UseEncryptedSSN
                           ? QStringLiteral("select * from GET_AUDIT_DETAILS(:TRANSACTION_TABLE_ID, :FullSSNAuthorized) ")
                           : QStringLiteral("select * from GET_AUDIT_DETAILS(:TRANSACTION_TABLE_ID)"));
    // The key comes back from the hidden cell's text, as AddRow stored it, and is turned into a
    // number again for the query.
    details.ParamByName(QStringLiteral("TRANSACTION_TABLE_ID")).SetAsInteger(ChangesGrid->item(row, 3)->text().toInt());
    if (UseEncryptedSSN)
        details.ParamByName(QStringLiteral("FullSSNAuthorized")).SetAsString(FullSSNAuthorized ? QStringLiteral("T") : QStringLiteral("F"));
    details.Open();
    for (details.First(); !details.Eof(); details.Next())
        AddRow(DetailsGrid, {details.FieldByName(QStringLiteral("FIELD_NAME"))->AsString(),
                             details.FieldByName(QStringLiteral("OLD_VALUE"))->AsString(),
                             details.FieldByName(QStringLiteral("NEW_VALUE"))->AsString()});
    details.Close();
}
