#pragma once
// The communications service lives in the communications library, above this one: that library
// installs how the main window starts it, handing over the main window's debug log for the service's
// debug lines.
#include "shell/ShellExport.h"

#include <functional>

class TDebugFileLog;

OSTRIVO_SHELL_EXPORT void InstallCommunicationsStart(std::function<void(TDebugFileLog* debugLog)> start);
OSTRIVO_SHELL_EXPORT const std::function<void(TDebugFileLog* debugLog)>& CommunicationsStart();
