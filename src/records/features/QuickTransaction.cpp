/*
 * Holds one opener for the whole program and hands out a substitute that throws ENotInThisBuild
 * while none is set.
 */
#include "records/features/QuickTransaction.h"

#include "shell/mainwindow/NotInThisBuild.h"

namespace {

TQuickTransactionOpener& Installed() {
    static TQuickTransactionOpener opener;
    return opener;
}

const TQuickTransactionOpener& NotInThisBuild() {
    static const TQuickTransactionOpener opener = [](int) {
        throw ENotInThisBuild(ScreenNotInThisBuildText(QStringLiteral("Payments"), QStringLiteral("TDuesActivityForm")));
    };
    return opener;
}

}  // namespace

void SetQuickTransactionOpener(TQuickTransactionOpener opener) { Installed() = std::move(opener); }

// An empty opener counts as none, so installing one brings the throwing substitute back.
const TQuickTransactionOpener& QuickTransactionOpener() { return Installed() ? Installed() : NotInThisBuild(); }
