#pragma once
// The one way a rule writes in a transaction:
//
//   TTransactionScope scope(db);
//   ... the writes ...
//   scope.Commit();
//
// When the connection already has a transaction open, the scope joins it: the writes become part of
// the caller's work, and only the caller commits or rolls it back. Otherwise the scope starts a
// transaction of its own, which Commit() commits; leaving the scope without Commit() (an exception,
// an early return) rolls it back.
#include "db/DbExport.h"
class TDatabase;

class OSTRIVO_DB_EXPORT TTransactionScope {
public:
    // Starts a transaction on `database` unless one is open there already.
    explicit TTransactionScope(TDatabase& database);
    // Rolls back an own transaction that was not committed. Never throws: a rollback that fails leaves
    // the transaction to the server, which discards it.
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope&) = delete;
    TTransactionScope& operator=(const TTransactionScope&) = delete;

    // Commits an own transaction; joined (or when the own transaction has already ended), it does
    // nothing. A failed commit raises, and the scope rolls back what is left when it ends.
    void Commit();
    // Rolls back an own transaction now (raising when the rollback fails); joined, it does nothing.
    // For a rule that decides after its writes that none of them may stay.
    void Rollback();

    // True when the scope started the transaction (it did not join one).
    bool OwnsTransaction() const { return owns_; }
    TDatabase& Database() const { return database_; }

private:
    TDatabase& database_;
    bool owns_;
    bool finished_ = false;
};
