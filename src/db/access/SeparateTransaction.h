#pragma once
// A statement that must be committed at once although the connection's user transaction may hold the
// caller's unfinished work, which only the caller may commit: it runs in a transaction of its own on
// the same attachment, beside the user transaction. Everything else writes through TTransactionScope.
#include "db/DbExport.h"
#include "platform/data/DatabaseError.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class TDatabase;

// How far a separate statement got when it failed.
enum class TSeparateFailure { Statement, Commit };

class OSTRIVO_DB_EXPORT ESeparateTransactionError : public EDatabaseError {
public:
    ESeparateTransactionError(TSeparateFailure stage, const QString& message)
        : EDatabaseError(message), stage_(stage) {}
    TSeparateFailure Stage() const { return stage_; }

private:
    TSeparateFailure stage_;
};

// Runs `sql` (a statement the program wrote: its double-quoted literals are repaired) with the named
// values in a transaction of its own and commits it. A value for a parameter the statement lacks, or a
// transaction that cannot start, raises as the layer's other calls do (EDatabaseError,
// EDBEngineError). A failing statement is rolled back and raises ESeparateTransactionError (Statement,
// with the server's message); a commit that fails is rolled back and raises ESeparateTransactionError
// (Commit), unless the failure ended the transaction, which raises the server's EDBEngineError.
OSTRIVO_DB_EXPORT void ExecuteInSeparateTransaction(TDatabase& connection, const QString& sql,
                                  const std::vector<std::pair<QString, QVariant>>& values = {});
