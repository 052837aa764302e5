/*
 * Gives typed access to personal option values through one of two backends. Each Open function
 * sets exactly one of ini_ and registry_, and each read, write or delete tests ini_ first and
 * otherwise uses the registry. The registry object has one current key shared by all calls, so
 * OpenSection must move it to the right subkey before a value is touched.
 */
#include "framework/options/OptionPersonalStore.h"

#include "framework/options/tvnOptionsNoForm.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/settings/SecretSettings.h"

std::unique_ptr<TOptionPersonalStore> TOptionPersonalStore::OpenIniFile(const QString& fileName) {
    // Trimming serves only this test; the file name is used as given, blanks included.
    if (fileName.trimmed().isEmpty())
        throw EtvnOptionError(QStringLiteral("Illegal or missing ini filename \"%1\"").arg(fileName));
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<TOptionPersonalStore> store(new TOptionPersonalStore);
    store->ini_ = std::make_unique<TIniFile>(fileName);
    store->location_ = fileName;
    return store;
}

std::unique_ptr<TOptionPersonalStore> TOptionPersonalStore::OpenOwnerOnlyIniFile(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        throw EtvnOptionError(QStringLiteral("Illegal or missing ini filename \"%1\"").arg(fileName));
    try {
        // Must come before the file is opened, so that access is already restricted when the first
        // secret value is written.
        TSecretSettings::MakeOwnerOnlyFile(fileName);
    } catch (const ESecretSettingsError& e) {
        // Turned into the option error so that callers handle the same exception type as for a
        // blank file name; the text is kept.
        throw EtvnOptionError(e.Message());
    }
    return OpenIniFile(fileName);
}

std::unique_ptr<TOptionPersonalStore> TOptionPersonalStore::OpenRegistry(const QString& key) {
    std::unique_ptr<TOptionPersonalStore> store(new TOptionPersonalStore);
    try {
        store->registry_ = std::make_unique<TRegistry>(TRegistryRoot::HKEY_CURRENT_USER);
        // The true argument asks for the key to be created when it is missing. A blank key is
        // refused before the registry is asked.
        if (key.trimmed().isEmpty() || !store->registry_->OpenKey(u'\\' + key, true))
            throw EtvnOptionError(QString());
    } catch (const std::exception&) {
        // Replaces whatever standard exception arose above, so the caller sees one message naming
        // the key.
        throw EtvnOptionError(QStringLiteral("Illegal registry key \"%1\"").arg(key));
    }
    // Set only after the key has opened; OpenSection builds each subkey path from it.
    store->location_ = key;
    return store;
}

// Defined here because the header only forward-declares TIniFile and TRegistry, and unique_ptr
// needs the complete types to delete them.
TOptionPersonalStore::~TOptionPersonalStore() = default;

// For registry stores only, since registry_ is null in an INI store. Although const, it moves the
// registry's current key. The path is spelled out in full each time: location "Software\App" and
// section "Print" give "\Software\App\Print".
bool TOptionPersonalStore::OpenSection(const QString& section, bool create) const {
    bool opened = registry_->OpenKey(u'\\' + location_ + u'\\' + section, create);
    // With create, failure throws instead of returning false, which is why the write methods
    // ignore the result.
    if (create && !opened)
        throw ERegistryException(QStringLiteral("Illegal registry key \"%1\\%2\"").arg(location_, section));
    return opened;
}

QString TOptionPersonalStore::ReadString(const QString& section, const QString& name, const QString& defaultValue) const {
    if (ini_)
        return ini_->ReadString(section, name, defaultValue);
    // This registry read takes no default, so the value's existence is tested first. Reads open
    // the section without creating it, so looking up a value leaves no empty subkey behind.
    if (!OpenSection(section, false) || !registry_->ValueExists(name))
        return defaultValue;
    return registry_->ReadString(name);
}

