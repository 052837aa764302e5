/*
 * Ties a piece of database work to a scope object that ends its transaction or save point. The
 * constructor decides between starting, taking over, joining and marking a save point. The later
 * calls follow from owns_, savePoint_ and finished_; once finished_ is set, Commit, Rollback and
 * the destructor do nothing until Restart clears it.
 */
#include "db/access/TransactionScope.h"

#include "db/access/NoBDEDatabase.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"

#include <atomic>
#include <stdexcept>

namespace {

// Save points nest by name inside one transaction; each scope takes a name of its own.
QString NextSavePointName() {
    // Atomic, so scopes on different threads also get different names.
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("SCOPE_%1").arg(++counter);
}

bool StartsOwn(const TDatabase& database, TTransactionScope::Mode mode) {
    return mode == TTransactionScope::Mode::MustOwn || mode == TTransactionScope::Mode::TakeOver ||
           !database.InTransaction();
}

}  // namespace

TTransactionScope::TTransactionScope(TDatabase& database, Mode mode)
    : database_(database), owns_(StartsOwn(database, mode)) {
    if (mode == Mode::TakeOver && database_.InTransaction())
        return;
    if (owns_) {
        database_.StartTransaction();  // refuses an open transaction (MustOwn)
        return;
    }
    if (mode == Mode::SavePoint) {
        const QString name = NextSavePointName();
        RunSavePointStatement(QStringLiteral("SAVEPOINT ") + name);
        // Stored after the statement succeeded, so a set name means that the save point exists.
        savePoint_ = name;
    }
}

TTransactionScope::~TTransactionScope() {
    if (finished_)
        return;
    // Nothing may leave a destructor, above all while another exception is unwinding the stack.
    try {
        if (!savePoint_.isEmpty())
            Rollback();
        else if (owns_ && database_.InTransaction())
            database_.Rollback();
    } catch (...) {
    }
}

void TTransactionScope::Commit() {
    if (finished_)
        return;
    if (!savePoint_.isEmpty()) {
        // ONLY releases this save point and keeps those marked after it.
        RunSavePointStatement(QStringLiteral("RELEASE SAVEPOINT ") + savePoint_ + QStringLiteral(" ONLY"));
        finished_ = true;
        return;
    }
    if (!owns_ || !database_.InTransaction())
        return;
    // When this throws, finished_ stays false and the destructor still rolls back.
    database_.Commit();
    finished_ = true;
}

void TTransactionScope::Rollback() {
    if (finished_)
        return;
    if (!savePoint_.isEmpty()) {
        // Set first, so that a failing statement is not tried again by the destructor.
        finished_ = true;
        RunSavePointStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savePoint_);
        // Going back to a save point leaves it in place, so it is released as well.
        RunSavePointStatement(QStringLiteral("RELEASE SAVEPOINT ") + savePoint_ + QStringLiteral(" ONLY"));
        return;
    }
    if (!owns_)
        return;
    finished_ = true;
    if (database_.InTransaction())
        database_.Rollback();
}

void TTransactionScope::Restart() {
    if (!owns_)
        throw std::logic_error("a transaction scope that joined its caller's transaction cannot restart it");
    if (!finished_ && database_.InTransaction())
        database_.Commit();
    finished_ = true;  // a failed start leaves nothing for the scope to end
    database_.StartTransaction();
    finished_ = false;
}

void TTransactionScope::RunSavePointStatement(const QString& statement) {
    database_.RunInTransaction([&](FbTransaction& transaction) {
        FbStatement(database_.Attachment(), transaction, statement).Execute(transaction);
    });
}
