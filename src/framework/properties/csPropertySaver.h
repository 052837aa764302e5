#pragma once
// Property savers: a non-visual component on a form (or data module) with a list of entries, each
// naming a property, that writes those properties of its owner and of every named component below
// the owner to a store and reads them back, by name, with no code in the screen.
//
// An entry is a property name alone (that property of every component that has it), a component name
// and a property ("Grid1.Columns"), a class name and a property ("QCheckBox.checked": every component
// of that class, sharing one stored value), or "TForm." and a property (every form). Property names
// compare without regard to case.
//
// Stored values are texts addressed by a section and a key. The owner's section is its name; a
// component's section is the owner's name + "\" + its name (for a class entry the class name stands
// in for the name); the key is the property name. While the master setting is active the store is the
// master's INI file; otherwise the registry below "Software\" + company + "\" + family + "\" +
// application, or the saver's own INI file.
#include "framework/FrameworkExport.h"
#include "framework/properties/MasterPropertySaver.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMetaProperty;
class TIniFile;
class TRegistry;

namespace csPropertySaverEnums {
Q_NAMESPACE_EXPORT(OSTRIVO_FRAMEWORK_EXPORT)
enum TcsAutoLoad { alNone, alOnCreate, alOnShow, alOnLoaded };
Q_ENUM_NS(TcsAutoLoad)
enum TcsAutoSave { asNone, asOnDestroy, asOnClose };
Q_ENUM_NS(TcsAutoSave)
enum TcsRootKeyType { THKEY_CURRENT_USER, THKEY_LOCAL_MACHINE };
Q_ENUM_NS(TcsRootKeyType)
enum TcsStorage { stRegistry, stIniFile };
Q_ENUM_NS(TcsStorage)
}  // namespace csPropertySaverEnums
using namespace csPropertySaverEnums;

// Offered by components that want to know when a saver has restored their properties.
class OSTRIVO_FRAMEWORK_EXPORT IPropertiesLoaded {
public:
    virtual ~IPropertiesLoaded() = default;
    virtual void PropertiesLoaded() = 0;
};

class OSTRIVO_FRAMEWORK_EXPORT TcsPropertySaver : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString AppCompany READ AppCompany WRITE SetAppCompany)
    Q_PROPERTY(QString AppFamily READ AppFamily WRITE SetAppFamily)
    Q_PROPERTY(QString AppName READ AppName WRITE SetAppName)
    Q_PROPERTY(bool AutoExec READ AutoExec WRITE SetAutoExec)
    Q_PROPERTY(csPropertySaverEnums::TcsAutoLoad AutoLoad READ AutoLoad WRITE SetAutoLoad)
    Q_PROPERTY(csPropertySaverEnums::TcsAutoSave AutoStore READ AutoStore WRITE SetAutoStore)
    Q_PROPERTY(bool ExecTwice READ ExecTwice WRITE SetExecTwice)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(csPropertySaverTypes::TPropertySaverType PropertySaverType READ PropertySaverType WRITE SetPropertySaverType)
    Q_PROPERTY(csPropertySaverEnums::TcsRootKeyType RootKey READ RootKey WRITE SetRootKey)
    Q_PROPERTY(csPropertySaverEnums::TcsStorage Storage READ Storage WRITE SetStorage)
    Q_PROPERTY(bool UseWinPath READ UseWinPath WRITE SetUseWinPath)
