#include "db/access/TransactionScope.h"

#include "db/access/NoBDEDatabase.h"

TTransactionScope::TTransactionScope(TDatabase& database) : database_(database), owns_(!database.InTransaction()) {
    if (owns_)
        database_.StartTransaction();
}

TTransactionScope::~TTransactionScope() {
    if (!owns_ || finished_ || !database_.InTransaction())
        return;
    try {
        database_.Rollback();
    } catch (...) {
    }
}

void TTransactionScope::Commit() {
    if (!owns_ || finished_ || !database_.InTransaction())
        return;
    database_.Commit();
    finished_ = true;
}

void TTransactionScope::Rollback() {
    if (!owns_ || finished_)
        return;
    finished_ = true;
    if (database_.InTransaction())
        database_.Rollback();
}
