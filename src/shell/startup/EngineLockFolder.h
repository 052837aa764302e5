#pragma once
// The embedded engine's lock folder. The engine's default (/tmp/firebird) belongs to the `firebird`
// group, so an ordinary user outside it could not open even a database of their own. Unless the
// engine's own setting (the environment variable FIREBIRD_LOCK) names a folder, the program gives the
// engine a folder of this user. Two programs that open one database file with the embedded engine
// must share the lock folder: the office database is reached through its server, and the practice
// database is this user's own.
#include "shell/ShellExport.h"

#include <QString>

// Sets FIREBIRD_LOCK for this process (and the programs it starts) before the engine first runs, and
// makes the folder (mode 0700) when it is missing. Returns the folder in use. Throws std::runtime_error
// when the folder cannot be made.
OSTRIVO_SHELL_EXPORT QString UseOwnEngineLockFolder();
