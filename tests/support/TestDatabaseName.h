#pragma once
// The name the tests' connection goes by: the program's own database name, under which the queries
// and data sets of the code under test find their connection through the session. Every test names
// the connection through this, never by a literal of its own.
#include <QString>

inline constexpr char kTestDatabaseName[] = "Ostrivo32Q";

inline QString TestDatabaseName() { return QString::fromLatin1(kTestDatabaseName); }
