#pragma once
// The audit history of one paid-through date of a member (GET_MPD_AUDIT_HISTORY): its payments and
// overrides, newest first. "Total Paid" shows only for the codes whose running value means something:
// the initiation fees ("DF", "I") and the death-benefit count ("DB"). Payment rows are yellow.
#include "records/RecordsExport.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;
class TDatabase;

class OSTRIVO_RECORDS_EXPORT TMPDFieldAuditHistoryDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMPDFieldAuditHistoryDlg(QWidget* parent = nullptr);

    // Reads the history; the rows found.
    int Open(TDatabase& database, int memberTableID, const QString& chargeCode);
    // "Total Paid" is shown for the charge code.
    static bool ShowsTotalPaid(const QString& chargeCode);

    QLabel* FieldNameLabel = nullptr;
    QTableWidget* AuditGrid = nullptr;
    static constexpr int kTotalPaidColumn = 9;
};

// Shows the history, or "No audit history exists." when there is none. An empty `databaseName` is
// the program's connection.
OSTRIVO_RECORDS_EXPORT void ShowMPDFieldAuditHistory(int MemberTableID, const QString& ChargeCode,
                                                     const QString& FieldDisplayName, const QString& DatabaseName);
