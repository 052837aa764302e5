#pragma once
// The registry: a tree of keys holding named values, addressed by paths such as
// "Software\TVN\Ostrivo\Ostrivo\SavedUserName". Key and value names are compared without regard to
// case, and a key keeps the spelling it was created with.
//
// Each root is one QSettings file in its native format (on Linux an INI-style file): by default
// $XDG_CONFIG_HOME/ostrivo/ (else ~/.config/ostrivo/) holds "HKEY_CURRENT_USER.conf" and
// "HKEY_LOCAL_MACHINE.conf". The local-machine root is therefore per user on this system. The folder is
// taken from SetStoreFolder when set, else from the environment variable OSTRIVO_REGISTRY_DIR (tests
// point either at a temporary folder).
//
// Values are kept as text, so that the file stays readable: strings as they are, integers in decimal,
// Booleans as the integers 1 and 0, floats in the shortest exact decimal form, dates and times in ISO
// form; binary data as bytes. Reading a missing value, or one that does not read as the type asked for,
// gives the default (a missing string reads as the empty text).
//
// A key, value name or path part may not contain "/" (the store's own separator); such names raise
// ERegistryException, as does a write that does not reach the disk.
#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <stdexcept>

class QSettings;

class OSTRIVO_PLATFORM_EXPORT ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum class TRegistryRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

class OSTRIVO_PLATFORM_EXPORT TRegistry {
public:
    explicit TRegistry(TRegistryRoot root = TRegistryRoot::HKEY_CURRENT_USER);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Where the root files live; an empty folder goes back to the environment or the default.
    static void SetStoreFolder(const QString& folder);
    static QString StoreFolder();

    TRegistryRoot RootKey() const { return root_; }
    // Changing the root closes the open key.
    void SetRootKey(TRegistryRoot root);

    // Opens the key. A path starting with "\" or given while no key is open starts at the root;
    // otherwise it is below the open key. Empty parts ("a\\b", a trailing "\") are ignored. A missing
    // key is created, with its missing parents, when `canCreate`; otherwise false is returned and the
    // open key stays as it was.
    bool OpenKey(const QString& key, bool canCreate);
    // Like OpenKey without creating.
    bool OpenKeyReadOnly(const QString& key) { return OpenKey(key, false); }
    void CloseKey();
    // The open key's path as stored ("Software\TVN\Ostrivo"), empty at the root.
    QString CurrentPath() const;

    // Values of the open key (or the root when none is open).
    QString ReadString(const QString& name) const;
    int ReadInteger(const QString& name, int defaultValue = 0) const;
    bool ReadBool(const QString& name, bool defaultValue = false) const;
    double ReadFloat(const QString& name, double defaultValue = 0.0) const;
    QDate ReadDate(const QString& name, const QDate& defaultValue = {}) const;
    QTime ReadTime(const QString& name, const QTime& defaultValue = {}) const;
    // Naive date-time (Qt::UTC, never converted).
    QDateTime ReadDateTime(const QString& name, const QDateTime& defaultValue = {}) const;
    QByteArray ReadBinaryData(const QString& name) const;

    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    void WriteFloat(const QString& name, double value);
    void WriteDate(const QString& name, const QDate& value);
    void WriteTime(const QString& name, const QTime& value);
    void WriteDateTime(const QString& name, const QDateTime& value);
    void WriteBinaryData(const QString& name, const QByteArray& value);

    bool ValueExists(const QString& name) const;
    // True when the value existed and was removed.
    bool DeleteValue(const QString& name);
    // Key paths are read as OpenKey reads them.
    bool KeyExists(const QString& key) const;
    // Removes the key with its values and subkeys; true when it existed. Deleting the open key, or a
    // key above it, closes it.
    bool DeleteKey(const QString& key);
    bool HasSubKeys() const { return !GetKeyNames().isEmpty(); }
    // Names of the open key's subkeys and values, as stored.
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

private:
    QSettings& Store() const;
    // The stored path of `key` (relative to the open key unless absolute), or nothing when missing.
    bool Resolve(const QString& key, QStringList& stored, QStringList* missing) const;
    QString StoredValueName(const QString& name) const;
    QString GroupOf(const QStringList& path) const;
    QString ValueKey(const QString& storedName) const;
    QString ReadText(const QString& name, bool& found) const;
    void WriteValue(const QString& name, const QVariant& value);
    void Sync();

    TRegistryRoot root_;
    QStringList current_;
    mutable std::unique_ptr<QSettings> store_;
};
