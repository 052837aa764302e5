#pragma once
// The history of a field's audited changes for one member: a grid of the changes (date, activity,
// old and new value, user), the field's label, whether its changes are audited now, and who created
// the member's record. It holds the queries of the history; the audit display routines fill and show it.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledLibraryForm.h"

class QLabel;
class QPushButton;
class TDataSet;
class TtvnBatchSQLDataset;
class TtvnDataSource;
class TtvnDBGrid;

class OSTRIVO_COMPONENTS_EXPORT TCustFieldAuditHistoryDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TCustFieldAuditHistoryDlg(QWidget* parent = nullptr);
    ~TCustFieldAuditHistoryDlg() override;

    TtvnDBGrid* AuditGrid;
    TtvnDataSource* AuditSource;
    QLabel* lblFieldNameCaption;
    QLabel* lblFieldName;
    QLabel* lblAuditStatusCaption;
    QLabel* lblAuditStatus;
    QLabel* CreatedLabel;
    QLabel* CreatedByLabel;
    QPushButton* CloseButton;

    TtvnBatchSQLDataset* AuditFieldQuery;
    TtvnBatchSQLDataset* AutoAuditQuery;
    TtvnBatchSQLDataset* AutoAuditDetail2Query;
    TtvnBatchSQLDataset* CreationQuery;
    TtvnBatchSQLDataset* EMEMBERIDAuditQuery;

    // Every query reads the connection of this name.
    void SetDatabaseName(const QString& databaseName);
    // Shows the query's rows in the grid with the history's column titles.
    void ShowHistory(TDataSet* query);
};
