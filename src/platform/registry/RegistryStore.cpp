/*
 * Keeps a case-blind tree of keys and values in QSettings files, one file per root. Resolve
 * matches a path part by part against the groups in the file, and OpenKey puts the spelling it
 * finds into current_, from which ValueKey builds a value's full name. Text reads go through
 * ReadText and writes through WriteValue, which ends in Sync, so a write has reached the file or
 * has thrown by the time it returns. Store makes the QSettings object on first need; a change of
 * root or a failed Sync drops it.
 */
#include "platform/registry/RegistryStore.h"

#include <QDir>
#include <QLocale>
#include <QSettings>

namespace {

QString g_storeFolder;

// A key with no values would vanish from the store; this value keeps a created key in place. It is
// never listed and may not be written by callers.
const QString kKeyMarker = QStringLiteral(".OstrivoKey");

QString RootFileName(TRegistryRoot root) {
    return root == TRegistryRoot::HKEY_LOCAL_MACHINE ? QStringLiteral("HKEY_LOCAL_MACHINE.conf")
                                                     : QStringLiteral("HKEY_CURRENT_USER.conf");
}

// Gives the stored spelling, or a null string that callers take as no match. Where two names
// differ only in case, the first in the list wins.
QString FindName(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

// QSettings splits names at "/": a value named "a/b" would land as "b" in a subkey "a".
void CheckName(const QString& name, const char* what) {
    if (name.contains(u'/'))
        throw ERegistryException(
            QStringLiteral("The registry %1 \"%2\" contains \"/\", which cannot be stored").arg(QString::fromLatin1(what), name));
}

}  // namespace

TRegistry::TRegistry(TRegistryRoot root) : root_(root) {}
TRegistry::~TRegistry() = default;

// An instance that has already made its QSettings object keeps its file; the new folder counts
// from the next time Store makes one.
void TRegistry::SetStoreFolder(const QString& folder) { g_storeFolder = folder; }

QString TRegistry::StoreFolder() {
    if (!g_storeFolder.isEmpty())
        return g_storeFolder;
    const QString fromEnv = qEnvironmentVariable("OSTRIVO_REGISTRY_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/ostrivo");
}

void TRegistry::SetRootKey(TRegistryRoot root) {
    if (root == root_)
        return;
    CloseKey();
    store_.reset();
    root_ = root;
}

// The reference lasts until store_ is reset, so do not hold it across SetRootKey or a Sync that
// may throw.
QSettings& TRegistry::Store() const {
    if (!store_)
        store_ = std::make_unique<QSettings>(StoreFolder() + u'/' + RootFileName(root_), QSettings::NativeFormat);
    return *store_;
}

QString TRegistry::GroupOf(const QStringList& path) const { return path.join(u'/'); }

// With {"Software", "App"} open, "Port" becomes "Software/App/Port"; at the root the name stands
// alone, without a leading separator.
QString TRegistry::ValueKey(const QString& storedName) const {
    const QString group = GroupOf(current_);
    return group.isEmpty() ? storedName : group + u'/' + storedName;
}

// Walks down from the start key one part at a time. On failure `stored` keeps the part of the path
// that exists and `missing` gets the rest: if only "Software" exists, "\software\New\Sub" leaves
// {"Software"} and {"New", "Sub"}. A path without parts succeeds at its starting key.
bool TRegistry::Resolve(const QString& key, QStringList& stored, QStringList* missing) const {
    const QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    for (const QString& part : parts)
        CheckName(part, "key");
    stored = key.startsWith(u'\\') ? QStringList() : current_;
    QSettings& s = Store();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // childGroups lists only the level below the current group, so each round enters the full
        // path found so far and must leave it again before the next.
        s.beginGroup(GroupOf(stored));
        const QString match = FindName(s.childGroups(), parts[i]);
        s.endGroup();
        if (match.isEmpty()) {
            if (missing)
                *missing = parts.mid(i);
            return false;
        }
        stored << match;
    }
    return true;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    Store().sync();  // see what other programs wrote since
    QStringList stored, missing;
    if (!Resolve(key, stored, &missing)) {
        if (!canCreate)
            return false;
        QSettings& s = Store();
        for (const QString& part : missing) {
            // Each new level gets its own marker, so a parent stays when its subkey is later
            // deleted.
            stored << part;
            s.setValue(GroupOf(stored) + u'/' + kKeyMarker, QString());
        }
        Sync();
    }
    // A missing key gets here only after Sync has succeeded, so a failed creation throws with the
    // open key unchanged.
    current_ = stored;
    return true;
}

void TRegistry::CloseKey() { current_.clear(); }

QString TRegistry::CurrentPath() const { return current_.join(u'\\'); }

// Finds the spelling already in the file, so that writing "port" over "Port" replaces that value
// and does not add a second. A new name is returned as given.
QString TRegistry::StoredValueName(const QString& name) const {
    CheckName(name, "value name");
    if (name.isEmpty())
        throw ERegistryException(QStringLiteral("A registry value needs a name"));
    QSettings& s = Store();
    s.beginGroup(GroupOf(current_));
    const QString match = FindName(s.childKeys(), name);
    s.endGroup();
    return match.isEmpty() ? name : match;
}

// Sets `found` to false for a missing value, the marker and binary data; a stored empty text
// counts as found.
QString TRegistry::ReadText(const QString& name, bool& found) const {
    const QString stored = StoredValueName(name);
    found = false;
    if (stored.compare(kKeyMarker, Qt::CaseInsensitive) == 0)
        return QString();
    const QVariant v = Store().value(ValueKey(stored));
    if (!v.isValid() || v.metaType().id() == QMetaType::QByteArray)
        return QString();
    found = true;
    return v.toString();
}