int TOptionPersonalStore::ReadInteger(const QString& section, const QString& name, int defaultValue) const {
    if (ini_)
        return ini_->ReadInteger(section, name, defaultValue);
    // A missing subkey gives the default here; for a missing value the default is passed on to the
    // registry read.
    if (!OpenSection(section, false))
        return defaultValue;
    return registry_->ReadInteger(name, defaultValue);
}

double TOptionPersonalStore::ReadFloat(const QString& section, const QString& name, double defaultValue) const {
    if (ini_)
        return ini_->ReadFloat(section, name, defaultValue);
    if (!OpenSection(section, false))
        return defaultValue;
    return registry_->ReadFloat(name, defaultValue);
}

bool TOptionPersonalStore::ReadBool(const QString& section, const QString& name, bool defaultValue) const {
    if (ini_)
        return ini_->ReadBool(section, name, defaultValue);
    if (!OpenSection(section, false))
        return defaultValue;
    return registry_->ReadBool(name, defaultValue);
}

QDate TOptionPersonalStore::ReadDate(const QString& section, const QString& name, const QDate& defaultValue) const {
    if (ini_)
        return ini_->ReadDate(section, name, defaultValue);
    if (!OpenSection(section, false))
        return defaultValue;
    return registry_->ReadDate(name, defaultValue);
}

QTime TOptionPersonalStore::ReadTime(const QString& section, const QString& name, const QTime& defaultValue) const {
    if (ini_)
        return ini_->ReadTime(section, name, defaultValue);
    if (!OpenSection(section, false))
        return defaultValue;
    return registry_->ReadTime(name, defaultValue);
}

QDateTime TOptionPersonalStore::ReadDateTime(const QString& section, const QString& name,
                                             const QDateTime& defaultValue) const {
    if (ini_)
        return ini_->ReadDateTime(section, name, defaultValue);
    if (!OpenSection(section, false))
        return defaultValue;
    return registry_->ReadDateTime(name, defaultValue);
}

void TOptionPersonalStore::WriteString(const QString& section, const QString& name, const QString& value) {
    if (ini_)
        return ini_->WriteString(section, name, value);
    // Creates the group's subkey on the first write to it; if that fails, the exception leaves
    // before anything is written under the wrong key.
    OpenSection(section, true);
    registry_->WriteString(name, value);
}

void TOptionPersonalStore::WriteInteger(const QString& section, const QString& name, int value) {
    if (ini_)
        return ini_->WriteInteger(section, name, value);
    OpenSection(section, true);
    registry_->WriteInteger(name, value);
}

void TOptionPersonalStore::WriteFloat(const QString& section, const QString& name, double value) {
    if (ini_)
        return ini_->WriteFloat(section, name, value);
    OpenSection(section, true);
    registry_->WriteFloat(name, value);
}

void TOptionPersonalStore::WriteBool(const QString& section, const QString& name, bool value) {
    if (ini_)
        return ini_->WriteBool(section, name, value);
    OpenSection(section, true);
    registry_->WriteBool(name, value);
}

void TOptionPersonalStore::WriteDate(const QString& section, const QString& name, const QDate& value) {
    if (ini_)
        return ini_->WriteDate(section, name, value);
    OpenSection(section, true);
    registry_->WriteDate(name, value);
}

void TOptionPersonalStore::WriteTime(const QString& section, const QString& name, const QTime& value) {
    if (ini_)
        return ini_->WriteTime(section, name, value);
    OpenSection(section, true);
    registry_->WriteTime(name, value);
}

void TOptionPersonalStore::WriteDateTime(const QString& section, const QString& name, const QDateTime& value) {
    if (ini_)
        return ini_->WriteDateTime(section, name, value);
    OpenSection(section, true);
    registry_->WriteDateTime(name, value);
}

void TOptionPersonalStore::DeleteKey(const QString& section, const QString& name) {
    if (ini_)
        return ini_->DeleteKey(section, name);
    // A missing subkey means there is nothing to delete, so it is not created. In the registry,
    // name is a value inside the subkey, hence DeleteValue.
    if (OpenSection(section, false))
        registry_->DeleteValue(name);
}
