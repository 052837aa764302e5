#pragma once
// The database administrator's (SYSDBA) password as the program supplies it: the server's factory
// password, or one derived from the office's local number, or the one last used, which the utilities
// settings file keeps enciphered.
//
// The utilities settings file ("OstrivoUtils_.ini") lies beside the owner-only secrets file and is
// itself owner-only. The factory password and the character table of the derivation are settings of
// the secrets file, never part of the program.
#include "shell/ShellExport.h"

#include <QString>

// The folder and name of the utilities settings file.
OSTRIVO_SHELL_EXPORT QString UtilitiesIniFolder();
OSTRIVO_SHELL_EXPORT QString UtilitiesIniFileName();

// Section "Custom", key "Data" of the file `fileName` (its path dropped) in `folder`, deciphered with
// the application key; empty when the file or the key is missing.
OSTRIVO_SHELL_EXPORT void ReadProtectedIniValue(const QString& folder, const QString& fileName, QString& value);
// Writes the value enciphered (an empty value as the empty text), keeping the file owner-only.
OSTRIVO_SHELL_EXPORT void WriteProtectedIniValue(const QString& value, const QString& folder, const QString& fileName);

// With `fromIni` the remembered value wins when there is one; otherwise, for the number 0, the
// server's factory password, and for any other number an 8-character lower-case password derived from
// the number and the secret character table.
OSTRIVO_SHELL_EXPORT void GetSysdbaPassword(int number, bool fromIni, QString& password);
