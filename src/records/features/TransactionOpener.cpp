/*
 * Keeps one opener for the whole program and hands out a reference to it; while that one is empty,
 * a second opener that throws ENotInThisBuild takes its place, so callers can invoke the result
 * untested.
 */
#include "records/features/TransactionOpener.h"

#include "shell/mainwindow/NotInThisBuild.h"

namespace {

TTransactionOpener& Installed() {
    static TTransactionOpener opener;
    return opener;
}

const TTransactionOpener& NotInThisBuild() {
    static const TTransactionOpener opener = [](int, int, bool) {
        throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("Payments"), QStringLiteral("TDuesActivityForm")));
    };
    return opener;
}

}  // namespace

void SetTransactionOpener(TTransactionOpener opener) { Installed() = std::move(opener); }

const TTransactionOpener& TransactionOpener() { return Installed() ? Installed() : NotInThisBuild(); }
