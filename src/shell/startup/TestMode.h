#pragma once
// The version check's test-mode flag, read once at start: section "Environment", key "TestMode" of the
// data settings file (the program's path with "_data.ini"), true for "True", "T", "Yes", "Y", "1" or
// "-1" in any letter case.
#include <QString>

bool ReadTestModeSetting(const QString& dataIniPath);
// The flag of the running program (read on first use).
bool IsTestMode();
