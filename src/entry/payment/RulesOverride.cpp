/*
 * Decides whether a user may suspend the payment rules and writes the audit row of a switch.
 * RecordSwitch does not test the right itself, so a caller has to ask MaySwitch first.
 */
#include "entry/payment/RulesOverride.h"

#include "db/access/NoBDE.h"
#include "db/access/TransactionScope.h"
#include "db/login/ServiceAccount.h"
#include "platform/data/Field.h"

namespace {


}  // namespace

bool TRulesOverride::MaySwitch(const QString& programUser) {
    if (!IsDatabaseAdminUser(programUser))
        return false;
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    // In Firebird rdb$database holds exactly one row, so the first field can be read without
    // testing for an empty result.
    query.SetSQLText(QStringLiteral("select current_user from rdb$database"));
    query.Open();
    return IsDatabaseAdminUser(query.Fields()[0]->AsString());
}

void TRulesOverride::RecordSwitch(const QString& programUser, bool on) {
    // An error in the insert skips the Commit below and goes on to the caller.
    TTransactionScope scope(database_);
    TLiteQuery insert;
    insert.SetDatabaseName(database_.DatabaseName);
    insert.SetSQLText(QStringLiteral(
        "insert into AUDIT_MAIN (AUDIT_MAIN_TABLE_ID, AUDIT_TIME, USER_ID, TABLE_NAME, ACTION_CODE, DESCRIPTION) "
        "values (gen_id(AUDIT_MAIN_TABLE_ID, 1), current_timestamp, :USER_ID, 'MEMBER_TRANSACTION', :ACTION, "
        ":DESCRIPTION)"));
    // " sysdba " is recorded as "SYSDBA".
    insert.ParamByName(QStringLiteral("USER_ID")).SetAsString(programUser.trimmed().toUpper());
    insert.ParamByName(QStringLiteral("ACTION")).SetAsString(on ? QStringLiteral("RULES OFF") : QStringLiteral("RULES ON"));
    insert.ParamByName(QStringLiteral("DESCRIPTION"))
        .SetAsString(on ? QStringLiteral("Payment rules suspended: every transaction editable")
                        : QStringLiteral("Payment rules restored"));
    insert.ExecSQL();
    scope.Commit();
}
