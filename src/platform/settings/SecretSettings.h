#pragma once
// The program's built-in passwords, pass phrases and salts. They are never part of the program: they
// live in an INI file that only its owner may read and write, section "Secrets", one "name=value" line
// each (the value as it stands after "=", without surrounding blanks). The file is the one named by the
// environment variable OSTRIVO_SECRETS_FILE, else $XDG_CONFIG_HOME/ostrivo/secrets.ini (XDG_CONFIG_HOME
// defaulting to ~/.config).
//
// The file is made from the shipped defaults file the first time the program runs. A default written
// as "{random}" is key material: each installation gets its own, made at random then, so that no two
// offices share a key. Every other default (the passwords that must match a server's accounts) is
// copied as it stands. Workstations of one office share the office's file.
//
// Values are never logged or put into messages; errors name the setting and the file only.
#include "platform/PlatformExport.h"

#include <QString>
#include <stdexcept>

class OSTRIVO_PLATFORM_EXPORT ESecretSettingsError : public std::runtime_error {
public:
    explicit ESecretSettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_PLATFORM_EXPORT TSecretSettings {
public:
    static QString FilePath();
    // The value of `name`. Raises ESecretSettingsError when the file is missing or unreadable, when
    // its mode is anything but owner read and write (0600) or owner read only (0400), or when it lacks
    // the setting.
    static QString Value(const QString& name);
    // When the secrets file is missing: creates its folders (mode 0700) and writes the defaults of
    // `fromDefaultsFile` into it with mode 0600, each "{random}" replaced by fresh random key material.
    // Returns true when it wrote, false when the file was there already; a file that is there gets the
    // settings the defaults have and it lacks, its own values untouched. Either way the defaults file
    // is remembered for FactoryValue. Raises ESecretSettingsError when the defaults cannot be read or
    // the file cannot be written.
    static bool Install(const QString& fromDefaultsFile);
    // Replaces (or adds) a setting. The file is rewritten whole under a new name and then renamed over
    // the old one, so a failure leaves the old file as it was; it stays owner-only. Raises
    // ESecretSettingsError for a value that could not be read back as it is (a line break, blanks
    // around it) and when the file cannot be read or written.
    static void SetValue(const QString& name, const QString& value);
    // The shipped default of a setting that Install copies as it stands; empty when no defaults file
    // was installed from, or it lacks the setting or makes it at random.
    static QString FactoryValue(const QString& name);
    // True when the setting still holds its shipped default.
    static bool IsFactoryValue(const QString& name);

    // The marker of key material in the defaults file, and the characters made for it.
    static constexpr const char* RandomMarker = "{random}";
    static constexpr int RandomLength = 32;

private:
    static void AddMissingSettings(const QString& fromDefaultsFile, const QString& target);

public:

    // The folder of the secrets file, where other owner-only files of the program live too.
    static QString Folder();
    // Makes `path` a file that only its owner may read and write: its missing folders are created
    // owner-only, a missing file is created empty with mode 0600, and an existing one is set to 0600.
    // Raises ESecretSettingsError when that cannot be done, or when the path is not a regular file.
    static void MakeOwnerOnlyFile(const QString& path);
};
