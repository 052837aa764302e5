#pragma once
// The version check's test-mode flag, read once at start: section "Environment", key "TestMode" of the
// data settings file (the program's path with "_data.ini"), true for "True", "T", "Yes", "Y", "1" or
// "-1" in any letter case.
#include "shell/ShellExport.h"

#include <QString>

OSTRIVO_SHELL_EXPORT bool ReadTestModeSetting(const QString& dataIniPath);
// The flag of the running program (read on first use).
OSTRIVO_SHELL_EXPORT bool IsTestMode();
