/*
 * Counts and deletes dated rows with the same FROM and WHERE texts, so the numbers put to the
 * person and the deletion follow one condition. Limit gives the last day to go, and Counts and Run
 * turn it into an exclusive bound one day later. Run goes from the checks to the count, the
 * question, the deletes, the commit and then the report.
 */
#include "dues/maintenance/OldHistoryDeletion.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/maintenance/MaintenanceHost.h"
#include "dues/records/DuesExceptions.h"

#include <QLocale>
#include <algorithm>

namespace dues {

namespace {

// Dates of the dialect carry a time of day: a row of the limit's day at any hour is on or before it.
const QString kHistoryWhere = QStringLiteral(" from MEMBER_HISTORY where HISTORY_DATE < :AFTER");
// These detail rows are dated by their transaction, so the date test goes through it. One whose
// transaction has no date does not qualify, as a comparison with null is not true.
QString TransactionRowsWhere(const char* table) {
    return QStringLiteral(" from %1 A where exists (select 1 from MEMBER_TRANSACTION M where M.TRANSACTION_TABLE_ID = "
                          "A.TRANSACTION_TABLE_ID and M.TRANSACTION_DATE < :AFTER)")
            .arg(QString::fromLatin1(table));
}

// Fixed to English, so that 1234 reads "1,234" whatever the user's locale.
QString Count(int n) { return QLocale(QLocale::English).toString(n); }

}  // namespace

TOldHistoryDeletion::TOldHistoryDeletion(TDatabase& database) : database_(database) {}

QDate TOldHistoryDeletion::Limit() const {
    if (!Cutoff.isValid() || !FirstOpenPeriod.isValid())
        return {};
    return std::min(Cutoff, FirstOpenPeriod);
}

TOldHistoryCounts TOldHistoryDeletion::Counts() const {
    TOldHistoryCounts counts;
    const QDate limit = Limit();
    if (!limit.isValid())
        return counts;
    // With a limit of March 31 the bound is April 1 at midnight: a row of March 31 at 17:45 goes,
    // one of April 1 stays.
    const TSqlParamValues after{{QStringLiteral("AFTER"), limit.addDays(1)}};
    const auto count = [&](const QString& from) {
        return SelectOne(database_, QStringLiteral("select count(*)") + from, after).toInt();
    };
    // A kind not chosen is not queried and stays at zero, so the confirmation shows 0 for it.
    if (MemberHistory)
        counts.MemberHistory = count(kHistoryWhere);
    if (TransactionDetails) {
        counts.AuditRows = count(TransactionRowsWhere("AUTO_AUDIT"));
        counts.DetailRows = count(TransactionRowsWhere("ACTIVITY_DETAIL_VALUE"));
    }
    return counts;
}

QString TOldHistoryDeletion::ConfirmationText(const TOldHistoryCounts& counts, const QDate& limit) {
    QString text = QStringLiteral("This will delete the records dated on or before %1:").arg(limit.toString(QStringLiteral("MM/dd/yyyy")));
    text += QStringLiteral("\r\n\r\nMember history: ") + Count(counts.MemberHistory);
    text += QStringLiteral("\r\nTransaction audit details: ") + Count(counts.AuditRows);
    text += QStringLiteral("\r\nTransaction activity details: ") + Count(counts.DetailRows);
    return text + QStringLiteral("\r\n\r\nDeleted records cannot be restored.  Continue?");
}

QString TOldHistoryDeletion::ReportText(const TOldHistoryCounts& deleted) {
    return QStringLiteral("Deleted %1 member history, %2 transaction audit and %3 transaction activity records.")
            .arg(Count(deleted.MemberHistory), Count(deleted.AuditRows), Count(deleted.DetailRows));
}

TOldHistoryCounts TOldHistoryDeletion::Run(IMaintenanceHost* host) {
    if (!MemberHistory && !TransactionDetails)
        throw EDuesError(QStringLiteral("Select the record type(s) to delete."));
    const QDate limit = Limit();
    // Only a missing cut-off is refused. Without a first open period the limit is invalid, Counts
    // gives zeros and the run ends with the nothing-to-delete report.
    if (!Cutoff.isValid())
        throw EDuesError(QStringLiteral("Select the period to delete records up to."));
    const TOldHistoryCounts counts = Counts();
    if (counts.Sum() == 0) {
        if (host)
            host->Report(NothingText());
        return {};
    }
    if (host && !host->Confirm(ConfirmationText(counts, limit)))
        return {};

    // Filled from the deletes themselves, so the report tells what went even if rows were added or
    // removed since the count.
    TOldHistoryCounts deleted;
    // The deletion is its own unit of work: never left pending in a transaction another screen holds.
    TTransactionScope scope(database_, TTransactionScope::Mode::MustOwn);
    const TSqlParamValues after{{QStringLiteral("AFTER"), limit.addDays(1)}};
    // Activity details before the audit rows: both are found through the transaction, which stays.
    if (TransactionDetails) {
        deleted.DetailRows = ExecOne(database_, QStringLiteral("delete") + TransactionRowsWhere("ACTIVITY_DETAIL_VALUE"), after);
        deleted.AuditRows = ExecOne(database_, QStringLiteral("delete") + TransactionRowsWhere("AUTO_AUDIT"), after);
    }
    if (MemberHistory)
        deleted.MemberHistory = ExecOne(database_, QStringLiteral("delete") + kHistoryWhere, after);
    scope.Commit();
    // Told only after the commit, so a deletion that failed is not reported as done.
    if (host)
        host->Report(ReportText(deleted));
    return deleted;
}

}  // namespace dues
