#pragma once
// New table keys from the Firebird generator named after the key column
// ("TRANSACTION_TABLE_ID", "CHARGE_TABLE_ID", ...). A generator moves outside transactions: a key
// drawn is never drawn again, by this or any other workstation, even when the row is rolled back.
#include "shell/ShellExport.h"

#include <QString>

class TDatabase;

// The generator's value after adding `increment` (0 reads its current value without moving it).
// Raises EDatabaseError for a name that is not a plain identifier and the database's error for a
// generator that does not exist.
OSTRIVO_SHELL_EXPORT int GenerateNextTableID(TDatabase& database, const QString& generatorName, int increment);
