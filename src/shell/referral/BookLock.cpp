/*
 * Takes the write lock on one BOOK row by setting a column to its own value, and repeats the
 * update while another transaction holds the row. Lock sorts the engine's errors with IsConflict:
 * a conflict leads to a pause and another try, any other error goes straight to the caller.
 */
#include "shell/referral/BookLock.h"

#include "db/access/NoBDE.h"

#include <QThread>

namespace {

// The Firebird status codes of a row held by another transaction.
constexpr int64_t kLockConflict = 335544345;
constexpr int64_t kDeadlock = 335544336;
constexpr int64_t kUpdateConflict = 335544451;

QString BookText(const QString& bookName, int bookNumber) {
    return bookName + QStringLiteral(" [") + QString::number(bookNumber) + u']';
}

}  // namespace

TBookLock::TBookLock(TDatabase& database) : database_(database) {}

bool TBookLock::IsConflict(const EDBEngineError& error) {
    const int64_t code = error.GdsCode();
    return code == kLockConflict || code == kDeadlock || code == kUpdateConflict;
}

void TBookLock::Lock(const QString& bookName, int bookNumber) {
    TQuery lock;
    lock.SetDatabaseName(database_.DatabaseName);
    // An update that changes nothing takes the row's write lock.
    lock.SetSQLText(QStringLiteral("update BOOK set LAST_NUMBER_ASSIGNED = LAST_NUMBER_ASSIGNED "
                                   "where BOOK_NAME = :BOOK_NAME and BOOK_PRIORITY_NUMBER = :BOOK_NUMBER"));
    lock.ParamByName(QStringLiteral("BOOK_NAME")).SetAsString(bookName);
    lock.ParamByName(QStringLiteral("BOOK_NUMBER")).SetAsInteger(bookNumber);
    for (int attempt = 1;; ++attempt) {
        try {
            // No row updated means there is no such book. That is raised at once, since waiting
            // would not help.
            if (lock.ExecSQL() == 0)
                throw EDatabaseError(QStringLiteral("The book ") + BookText(bookName, bookNumber) +
                                     QStringLiteral(" does not exist."));
            return;
        } catch (const EDBEngineError& e) {
            if (!IsConflict(e))
                throw;
            if (attempt >= Attempts)
                throw EDatabaseError(QStringLiteral("The book ") + BookText(bookName, bookNumber) +
                                     QStringLiteral(" is being changed at another workstation. Please try again."));
        }
        // The default pause grows from 25 ms to 200 ms at the eighth attempt and stays there,
        // about 7.1 seconds in all for forty attempts. A BeforeRetry handler replaces the pause,
        // so it must do any waiting itself.
        if (BeforeRetry)
            BeforeRetry(attempt);
        else
            QThread::msleep(unsigned(25 * std::min(attempt, 8)));
    }
}
