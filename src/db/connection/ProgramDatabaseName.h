#pragma once
// The name of the program's one application connection: the session finds the connection under it,
// and every query and data set of the program that works on the shared database names it.
#include <QString>

inline QString ProgramDatabaseName() { return QStringLiteral("Ostrivo32Q"); }
