/*
 * Scans a process status text for its tracer entry, and applies that scan to the running process.
 */
#include "shell/startup/DebuggerCheck.h"

#include <QFile>

bool TracerAttached(const QByteArray& processStatus) {
    for (const QByteArray& line : processStatus.split('\n')) {
        if (!line.startsWith("TracerPid:"))
            continue;
        bool ok = false;
        // sizeof also counts the terminating null, hence the minus 1: "TracerPid: 42" leaves "
        // 42".
        const long long tracer = line.mid(int(sizeof("TracerPid:")) - 1).trimmed().toLongLong(&ok);
        return ok && tracer != 0;
    }
    return false;
}

bool IsRunningUnderDebugger() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    return TracerAttached(status.readAll());
}
