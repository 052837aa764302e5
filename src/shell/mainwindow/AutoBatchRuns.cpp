/*
 * Keeps one table of batch runs by process code, which installing, removing and finding all share;
 * a second install under a code replaces the first.
 */
#include "shell/mainwindow/AutoBatchRuns.h"

#include "shell/mainwindow/NotInThisBuild.h"

#include <map>

namespace {

std::map<QChar, TAutoBatchRun>& Runs() {
    static std::map<QChar, TAutoBatchRun> runs;
    return runs;
}

}  // namespace

void InstallAutoBatchRun(QChar processCode, TAutoBatchRun run) { Runs()[processCode] = std::move(run); }

void RemoveAutoBatchRun(QChar processCode) { Runs().erase(processCode); }

// The pointer stays valid while other codes are installed or removed, since map entries do not
// move.
const TAutoBatchRun* FindAutoBatchRun(QChar processCode) {
    const auto found = Runs().find(processCode);
    return found == Runs().end() ? nullptr : &found->second;
}

const TAutoBatchRun& RequireAutoBatchRun(QChar processCode, const QString& kindName) {
    if (const TAutoBatchRun* run = FindAutoBatchRun(processCode))
        return *run;
    throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The run of \"") + kindName + QStringLiteral("\"")));
}
