#pragma once
// The lock that makes a registration's place on a book safe when two workstations register on the
// same book at once: the book's BOOK row is locked in the registering transaction before its highest
// position is read, so a second workstation waits until the first one's registration is committed and
// then reads past it. A lock held by another workstation is tried again for a while before the
// registration is refused.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>

class TDatabase;
class EDBEngineError;

class OSTRIVO_SHELL_EXPORT TBookLock {
public:
    explicit TBookLock(TDatabase& database);

    // Locks the book's row in the connection's open transaction. Raises EDatabaseError naming the book
    // when it has no BOOK row, or when another workstation holds it for longer than the attempts last.
    void Lock(const QString& bookName, int bookNumber);

    // How often a lock held elsewhere is tried again, and what happens before each new try (by default
    // a short pause growing with the attempt).
    int Attempts = 40;
    std::function<void(int attempt)> BeforeRetry;

    // A lock conflict, deadlock or update conflict: another transaction holds the row.
    static bool IsConflict(const EDBEngineError& error);

private:
    TDatabase& database_;
};
