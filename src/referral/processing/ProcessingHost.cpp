/*
 * Gives the processing runs a silent default host, their lists' name format and a row lock, taken
 * by writing the key back unchanged and held until the caller's transaction ends.
 */
#include "referral/processing/ProcessingHost.h"

#include "db/access/NoBDEErrors.h"
#include "db/access/OneStatement.h"
#include "shell/referral/BookLock.h"

#include <QThread>
#include <algorithm>

IProcessingHost::~IProcessingHost() = default;
bool IProcessingHost::Ask(const QString&, TMsgDlgType) { return false; }
void IProcessingHost::Tell(const QString&, TMsgDlgType) {}

QString ProcessingFullName(const QString& last, const QString& first, const QString& mi) {
    QString name = last.trimmed();
    if (!name.isEmpty())
        name += QStringLiteral(", ");
    QString full = name + first.trimmed() + u' ' + mi.trimmed();
    // Without a middle initial the joining blank is left at the end: "Smith, Ann " becomes "Smith,
    // Ann".
    while (full.endsWith(u' '))
        full.chop(1);
    return full;
}

void LockApplicantRow(TDatabase& db, int memberTableID, int attempts, const std::function<void(int attempt)>& beforeRetry) {
    for (int attempt = 1;; ++attempt) {
        try {
            ExecOne(db, QStringLiteral("update JOB_APPLICANT set MEMBER_TABLE_ID = MEMBER_TABLE_ID where MEMBER_TABLE_ID = :KEY"),
                    {{QStringLiteral("KEY"), memberTableID}});
            return;
        } catch (const EDBEngineError& e) {
            // Only a lock conflict is retried, and the first try counts: with 3 attempts the
            // default pauses are 25 and 50 ms, then the third conflict is thrown.
            if (!TBookLock::IsConflict(e) || attempt >= attempts)
                throw;
        }
        if (beforeRetry)
            beforeRetry(attempt);
        else
            QThread::msleep(unsigned(25 * std::min(attempt, 8)));
    }
}