public:
    // The owner is the QObject parent: the form whose properties the saver keeps.
    Q_INVOKABLE explicit TcsPropertySaver(QObject* owner = nullptr);
    ~TcsPropertySaver() override;

    // Registry levels 1 to 3 (the master's values while the master is active).
    QString AppCompany() const;
    void SetAppCompany(const QString& company) { appCompany_ = company; }
    QString AppFamily() const;
    void SetAppFamily(const QString& family) { appFamily_ = family; }
    QString AppName() const;
    // While the store is an INI file or the master is active, characters a file name cannot hold
    // (" * / : < > ? \ |) become "_".
    void SetAppName(const QString& name);
    // Fire the click or execute handler of a restored button or action.
    bool AutoExec() const { return autoExec_; }
    void SetAutoExec(bool on) { autoExec_ = on; }
    csPropertySaverEnums::TcsAutoLoad AutoLoad() const { return autoLoad_; }
    void SetAutoLoad(csPropertySaverEnums::TcsAutoLoad when) { autoLoad_ = when; }
    csPropertySaverEnums::TcsAutoSave AutoStore() const { return autoStore_; }
    void SetAutoStore(csPropertySaverEnums::TcsAutoSave when) { autoStore_ = when; }
    bool ExecTwice() const { return execTwice_; }
    void SetExecTwice(bool on) { execTwice_ = on; }
    // The entries, kept sorted.
    const QStringList& Items() const { return items_; }
    void SetItems(const QStringList& items);
    TPropertySaverType PropertySaverType() const { return saverType_; }
    void SetPropertySaverType(TPropertySaverType type) { saverType_ = type; }
    csPropertySaverEnums::TcsRootKeyType RootKey() const { return rootKey_; }
    void SetRootKey(csPropertySaverEnums::TcsRootKeyType root) { rootKey_ = root; }
    csPropertySaverEnums::TcsStorage Storage() const { return storage_; }
    void SetStorage(csPropertySaverEnums::TcsStorage storage);
    // The saver's own INI file lies in the system settings folder (the registry store's folder)
    // instead of beside the program.
    bool UseWinPath() const { return useWinPath_; }
    void SetUseWinPath(bool on) { useWinPath_ = on; }

    std::function<void(QObject* sender)> OnLoaded;
    std::function<void(QObject* sender)> OnStore;

    // When set, "Height" and "Width" are not restored; cleared after each load.
    bool FSkipHeightWidth = false;

    // Restores the listed properties, then OnLoaded.
    void Load();
    // OnStore, then writes the listed properties.
    void Store();
    // Opens and releases the store for one load or store.
    void OpenRegistry();
    void CloseRegistry();
    // The stored text, or the default when the store has no such value or any error occurs.
    void ReadProperty(const QString& section, const QString& name, QString& value, const QString& defaultValue);
    // Writes the text; in the registry the subkey is created when missing.
    void WriteProperty(const QString& section, const QString& name, const QString& value);

    // The owner calls this when it has made all of its components: savers that load on creation or
    // at once load now.
    void Loaded();
    // A form calls this first thing in its destructor, so that a saver that stores on destruction
    // still sees the form's own properties (by the time the form's destroyed signal comes, only the
    // base widget's are left). Stores once; errors go to the shell.
    void OwnerDestroying();

    // The saver's own INI file and the registry key it would use now.
    QString OwnIniFileName() const;
    QString RegistryKeyPath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Skip disabled or hidden controls when restoring.
    bool visibleOnly_ = true;

private:
    struct Match;
    void RestoreComponent(QObject* component);
    void StoreComponent(QObject* component);
    bool Listed(QObject* component, const QString& propertyName, QString& section) const;
    void ApplyText(QObject* component, const QMetaProperty& property, const QString& text);
    void FireHandlers(QObject* component);
    void AutoStoreQuietly();
    QString OwnerSection() const;

    QString appCompany_ = QStringLiteral("TVN");
    QString appFamily_ = QStringLiteral("Ostrivo");
    QString appName_;
    bool autoExec_ = true;
    csPropertySaverEnums::TcsAutoLoad autoLoad_ = csPropertySaverEnums::alOnShow;
    csPropertySaverEnums::TcsAutoSave autoStore_ = csPropertySaverEnums::asOnDestroy;
    bool execTwice_ = false;
    QStringList items_;
    QStringList lowerItems_;
    TPropertySaverType saverType_ = pstUser;
    csPropertySaverEnums::TcsRootKeyType rootKey_ = csPropertySaverEnums::THKEY_CURRENT_USER;
    csPropertySaverEnums::TcsStorage storage_ = csPropertySaverEnums::stRegistry;
    bool useWinPath_ = false;

    std::unique_ptr<TIniFile> ini_;
    std::unique_ptr<TRegistry> registry_;
    QString registryBase_;
    bool shownOnce_ = false;
    bool createdOnce_ = false;
    bool storedOnDestroy_ = false;
};

// A saver whose visible-only switch is a property.
class OSTRIVO_FRAMEWORK_EXPORT TNoSecurityPropertySaver : public TcsPropertySaver {
    Q_OBJECT
    Q_PROPERTY(bool DoVisibleObjectsOnly READ DoVisibleObjectsOnly WRITE SetDoVisibleObjectsOnly)
public:
    Q_INVOKABLE explicit TNoSecurityPropertySaver(QObject* owner = nullptr) : TcsPropertySaver(owner) {}
    bool DoVisibleObjectsOnly() const { return visibleOnly_; }
    void SetDoVisibleObjectsOnly(bool on) { visibleOnly_ = on; }
};

// Text forms of colours and cursors as stored forms write them ("clRed", "crHourGlass").
OSTRIVO_FRAMEWORK_EXPORT QString ColorToIdentText(int color);
OSTRIVO_FRAMEWORK_EXPORT bool IdentTextToColor(const QString& text, int& color);
