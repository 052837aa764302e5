#include "entry/payment/RulesOverride.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/login/ServiceAccount.h"

bool TRulesOverride::MaySwitch(const QString& programUser) {
    if (!IsDatabaseAdminUser(programUser))
        return false;
    return IsDatabaseAdminUser(SelectOne(database_, QStringLiteral("select current_user from rdb$database")).toString());
}

void TRulesOverride::RecordSwitch(const QString& programUser, bool on) {
    TTransactionScope scope(database_);
    ExecOne(database_,
            QStringLiteral("insert into AUDIT_MAIN (AUDIT_MAIN_TABLE_ID, AUDIT_TIME, USER_ID, TABLE_NAME, ACTION_CODE, "
                           "DESCRIPTION) values (gen_id(AUDIT_MAIN_TABLE_ID, 1), current_timestamp, :USER_ID, "
                           "'MEMBER_TRANSACTION', :ACTION, :DESCRIPTION)"),
            {{QStringLiteral("USER_ID"), programUser.trimmed().toUpper()},
             {QStringLiteral("ACTION"), on ? QStringLiteral("RULES OFF") : QStringLiteral("RULES ON")},
             {QStringLiteral("DESCRIPTION"), on ? QStringLiteral("Payment rules suspended: every transaction editable")
                                                : QStringLiteral("Payment rules restored")}});
    scope.Commit();
}
