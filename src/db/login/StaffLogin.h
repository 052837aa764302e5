#pragma once
// The program's own check of a staff login, run before the application connection opens: the user
// name is looked up in STAFF and the typed password checked against the row's stored digest (a row
// still in the older enciphered form is read too, and given a digest at that login). Offices that check passwords against their Windows domain
// switch on the option "USE_NT_AUTHENTICATION"; that check does not exist on this system.
//
// Both routines read on the login's check connection, which the session knows as `databaseName`
// ("DUMMY").
#include "db/DbExport.h"

#include <QString>

struct OSTRIVO_DB_EXPORT TStaffLoginResult {
    bool AllowLogin = false;
    QString StatusMessage;
    // The default staff user logged in with its initial password and must choose a new one.
    bool DefaultUserWithInitialPassword = false;
    // The password is the one the administrator set for the user, who must choose a new one now.
    bool AdministratorSetPassword = false;
};

// "USER_NAME" and its password typed in the login dialog. A database error of the staff lookup is
// raised (the login dialog shows it); every wrong name or password is a refusal.
OSTRIVO_DB_EXPORT TStaffLoginResult StaffCustomLogin(const QString& databaseName, const QString& userName, const QString& password,
                                   bool autoLogin);

// Whether an administrator option (OPTION_VALUE, code compared in upper case) is on: its row exists,
// its value is "True" in any case, and the login is not automatic. Any error reads as off.
OSTRIVO_DB_EXPORT bool PreLoginOptionIsOn(const QString& databaseName, const QString& optionCode, bool autoLogin);

// Reads an option before the login on the connection `databaseName`: the row of `table` whose
// upper-cased `codeColumn` equals `optionCode` (a parameter, whatever it holds). True when a row
// exists; `value` is then its trimmed `valueColumn`. The table and column names are the program's own
// plain identifiers. Any error (a missing table among them) reads as "no row".
OSTRIVO_DB_EXPORT bool ReadPreLoginOption(const QString& databaseName, const QString& table, const QString& codeColumn,
                        const QString& valueColumn, const QString& optionCode, QString& value);

// The login name of the default staff user that a new database comes with: the installation's setting
// "DefaultStaffUserName" of the owner-only settings file, which the shell reads too. Raises
// ESecretSettingsError when the settings file cannot be read.
OSTRIVO_DB_EXPORT QString DefaultStaffUserName();
