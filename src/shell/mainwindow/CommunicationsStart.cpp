/*
 * Holds one process-wide start function, empty until a library installs it, so callers test it
 * before calling.
 */
#include "shell/mainwindow/CommunicationsStart.h"

namespace {
std::function<void(TDebugFileLog*)>& Start() {
    static std::function<void(TDebugFileLog*)> start;
    return start;
}
}  // namespace

void InstallCommunicationsStart(std::function<void(TDebugFileLog* debugLog)> start) { Start() = std::move(start); }

const std::function<void(TDebugFileLog* debugLog)>& CommunicationsStart() { return Start(); }
