#pragma once
// The Firebird client library as a whole. Its embedded engine keeps threads, caches and memory of its
// own until it is told to stop; a program shuts it down once, at exit, after its last connection
// closed, so that the engine ends cleanly and leak checks see only the program's own memory.
#include "db/DbExport.h"

// Shuts the client library and its engine down (closing any attachment still open). Nothing of the
// db layer may be used afterwards. Safe to call more than once.
OSTRIVO_DB_EXPORT void ShutdownDatabaseClient() noexcept;

// Calls ShutdownDatabaseClient when it goes out of scope: declared first in main, it runs after
// every connection of main's scope has closed, on every way out.
class OSTRIVO_DB_EXPORT TDatabaseClientShutdown {
public:
    TDatabaseClientShutdown() = default;
    ~TDatabaseClientShutdown() { ShutdownDatabaseClient(); }
    TDatabaseClientShutdown(const TDatabaseClientShutdown&) = delete;
    TDatabaseClientShutdown& operator=(const TDatabaseClientShutdown&) = delete;
};
