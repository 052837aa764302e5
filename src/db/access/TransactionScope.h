#pragma once
// The one way a rule writes in a transaction:
//
//   TTransactionScope scope(db);
//   ... the writes ...
//   scope.Commit();
//
// How the scope meets a transaction that is already open on the connection is its mode:
// - Join (the default): the writes become part of the caller's work, and only the caller commits or
//   rolls it back. With none open, the scope owns a transaction of its own.
// - SavePoint: as Join, but inside the caller's transaction the scope marks a save point, so that
//   Rollback(), or leaving without Commit() (an exception, an early return), takes back only what was
//   written since, and the caller's transaction goes on. Commit() releases the save point.
// - MustOwn: the work must be the whole of its transaction; an open one is refused with
//   EDBEngineError (TransactionInProgressCode) and nothing starts.
// - TakeOver: the scope takes the open transaction as its own (commits it, rolls it back, restarts
//   it), or starts one when none is open. For the places that end what was left pending on the
//   connection (a person's "commit unsaved data", closing the connection) and for maintenance runs.
// An own transaction (Join or SavePoint with none open, MustOwn, TakeOver) is committed only by
// Commit() and rolled back however else the scope ends.
#include "db/DbExport.h"

#include <QString>

class TDatabase;

class OSTRIVO_DB_EXPORT TTransactionScope {
public:
    enum class Mode { Join, SavePoint, MustOwn, TakeOver };

    explicit TTransactionScope(TDatabase& database, Mode mode = Mode::Join);
    // Rolls back an own transaction, or returns to the save point, when the work was not committed.
    // Never throws: a rollback that fails leaves the transaction to the server, which discards it (a
    // save point that cannot be returned to leaves the writes to the caller's own end).
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope&) = delete;
    TTransactionScope& operator=(const TTransactionScope&) = delete;

    // Commits an own transaction, or releases the save point; joined (or when the work has already
    // ended), it does nothing. A failed commit raises, and the scope rolls back what is left when it ends.
    void Commit();
    // Rolls back an own transaction now, or returns to the save point (raising when that fails);
    // plainly joined, it does nothing. For a rule that decides after its writes that none may stay.
    void Rollback();
    // For long maintenance runs: commits the work so far (after Rollback(), there is none left) and goes
    // on in a new transaction, so that what was done stays done when a later step fails. Only a scope
    // that owns its transaction may restart; joined, it raises std::logic_error, since the caller's
    // transaction is not the scope's to commit.
    void Restart();

    // True when the scope's transaction is its own (it did not join one).
    bool OwnsTransaction() const { return owns_; }
    TDatabase& Database() const { return database_; }

private:
    void RunSavePointStatement(const QString& statement);

    TDatabase& database_;
    bool owns_;
    QString savePoint_;  // set when the scope marked a save point in the caller's transaction
    bool finished_ = false;
};
