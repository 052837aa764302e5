#pragma once
// What the set-up screens of job classes, contracts and pay rates share: the program's database, the
// code-table rights of the logged-in user, the refresh of the shared job-class list, and the one way
// a button's work ends in a message instead of reaching the event loop.
#include "entry/EntryExport.h"

#include <QDate>
#include <QString>

class TDatabase;

namespace setup_screens {

OSTRIVO_ENTRY_EXPORT TDatabase& Database();
OSTRIVO_ENTRY_EXPORT QString UserName();
// Full rights on the code tables: level 2, or the database administrator.
OSTRIVO_ENTRY_EXPORT bool HasFullCodeRights();
// Reads the shared job-class lookup again when it is open.
OSTRIVO_ENTRY_EXPORT void RefreshSharedJobClasses();
OSTRIVO_ENTRY_EXPORT void LogDebug(const QString& line);
// A date typed in a grid cell: the short date format, else yyyy-mm-dd; invalid for anything else.
OSTRIVO_ENTRY_EXPORT QDate ParseEnteredDate(const QString& text);

}  // namespace setup_screens
