/*
 * Runs one statement in a transaction started just for it, handling errors separately for start,
 * execution and commit. The text is repaired and its parameters are matched before the transaction
 * starts, so an unknown parameter name raises with nothing to undo. The exception type and its
 * stage tell the caller how far the work got.
 */
#include "db/access/SeparateTransaction.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/access/QuoteRepair.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/data/Params.h"

#include <optional>

namespace {

// Called while another error is being reported, so a failing rollback must not replace that error.
void RollbackQuietly(FbTransaction& transaction) {
    if (!transaction.IsActive())
        return;
    try {
        transaction.Rollback();
    } catch (...) {
    }
}

}  // namespace

void ExecuteInSeparateTransaction(TDatabase& connection, const QString& sql,
                                  const std::vector<std::pair<QString, QVariant>>& values) {
    TParams params;
    const QString serverSql = params.ParseSQL(FixQuoteProblem(sql), true);
    for (const auto& [name, value] : values)
        params.ParamByName(name).SetValue(value);
    std::vector<QVariant> markerValues;
    // Values go out per marker, not per name: indexes 0, 1, 0 send the first value twice. A
    // negative index sends an invalid QVariant.
    for (int index : params.MarkerParams())
        markerValues.push_back(index >= 0 ? params[index].Value() : QVariant());

    FbAttachment& attachment = connection.Attachment();
    std::optional<FbTransaction> transaction;
    try {
        transaction.emplace(attachment);
    } catch (const FbError& e) {
        throw EDBEngineError::FromDriver(e, EDBEngineError::TransactionErrorCode);
    }
    try {
        // Local to the try block, so the statement is destroyed before the commit or the rollback.
        FbStatement executed(attachment, *transaction, serverSql, connection.SqlDialect());
        executed.Execute(*transaction, markerValues);
    } catch (const std::exception& e) {
        RollbackQuietly(*transaction);
        QString message;
        if (const auto* fb = dynamic_cast<const FbError*>(&e))
            message = EDBEngineError::FromDriver(*fb).Message();
        else if (const auto* db = dynamic_cast<const EDatabaseError*>(&e))
            message = db->Message();
        else
            message = QString::fromUtf8(e.what());
        throw ESeparateTransactionError(TSeparateFailure::Statement, message);
    }
    try {
        transaction->Commit();
    } catch (const FbError& e) {
        if (!transaction->IsActive())
            throw EDBEngineError::FromDriver(e, EDBEngineError::TransactionErrorCode);
        RollbackQuietly(*transaction);
        throw ESeparateTransactionError(TSeparateFailure::Commit, EDBEngineError::FromDriver(e).Message());
    }
}
