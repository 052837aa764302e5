#pragma once
// Whether the program runs under a debugger: the operating system names the process that traces it
// ("TracerPid" of /proc/self/status, 0 when none). The version check asks the maker's support root of
// its service for a run under a debugger.
#include "shell/ShellExport.h"

#include <QByteArray>

// The tracer entry of a process status text: true when it names a tracing process (not 0). A text
// without the entry, or with one that cannot be read, counts as not traced.
OSTRIVO_SHELL_EXPORT bool TracerAttached(const QByteArray& processStatus);
// The running process (read at each call: a debugger may attach later).
OSTRIVO_SHELL_EXPORT bool IsRunningUnderDebugger();
