/*
 * Builds a dialog that shows the audited changes of a member's field in a read-only grid, together
 * with the queries that supply them. The constructor prepares the queries without opening them; a
 * caller may then choose another database, sets the parameters, opens the query it needs and hands
 * it to ShowHistory. Grid and data source are reused for whichever history is shown, which works
 * because the history queries are expected to yield the same column names. The dialog owns the
 * queries and the data source and deletes them itself.
 */
#include "components/audit/CustFieldAuditHistoryDlg.h"

#include "components/grid/tvnDBGrid.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/GridWidth.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The result has no parent object, so the caller owns it. It starts on the program's own database
// until SetDatabaseName changes that.
TtvnBatchSQLDataset* Query(const char* name, const QString& sql) {
    auto* query = new TtvnBatchSQLDataset;
    query->SetName(QString::fromLatin1(name));
    query->SetDatabaseName(ProgramDatabaseName());
    query->SetSQLText(sql);
    query->SetReadOnly(true);
    return query;
}

}  // namespace

TCustFieldAuditHistoryDlg::TCustFieldAuditHistoryDlg(QWidget* parent)
    : TScaledLibraryForm(parent), AuditSource(new TtvnDataSource) {
    setObjectName(QStringLiteral("FieldAuditHistoryDlg"));
    setWindowTitle(QStringLiteral("Field Change History"));
    resize(600, 360);
    // A count gives exactly one row even when nothing matches, so the caller can read the first
    // field without testing for an empty result.
    AuditFieldQuery = Query("AuditFieldQuery", QStringLiteral("Select Count(*) from Audit_Fields Where Field_Name = "
                                                              ":MyFieldName and Table_Name = :MyTableName"));
    // The tables are joined on equality, so a change appears only if its transaction and its
    // activity type both exist. The newest transaction comes first.
    AutoAuditQuery = Query(
        "AutoAuditQuery",
        QStringLiteral("Select AA.Old_Value, AA.New_Value, MT.Transaction_Date, MT.User_Code, AC.Description from "
                       "Member_Transaction MT, Auto_Audit AA, Activity_Type AC where AA.Transaction_Table_ID = "
                       "MT.Transaction_Table_ID and MT.Activity_code = AC.Activity_Code and MT.Member_Table_ID = "
                       ":MyMemberTableID and AA.Table_Name = :MyTableName and AA.field_Name = :MyFieldName order by "
                       "MT.Transaction_date DESC"));
    // The aliases Old_Value and New_Value give this query the column names of AutoAuditQuery, so
    // the same grid columns fit both. Table, key field and audited field are fixed in the text,
    // which leaves only the member and the charge code to be set.
    AutoAuditDetail2Query = Query(
        "AutoAuditDetail2Query",
        QStringLiteral("Select AA.Parameter_String_Old as Old_Value, AA.Parameter_String_New as New_Value, "
                       "MT.Transaction_Date, MT.User_Code, AC.Description from Member_Transaction MT, "
                       "Auto_Audit_DETAIL_2 AA, Activity_Type AC where AA.Transaction_Table_ID = "
                       "MT.Transaction_Table_ID and MT.Activity_code = AC.Activity_Code and MT.Member_Table_ID = "
                       ":MyMemberTableID and AA.Table_Name = 'MEMBER_PAYMENT_DATE' and AA.Key_Field_Names = "
                       "'CHARGE_CODE' and AA.Key_Field_Values = :MyChargeCode and AA.Field_Name = 'PAID_THRU_DATE' "
                       "order by MT.Transaction_date DESC"));
    // A member without a recorded creator still gives a text, UNKNOWN, where a null would leave
    // the label blank.
    CreationQuery = Query("CreationQuery",
                          QStringLiteral("Select COALESCE(CREATED_BY, 'UNKNOWN') as CREATED_BY, CREATION_DATE FROM "
                                         "MEMBER WHERE MEMBER_TABLE_ID = :MTID"));
    // The rows come from a stored procedure that takes the member and an authorisation flag, which
    // the caller passes as T or F.
    EMEMBERIDAuditQuery = Query("EMEMBERIDAuditQuery",
                                QStringLiteral("SELECT * FROM GET_AUTHORIZED_MEMBER_ID_AUDITS (:MTID, :SSN_AUTHORIZED) "
                                               "order by Transaction_date DESC"));

    lblFieldNameCaption = new QLabel(QStringLiteral("Audit History for Field: "), this);
    lblFieldName = new QLabel(this);
    lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
    lblAuditStatusCaption = new QLabel(QStringLiteral("Current Audit Status:"), this);
    lblAuditStatus = new QLabel(this);
    lblAuditStatus->setObjectName(QStringLiteral("lblAuditStatus"));
    CreatedLabel = new QLabel(QStringLiteral("Record Created: "), this);
    CreatedLabel->setObjectName(QStringLiteral("CreatedLabel"));
    CreatedByLabel = new QLabel(this);
    CreatedByLabel->setObjectName(QStringLiteral("CreatedByLabel"));
    // Hidden until a creation record has been read, since not every field's history shows one.
    CreatedLabel->setVisible(false);
    CreatedByLabel->setVisible(false);
    AuditGrid = new TtvnDBGrid(this);
    AuditGrid->setObjectName(QStringLiteral("AuditGrid"));
    AuditGrid->SetReadOnly(true);
    AuditGrid->SetDataSource(AuditSource);
    AuditGrid->Loaded();
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* labels = new QGridLayout;
    labels->addWidget(lblFieldNameCaption, 0, 0);
    labels->addWidget(lblFieldName, 0, 1);
    labels->addWidget(lblAuditStatusCaption, 1, 0);
    labels->addWidget(lblAuditStatus, 1, 1);
    labels->addWidget(CreatedLabel, 2, 0);
    labels->addWidget(CreatedByLabel, 2, 1);
    labels->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addWidget(AuditGrid, 1);
    layout->addLayout(buttons);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

TCustFieldAuditHistoryDlg::~TCustFieldAuditHistoryDlg() {
    // The grid is a child widget and is destroyed only after this body, by the base class. It must
    // let go of the data source before that is deleted, and the source goes before the queries it
    // may point to.
    AuditGrid->SetDataSource(nullptr);
    delete AuditSource;
    for (TtvnBatchSQLDataset* query : {AuditFieldQuery, AutoAuditQuery, AutoAuditDetail2Query, CreationQuery,
                                       EMEMBERIDAuditQuery})
        delete query;
}

// Call this before opening a query, so that the history, the audit status and the creation record
// come from the same database.
void TCustFieldAuditHistoryDlg::SetDatabaseName(const QString& databaseName) {
    for (TtvnBatchSQLDataset* query : {AuditFieldQuery, AutoAuditQuery, AutoAuditDetail2Query, CreationQuery,
                                       EMEMBERIDAuditQuery})
        query->SetDatabaseName(databaseName);
}

// Null detaches the grid from its query; callers do this after the dialog has closed.
void TCustFieldAuditHistoryDlg::ShowHistory(TDataSet* query) {
    AuditSource->SetDataSet(query);
    // Each entry holds the field name, the display width and the title, separated by tabs:
    // OLD_VALUE is 20 wide under the title "Changed From".
    AuditGrid->SetSelected({QStringLiteral("TRANSACTION_DATE\t12\tDate"), QStringLiteral("DESCRIPTION\t20\tActivity"),
                            QStringLiteral("OLD_VALUE\t20\tChanged From"), QStringLiteral("NEW_VALUE\t20\tChange To"),
                            QStringLiteral("USER_CODE\t12\tChanged By")});
    // Widening is skipped when detaching, as there are no rows to make room for.
    if (query)
        WidenToShowAllColumns(this, AuditGrid);
}
