#pragma once
// The one-time conversion of the web portal's passwords (table WEB_USER) to their hashed form, with
// the portal's and the program's options saying that passwords are hashed.
//
// OVERRIDE_FLAGS of a web user: bit 2 (4) change the password at the next login, bit 15 (0x8000) the
// password is case-sensitive, bit 16 (0x10000) the password is stored hashed.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>

class TDatabase;

constexpr int wfChangePassword = 0x4;
constexpr int wfCaseSensitive = 0x8000;
constexpr int wfHashed = 0x10000;

// Told after each user: the name, whether the row changed, a flag that stops the run after this user
// when set, and "Password updated" or "Password not updated".
using TWebPasswordProgress =
    std::function<void(const QString& userName, bool changed, bool& cancel, const QString& message)>;

// Converts one user, in a transaction of its own that commits only when the row changed. A user whose
// password is already hashed (also by another workstation meanwhile) is left alone.
OSTRIVO_SHELL_EXPORT bool MigratePassword(TDatabase& database, const QString& userName, bool& cancel, const TWebPasswordProgress& progress,
                     bool forceChange);

// Writes the options ("WebPasswordHashed" True, "WebPasswordCaseSensitive" by `caseSensitive`) in the
// portal's OPTIONS and the program's OPTION_VALUE, then converts every user not yet hashed, in name
// order, until the progress callback cancels. Without such users raises "There are no passwords to
// be migrated" unless `quietWhenNone`. A failure with one user rolls back that user and ends the run
// with the error; users converted before stay converted.
OSTRIVO_SHELL_EXPORT void MigrateWebPasswords(TDatabase& database, bool forceChange, bool quietWhenNone, const TWebPasswordProgress& progress,
                         bool caseSensitive);

// The number of web users whose password is not yet hashed.
OSTRIVO_SHELL_EXPORT int CountUnmigratedWebUsers(TDatabase& database);
