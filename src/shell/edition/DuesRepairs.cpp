#include "shell/edition/DuesRepairs.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/ShellContext.h"

#include <QStringList>

namespace {

const QString kSavePoint = QStringLiteral("SHELL_DUES_REPAIR");

void Run(TDatabase& db, const QString& sql, const QString& parameterName = {}, int value = 0) {
    TQuery query;
    query.SetDatabaseName(db.DatabaseName);
    query.SetSQLText(sql);
    if (!parameterName.isEmpty())
        query.ParamByName(parameterName).SetAsInteger(value);
    query.ExecSQL();
}

}  // namespace

TDuesRepairs::TDuesRepairs(TShellContext& context) : context_(context) {}

void TDuesRepairs::Repair(const QStringList& statements, const QString& parameterName, int memberTableID,
                          const QString& commitProblem) {
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    const bool joined = !scope.OwnsTransaction();
    if (joined)
        Run(db, QStringLiteral("SAVEPOINT ") + kSavePoint);
    try {
        for (const QString& statement : statements)
            Run(db, statement, parameterName, memberTableID);
    } catch (...) {
        if (joined)
            Run(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavePoint);
        else
            scope.Rollback();
        throw;
    }
    if (joined) {
        Run(db, QStringLiteral("RELEASE SAVEPOINT ") + kSavePoint + QStringLiteral(" ONLY"));
        return;
    }
    try {
        scope.Commit();
    } catch (const std::exception&) {
        throw EDatabaseError(commitProblem);
    }
}

void TDuesRepairs::ClearPriorInitPaid(int MTID) {
    Repair({QStringLiteral("UPDATE MEMBER_UNION SET PRIOR_LOCAL_INIT_PAID = 0 WHERE MEMBER_TABLE_ID = :MTID"),
            QStringLiteral("execute procedure RECALC_CUMULATIVE_CHARGE_DATA ( :MTID ,'DF' )")},
           QStringLiteral("MTID"), MTID, QStringLiteral("Problem committing change to Prior Init Paid"));
}

void TDuesRepairs::FixPaidThruChargeThruForMember(int MemberTableID) {
    Repair({QStringLiteral("Execute Procedure FIX_PAID_THRU_CHARGE_THRU(:MTID)")}, QStringLiteral("MTID"),
           MemberTableID, QStringLiteral("Problem committing fixing paid-thru/charge-thru"));
}
