#pragma once
// A piece of work that must be undone on its own, whether or not the caller has a transaction open:
//
//   TSavePointScope scope(db);
//   ... the writes ...
//   scope.Commit();
//
// With no transaction open it is a transaction scope of its own (see TransactionScope.h). Inside the
// caller's transaction it sets a save point: Commit() releases it and the writes stay part of the
// caller's work; Rollback(), or leaving without Commit(), takes back only what was written since.
#include "db/DbExport.h"
#include "db/access/TransactionScope.h"

#include <QString>

class TDatabase;

class OSTRIVO_DB_EXPORT TSavePointScope {
public:
    explicit TSavePointScope(TDatabase& database);
    // Undoes the work not committed. Never throws.
    ~TSavePointScope();
    TSavePointScope(const TSavePointScope&) = delete;
    TSavePointScope& operator=(const TSavePointScope&) = delete;

    void Commit();
    void Rollback();

private:
    void Run(const QString& statement);

    TTransactionScope transaction_;
    TDatabase& database_;
    QString savePoint_;  // empty when the scope owns its transaction
    bool finished_ = false;
};
