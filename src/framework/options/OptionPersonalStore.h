#pragma once
// The store of an option container's personal values for one load or one write: an INI file (section
// = the option's group) or a registry key (subkey = the group), with typed reads and writes in the
// store's own encoding. Opening fails with the container's messages.
#include "framework/FrameworkExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

class TIniFile;
class TRegistry;

class OSTRIVO_FRAMEWORK_EXPORT TOptionPersonalStore {
public:
    // "Illegal or missing ini filename "..."" for an empty file name.
    static std::unique_ptr<TOptionPersonalStore> OpenIniFile(const QString& fileName);
    // An INI file that only its owner may read (made so, with owner-only folders, when opened); the
    // store of secret values. Raises EtvnOptionError when it cannot be made owner-only.
    static std::unique_ptr<TOptionPersonalStore> OpenOwnerOnlyIniFile(const QString& fileName);
    // "Illegal registry key "..."" when the key cannot be opened or created below the current user.
    static std::unique_ptr<TOptionPersonalStore> OpenRegistry(const QString& key);
    ~TOptionPersonalStore();

    QString ReadString(const QString& section, const QString& name, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    double ReadFloat(const QString& section, const QString& name, double defaultValue) const;
    bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;
    QDate ReadDate(const QString& section, const QString& name, const QDate& defaultValue) const;
    QTime ReadTime(const QString& section, const QString& name, const QTime& defaultValue) const;
    QDateTime ReadDateTime(const QString& section, const QString& name, const QDateTime& defaultValue) const;

    void WriteString(const QString& section, const QString& name, const QString& value);
    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteFloat(const QString& section, const QString& name, double value);
    void WriteBool(const QString& section, const QString& name, bool value);
    void WriteDate(const QString& section, const QString& name, const QDate& value);
    void WriteTime(const QString& section, const QString& name, const QTime& value);
    void WriteDateTime(const QString& section, const QString& name, const QDateTime& value);
    void DeleteKey(const QString& section, const QString& name);

    bool IsRegistry() const { return registry_ != nullptr; }
    const QString& Location() const { return location_; }

private:
    TOptionPersonalStore() = default;
    // Opens the group's subkey of the registry key; false when it is missing and not created.
    bool OpenSection(const QString& section, bool create) const;

    std::unique_ptr<TIniFile> ini_;
    std::unique_ptr<TRegistry> registry_;
    QString location_;
};
