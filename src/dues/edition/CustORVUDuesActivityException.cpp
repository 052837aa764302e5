// The rule exception: most of the international office's rules suspended for one transaction. It is
// granted only to a role holding the right "$DUES_RULE_EXCEPTION", checked here so that every caller
// goes through it, and each grant is written to AUDIT_MAIN with the transaction.
#include "dues/edition/CustORVUDuesActivityData.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"

using namespace dues;

void TCustORVUDuesActivityDataForm::SetRuleException(bool on) {
    if (!on) {
        FRuleException = false;
        return;
    }
    if (FRuleException)
        return;
    if (!TransactionBDS.Active() || TransactionBDS.IsEmpty())
        throw EDuesError(QStringLiteral("There is no transaction to allow a rule exception for."));
    if (!RoleHasOptionRight || !RoleHasOptionRight(QStringLiteral("$DUES_RULE_EXCEPTION")))
        throw EDuesError(QStringLiteral("You do not have the right to allow a rule exception (\"$DUES_RULE_EXCEPTION\")."));
    RecordRuleExceptionUse();
    FRuleException = true;
}

void TCustORVUDuesActivityDataForm::RecordRuleExceptionUse() {
    const QString user = (CurrentUser ? CurrentUser() : QString()).trimmed().toUpper();
    const QString transaction = F(TransactionBDS, "TRANSACTION_TABLE_ID")->AsString();
    const QString number = F(TransactionBDS, "TRANSACTION_NUMBER")->AsString();
    QString description = QStringLiteral("Rule exception allowed for transaction %1").arg(transaction);
    if (!number.isEmpty())
        description += QStringLiteral(" (number %1)").arg(number);
    description += QStringLiteral(" of member %1").arg(F(TransactionBDS, "MEMBER_TABLE_ID")->AsString());
    TDatabase& database = UpdateConnection();
    TTransactionScope scope(database);
    ExecOne(database,
            QStringLiteral("insert into AUDIT_MAIN (AUDIT_MAIN_TABLE_ID, AUDIT_TIME, USER_ID, TABLE_NAME, ACTION_CODE, "
                           "DESCRIPTION) values (gen_id(AUDIT_MAIN_TABLE_ID, 1), current_timestamp, :USER_ID, "
                           "'MEMBER_TRANSACTION', 'RULE EXCEPTION', :DESCRIPTION)"),
            {{QStringLiteral("USER_ID"), user}, {QStringLiteral("DESCRIPTION"), description}});
    scope.Commit();
}
