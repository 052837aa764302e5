#pragma once
// Deleting old history: the member history rows and the transaction details (the AUTO_AUDIT and
// ACTIVITY_DETAIL_VALUE rows of member transactions) dated on or before both the chosen cut-off and
// the first open period. Every such row goes and no later one; all in one transaction, after the host
// confirmed the counts, and the host is told what was deleted.
#include "dues/DuesExport.h"

#include <QDate>
#include <QString>

class TDatabase;

namespace dues {

class IMaintenanceHost;

struct OSTRIVO_DUES_EXPORT TOldHistoryCounts {
    int MemberHistory = 0;
    int AuditRows = 0;
    int DetailRows = 0;
    int Sum() const { return MemberHistory + AuditRows + DetailRows; }
};

class OSTRIVO_DUES_EXPORT TOldHistoryDeletion {
public:
    explicit TOldHistoryDeletion(TDatabase& database);

    QDate Cutoff;           // the last day of the period chosen
    QDate FirstOpenPeriod;  // rows dated after it stay, whatever the cut-off
    bool MemberHistory = false;
    bool TransactionDetails = false;

    // The last day whose rows go: the earlier of the two dates; none when either is missing.
    QDate Limit() const;
    // The rows that would go with the kinds chosen.
    TOldHistoryCounts Counts() const;
    static QString ConfirmationText(const TOldHistoryCounts& counts, const QDate& limit);
    static QString ReportText(const TOldHistoryCounts& deleted);
    static QString NothingText() { return QStringLiteral("There are no records to delete up to this period."); }

    // Counts, asks the host, deletes in one transaction and reports; the counts deleted (zero when the
    // host answered Cancel or nothing qualified).
    TOldHistoryCounts Run(IMaintenanceHost* host = nullptr);

private:
    TDatabase& database_;
};

}  // namespace dues
