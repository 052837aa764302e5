/*
 * Two fixed lists of SQL statements are run here as repairs of one member. Both public methods
 * pass their list, the name of the bind parameter and a commit message to Repair, which executes
 * the list in order under one scope and then commits.
 */
#include "shell/edition/DuesRepairs.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/ShellContext.h"

#include <QStringList>

TDuesRepairs::TDuesRepairs(TShellContext& context) : context_(context) {}

void TDuesRepairs::Repair(const QStringList& statements, const QString& parameterName, int memberTableID,
                          const QString& commitProblem) {
    TDatabase& db = context_.Database();
    // Inside a caller's transaction a failed repair takes back only its own statements.
    TTransactionScope scope(db, TTransactionScope::Mode::SavePoint);
    // A statement that throws leaves before Commit, so the statements already run are taken back
    // with it.
    for (const QString& statement : statements)
        ExecOne(db, statement, {{parameterName, memberTableID}});
    try {
        scope.Commit();
    } catch (const std::exception&) {
        if (!scope.OwnsTransaction())
            throw;  // the save point's release: the caller's transaction reports for itself
        throw EDatabaseError(commitProblem);
    }
}

void TDuesRepairs::ClearPriorInitPaid(int MTID) {
    // The order matters: the recalculation runs second, so it works with the zero already written.
    Repair({QStringLiteral("UPDATE MEMBER_UNION SET PRIOR_LOCAL_INIT_PAID = 0 WHERE MEMBER_TABLE_ID = :MTID"),
            QStringLiteral("execute procedure RECALC_CUMULATIVE_CHARGE_DATA ( :MTID ,'DF' )")},
           QStringLiteral("MTID"), MTID, QStringLiteral("Problem committing change to Prior Init Paid"));
}

void TDuesRepairs::FixPaidThruChargeThruForMember(int MemberTableID) {
    Repair({QStringLiteral("Execute Procedure FIX_PAID_THRU_CHARGE_THRU(:MTID)")}, QStringLiteral("MTID"),
           MemberTableID, QStringLiteral("Problem committing fixing paid-thru/charge-thru"));
}
