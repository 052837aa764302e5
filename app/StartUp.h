#pragma once
// The program's first steps, before any window: the embedded engine's lock folder, the owner-only
// settings file of the office's passwords and keys, the practice database on first run, and the
// application connection.
#include <QString>

class TDatabase;

// Gives `database` the application alias and opens it. Returns the connection string in use. Throws
// what the steps throw (each with a message for the person).
QString OpenApplicationDatabase(TDatabase& database);