QString TRegistry::ReadString(const QString& name) const {
    bool found = false;
    return ReadText(name, found);
}

// Text that is no whole decimal number or does not fit an int, such as "12.5" or "2147483648",
// gives the default.
int TRegistry::ReadInteger(const QString& name, int defaultValue) const {
    bool found = false, ok = false;
    const int value = ReadText(name, found).toInt(&ok);
    return found && ok ? value : defaultValue;
}

// Any integer but 0 is true; the word "true" is no integer and gives the default.
bool TRegistry::ReadBool(const QString& name, bool defaultValue) const {
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

double TRegistry::ReadFloat(const QString& name, double defaultValue) const {
    bool found = false, ok = false;
    const double value = QLocale::c().toDouble(ReadText(name, found), &ok);
    return found && ok ? value : defaultValue;
}

// A missing value comes back as empty text, which is no valid date, so `found` needs no test.
QDate TRegistry::ReadDate(const QString& name, const QDate& defaultValue) const {
    bool found = false;
    const QDate d = QDate::fromString(ReadText(name, found), Qt::ISODate);
    return d.isValid() ? d : defaultValue;
}

QTime TRegistry::ReadTime(const QString& name, const QTime& defaultValue) const {
    bool found = false;
    const QTime t = QTime::fromString(ReadText(name, found), Qt::ISODateWithMs);
    return t.isValid() ? t : defaultValue;
}

QDateTime TRegistry::ReadDateTime(const QString& name, const QDateTime& defaultValue) const {
    bool found = false;
    QDateTime dt = QDateTime::fromString(ReadText(name, found), Qt::ISODateWithMs);
    if (!dt.isValid())
        return defaultValue;
    // Keeps the clock reading and only labels it as UTC; a conversion would shift the hours.
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

QByteArray TRegistry::ReadBinaryData(const QString& name) const {
    const QVariant v = Store().value(ValueKey(StoredValueName(name)));
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

void TRegistry::WriteValue(const QString& name, const QVariant& value) {
    const QString stored = StoredValueName(name);
    if (stored.compare(kKeyMarker, Qt::CaseInsensitive) == 0)
        throw ERegistryException(QStringLiteral("The registry value name \"%1\" is reserved").arg(name));
    Store().setValue(ValueKey(stored), value);
    Sync();
}

void TRegistry::WriteString(const QString& name, const QString& value) { WriteValue(name, value); }

void TRegistry::WriteInteger(const QString& name, int value) { WriteValue(name, QString::number(value)); }

void TRegistry::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteFloat(const QString& name, double value) {
    WriteValue(name, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

void TRegistry::WriteDate(const QString& name, const QDate& value) { WriteValue(name, value.toString(Qt::ISODate)); }

void TRegistry::WriteTime(const QString& name, const QTime& value) {
    WriteValue(name, value.toString(Qt::ISODateWithMs));
}

void TRegistry::WriteDateTime(const QString& name, const QDateTime& value) {
    // Naive: the clock reading as it stands, without a zone.
    WriteValue(name, value.date().toString(Qt::ISODate) + u'T' + value.time().toString(Qt::ISODateWithMs));
}

void TRegistry::WriteBinaryData(const QString& name, const QByteArray& value) { WriteValue(name, value); }

bool TRegistry::ValueExists(const QString& name) const {
    const QString stored = StoredValueName(name);
    return stored.compare(kKeyMarker, Qt::CaseInsensitive) != 0 && Store().contains(ValueKey(stored));
}

bool TRegistry::DeleteValue(const QString& name) {
    if (!ValueExists(name))
        return false;
    Store().remove(ValueKey(StoredValueName(name)));
    Sync();
    return true;
}

bool TRegistry::KeyExists(const QString& key) const {
    QStringList stored;
    return Resolve(key, stored, nullptr);
}

bool TRegistry::DeleteKey(const QString& key) {
    QStringList stored;
    // An empty path is the root itself, and QSettings takes a remove with an empty name as
    // removing everything.
    if (!Resolve(key, stored, nullptr) || stored.isEmpty())
        return false;
    Store().remove(GroupOf(stored));
    Sync();
    // Both lists hold stored spellings, so an exact comparison is enough. Deleting {A, B} closes
    // an open {A, B, C} but leaves an open {A}.
    if (current_.size() >= stored.size() && current_.mid(0, stored.size()) == stored)
        CloseKey();
    return true;
}

QStringList TRegistry::GetKeyNames() const {
    QSettings& s = Store();
    s.beginGroup(GroupOf(current_));
    const QStringList names = s.childGroups();
    s.endGroup();
    return names;
}

QStringList TRegistry::GetValueNames() const {
    QSettings& s = Store();
    s.beginGroup(GroupOf(current_));
    QStringList names = s.childKeys();
    s.endGroup();
    names.removeAll(kKeyMarker);
    return names;
}

void TRegistry::Sync() {
    QSettings& s = Store();
    const QString folder = StoreFolder();
    const bool folderReady = QDir().mkpath(folder);
    s.sync();
    if (!folderReady || s.status() != QSettings::NoError) {
        // The name is copied first, because the reset below destroys the object that s refers to.
        const QString file = s.fileName();
        const bool damaged = folderReady && s.status() == QSettings::FormatError;
        store_.reset();  // drop the unsaved change and the error state with it
        throw ERegistryException(damaged ? QStringLiteral("The registry file \"%1\" is damaged and was not changed").arg(file)
                                         : QStringLiteral("Could not write the registry file \"%1\"").arg(file));
    }
}
