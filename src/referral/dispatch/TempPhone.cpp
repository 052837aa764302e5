/*
 * Checks a temporary phone number against the length limit and stores it for one member inside a
 * transaction.
 */
#include "referral/dispatch/TempPhone.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"

// Outer spaces do not count, matching the trimmed value that SetTempPhone stores; exactly
// kTempPhoneLength characters still pass.
QString TempPhoneProblem(const QString& phone) {
    if (phone.trimmed().size() <= kTempPhoneLength)
        return QString();
    return QStringLiteral("Temp Phone# is too long: it holds at most %1 characters.").arg(kTempPhoneLength);
}

void SetTempPhone(TDatabase& database, int memberTableID, const QString& phone) {
    const QString problem = TempPhoneProblem(phone);
    if (!problem.isEmpty())
        DatabaseError(problem);
    TTransactionScope scope(database);
    ExecOne(database, QStringLiteral("update job_applicant set temp_phone = :TempPhone where Member_Table_ID = :MemTID"),
            {{QStringLiteral("TempPhone"), phone.trimmed()}, {QStringLiteral("MemTID"), memberTableID}});
    scope.Commit();
}
