#pragma once
// The program's built-in passwords, pass phrases and salts. They are never part of the program: they
// live in an INI file that only its owner may read, section "Secrets", one "name=value" line each
// (the value as it stands after "=", without surrounding blanks). The file is the one named by the
// environment variable OSTRIVO_SECRETS_FILE, else $XDG_CONFIG_HOME/ostrivo/secrets.ini (XDG_CONFIG_HOME
// defaulting to ~/.config).
//
// Values are never logged or put into messages; errors name the setting and the file only.
#include <QString>
#include <stdexcept>

class ESecretSettingsError : public std::runtime_error {
public:
    explicit ESecretSettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class TSecretSettings {
public:
    static QString FilePath();
    // The value of `name`. Raises ESecretSettingsError when the file is missing or unreadable, when
    // its group or others may read it, or when it lacks the setting.
    static QString Value(const QString& name);
    // When the secrets file is missing: creates its folders (mode 0700) and copies `fromDefaultsFile`
    // into it with mode 0600. Returns true when it copied, false when the file was there already.
    // Raises ESecretSettingsError when the defaults cannot be read or the copy cannot be written.
    static bool Install(const QString& fromDefaultsFile);

    // The folder of the secrets file, where other owner-only files of the program live too.
    static QString Folder();
    // Makes `path` a file that only its owner may read and write: its missing folders are created
    // owner-only, a missing file is created empty with mode 0600, and an existing one is set to 0600.
    // Raises ESecretSettingsError when that cannot be done, or when the path is not a regular file.
    static void MakeOwnerOnlyFile(const QString& path);
};
