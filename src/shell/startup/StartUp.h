#pragma once
// The program's first steps, before any window: the embedded engine's lock folder, the owner-only
// settings file of the office's passwords and keys, and the practice database on first run.
#include "shell/ShellExport.h"

#include <QString>

class TDatabase;

// Takes those steps; `defaultsFile` is the shipped settings file the owner-only copy is made from.
// Returns the application alias's connection string. Throws what the steps throw (each with a
// message for the person).
OSTRIVO_SHELL_EXPORT QString PrepareProgramFiles(const QString& defaultsFile);

// The first steps, then `database` opened through the application alias (for the start-up probe and
// the tools that need the program's database without its login). Returns the connection string.
OSTRIVO_SHELL_EXPORT QString OpenApplicationDatabase(TDatabase& database, const QString& defaultsFile);
