/*
 * Supplies the contractor pick list as SQL text and stores a newly typed name in a transaction of
 * its own.
 */
#include "records/member/OrganizedContractors.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"

namespace OrganizedContractors {

QString ListSelect() {
    // Plain union drops duplicates, so a name held in both tables is offered once.
    return QStringLiteral("select employer_name from EMPLOYER\nunion select contractor_name from organized_contractor");
}

void Add(TDatabase& database, const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return;
    // Measured after trimming: 35 characters between blanks pass, 36 raise before the transaction
    // opens.
    if (name.size() > kNameWidth)
        throw EDatabaseError(QStringLiteral("The contractor name is too long: at most %1 characters.").arg(kNameWidth));
    TTransactionScope scope(database);
    // Matching on the key, so a row another workstation inserted meanwhile is met, not duplicated.
    ExecOne(database,
            QStringLiteral("update or insert into ORGANIZED_CONTRACTOR (CONTRACTOR_NAME) values (:NAME) matching (CONTRACTOR_NAME)"),
            {{QStringLiteral("NAME"), name}});
    scope.Commit();
}

}  // namespace OrganizedContractors
