#pragma once
// Where the shared database and the installation's main directory are, read from the connection's
// settings: the database path and server of a connection string, the share the installation was
// copied from, and the main directory on the server's share.
#include "shell/ShellExport.h"

#include <QString>

// The connection string after its first ":" (all of it without one).
OSTRIVO_SHELL_EXPORT QString DatabasePathOf(const QString& connectionString);
// The connection string up to its first ":" or "/" (all of it without either).
OSTRIVO_SHELL_EXPORT QString ServerOf(const QString& connectionString);
// The share the installation came from: the last folder name above the "SourcePath" of section Main
// in "VerCheck.ini" in the program's folder; "OstrivoExp" when it has none.
OSTRIVO_SHELL_EXPORT QString OstrivoShareIn(const QString& programFolder);
// "\\" + server + "\" + share + "\" for the alias's connection string in the data settings file; for a
// database file without a server (the embedded engine) the file's folder with a trailing "/"; empty
// when the alias names no connection.
OSTRIVO_SHELL_EXPORT QString MainDirFromConnectionString(const QString& dataIniPath, const QString& alias, const QString& share);
// The same for a connection string itself.
OSTRIVO_SHELL_EXPORT QString MainDirOfConnection(const QString& connection, const QString& share);
// A copy of the program whose file name begins with "TEST_" works on the "TEST_" alias of the same
// name (an alias that already holds "TEST_" stays as it is).
OSTRIVO_SHELL_EXPORT QString TestProgramAlias(const QString& programFileName, const QString& alias);
