#include "db/access/SavePointScope.h"

#include "db/access/NoBDEDatabase.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"

#include <atomic>

namespace {

// Save points nest by name inside one transaction; each scope takes a name of its own.
QString NextSavePointName() {
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("SCOPE_%1").arg(++counter);
}

}  // namespace

TSavePointScope::TSavePointScope(TDatabase& database) : transaction_(database), database_(database) {
    if (!transaction_.OwnsTransaction()) {
        const QString name = NextSavePointName();
        Run(QStringLiteral("SAVEPOINT ") + name);
        savePoint_ = name;
    }
}

TSavePointScope::~TSavePointScope() {
    if (finished_ || savePoint_.isEmpty())
        return;  // an own transaction is rolled back by its scope
    try {
        Rollback();
    } catch (...) {
        // The caller's transaction still holds the work; its own end decides.
    }
}

void TSavePointScope::Commit() {
    if (finished_)
        return;
    if (!savePoint_.isEmpty())
        Run(QStringLiteral("RELEASE SAVEPOINT ") + savePoint_);
    transaction_.Commit();
    finished_ = true;
}

void TSavePointScope::Rollback() {
    if (finished_)
        return;
    finished_ = true;
    if (savePoint_.isEmpty()) {
        transaction_.Rollback();
        return;
    }
    Run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savePoint_);
    Run(QStringLiteral("RELEASE SAVEPOINT ") + savePoint_);
}

void TSavePointScope::Run(const QString& statement) {
    database_.RunInTransaction([&](FbTransaction& transaction) {
        FbStatement(database_.Attachment(), transaction, statement).Execute(transaction);
    });
}
