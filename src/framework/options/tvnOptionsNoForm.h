#pragma once
// The option store without any screen: named, typed options declared as components on a form, each
// with three layers of value — the factory default designed into the item, the administrator value
// (a row of the shared options table, the same for every workstation and user) and the personal value
// (kept per user in an INI file or the registry, only where the option's type allows it). The
// effective value is the personal value where allowed and present, else the administrator value,
// else the factory default. Values are held as text; the typed views convert on each read.
//
// Every change of an administrator value is written to the table inside one transaction that the
// store starts (unless the caller has one open) and commits, or rolls back on any error. A write that
// fails is reported and the value in memory goes back to what it was: an option is never shown as
// saved when it was not.
#include "framework/FrameworkExport.h"
#include "framework/properties/tvnSheep.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>
#include <stdexcept>

class TDataSet;
class TDatabase;
class TField;
class TOptionPersonalStore;

namespace tvnOptionTypes {
Q_NAMESPACE_EXPORT(OSTRIVO_FRAMEWORK_EXPORT)
// How the text value is read and written. The order is stored.
enum TtvnOptionDataType { odtString, odtInteger, odtFloat, odtBoolean, odtDate, odtTime, odtDateTime };
Q_ENUM_NS(TtvnOptionDataType)
// Who may set the option.
enum TtvnOptionType { otPersonalOverrideOK, otTVNOnly, otAdminOnly, otAdminCanAllowOverride };
Q_ENUM_NS(TtvnOptionType)
// Where personal values are kept.
enum TtvnStorageType { stpIniFile, stpRegistry, stpIniFileToRegistry };
Q_ENUM_NS(TtvnStorageType)
// How a bound control shows an option the user may not change.
enum TtvnOptionItemReadOnly { roDisabled, roInvisible };
Q_ENUM_NS(TtvnOptionItemReadOnly)
}  // namespace tvnOptionTypes
using namespace tvnOptionTypes;

// The errors of the store: opening the table, groups, conversions of typed reads, and (for items
// without a screen) value problems and failed writes.
class OSTRIVO_FRAMEWORK_EXPORT EtvnOptionError : public std::runtime_error {
public:
    explicit EtvnOptionError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class TtvnNoFormOptions;

// True for a text that begins with "T", "t", "Y" or "y".
OSTRIVO_FRAMEWORK_EXPORT bool OptionTextIsTrue(const QString& text);

class OSTRIVO_FRAMEWORK_EXPORT TtvnNoFormOptionItem : public TtvnCustomSheepComponent {
    Q_OBJECT
    Q_PROPERTY(tvnOptionTypes::TtvnOptionDataType DataType READ DataType WRITE SetDataType)
    Q_PROPERTY(tvnOptionTypes::TtvnOptionType OptionType READ OptionType WRITE SetOptionType)
    Q_PROPERTY(QString FactoryDefault READ FactoryDefault WRITE SetFactoryDefault)
    Q_PROPERTY(tvnOptionTypes::TtvnOptionItemReadOnly WhenReadOnly READ WhenReadOnly WRITE SetWhenReadOnly)
    Q_PROPERTY(QString Group READ Group WRITE SetGroup)
    Q_PROPERTY(bool Audit READ Audit WRITE SetAudit)
    Q_PROPERTY(QString DisplayName READ DisplayName WRITE SetDisplayName)
    Q_PROPERTY(QString ShortDescription READ ShortDescription WRITE SetShortDescription)
    Q_PROPERTY(QStringList LongDescription READ LongDescription WRITE SetLongDescription)
    Q_PROPERTY(bool Encrypted READ Encrypted WRITE SetEncrypted)
    Q_PROPERTY(bool Secret READ Secret WRITE SetSecret)
    Q_PROPERTY(QString Parent READ ParentOption WRITE SetParentOption)
public:
    Q_INVOKABLE explicit TtvnNoFormOptionItem(QObject* owner = nullptr);

    // --- what the declaration of the option gives
    TtvnOptionDataType DataType() const { return dataType_; }
    void SetDataType(TtvnOptionDataType type) { dataType_ = type; }
    TtvnOptionType OptionType() const { return optionType_; }
    void SetOptionType(TtvnOptionType type) { optionType_ = type; }
    const QString& FactoryDefault() const { return factoryDefault_; }
    void SetFactoryDefault(const QString& value) { factoryDefault_ = value; }
    TtvnOptionItemReadOnly WhenReadOnly() const { return whenReadOnly_; }
    void SetWhenReadOnly(TtvnOptionItemReadOnly mode) { whenReadOnly_ = mode; }
    // One of the container's groups; also the INI section (registry subkey) of the personal value.
    // Without a group the option takes no personal value. Checked against the container's groups
    // unless the owner is loading.
    const QString& Group() const { return group_; }
    void SetGroup(const QString& group);
    // Changes of the administrator value go to the container's audit hook.
    bool Audit() const { return audit_; }
    void SetAudit(bool audit) { audit_ = audit; }
    const QString& DisplayName() const { return displayName_; }
    void SetDisplayName(const QString& text) { displayName_ = text; }
    const QString& ShortDescription() const { return shortDescription_; }
    void SetShortDescription(const QString& text) { shortDescription_ = text; }
    const QStringList& LongDescription() const { return longDescription_; }
    void SetLongDescription(const QStringList& lines) { longDescription_ = lines; }
    bool Encrypted() const { return encrypted_; }
    void SetEncrypted(bool encrypted) { encrypted_ = encrypted; }
    // A password, pass phrase or key: its value is never logged or audited, a personal value lives
    // only in the container's owner-only secret store, never in the personal store, and the
    // administrator value's row holds it enciphered under the installation's key (a row stored in the
    // clear before is read as it stands and enciphered at its next write).
    bool Secret() const { return secret_; }
    void SetSecret(bool secret) { secret_ = secret; }
    // What logs and audit rows show instead of a secret's value.
    static QString SecretPlaceholder() { return QStringLiteral("(secret)"); }
    // The name of another option item of the same owner; a parent that is not one, or that leads
    // back to this item, is cleared.
    const QString& ParentOption() const { return parent_; }
    void SetParentOption(const QString& name);

    // Fired after each change of the value through the setters.
    std::function<void(QObject* sender, const QString& value)> OnModified;

    // --- state
    // The administrator value, or the factory default when the table has no row.
    const QString& CurrentDefault() const { return currentDefault_; }
    // The effective value.
    const QString& Value() const { return value_; }
    // May users keep a personal value now.
    bool CanOverride() const { return canOverride_; }
    virtual void SetCanOverride(bool canOverride);
    // The table's date column, for date-typed options while that column is in use; null when unset.
    const QDateTime& DateValue() const { return dateValue_; }
    // The container (the shepherd), or none for a free-standing item.
    TtvnNoFormOptions* Container() const;

    // --- typed views
    QString AsString() { return GetAsString(); }
    void SetAsString(const QString& value) { DoSetAsString(value); }
    bool AsBoolean();
    void SetAsBoolean(bool value);
    // A text that is not a whole number gives the factory default as an integer (which may fail too:
    // EtvnOptionError).
    int AsInteger();
    void SetAsInteger(int value);
    // The text as a number with "." as the decimal point; anything else raises EtvnOptionError.
    double AsFloat();
    void SetAsFloat(double value);
    TMoney AsCurrency();
    void SetAsCurrency(TMoney value);
    // Null for no date (an empty text, or day 0).
    virtual QDate AsDate();
    virtual void SetAsDate(const QDate& value);
    QDateTime AsDateTime();
    void SetAsDateTime(const QDateTime& value);
    // The time of day (midnight for no time).
    QTime AsTime();
    void SetAsTime(const QTime& value);

    // The administrator value of the table as currently loaded becomes the current default and the
    // value; a personal value in memory is dropped.
    void RefreshCurrentDefault();
    // Stores the value where the current mode sends it; a failure is reported.
    void WriteValueToIniFile();

    // Sets the value in memory only (the store loads values this way).
    void LoadValue(const QString& value) { value_ = value; }
    void LoadCurrentDefault(const QString& value) { currentDefault_ = value; }
    void LoadCanOverride(bool canOverride) { canOverride_ = canOverride; }
    void LoadDateValue(const QDateTime& value) { dateValue_ = value; }

    // Whether this item uses the table's date column (a date-typed option of a table that has one).
    bool UsesDateColumn() const;

protected:
    // The AsString getter and setter.
    virtual QString GetAsString();
    virtual void DoSetAsString(const QString& value);
    // A date problem: `kind` 0 reading a date, 1 a personal value that could not be read, 2 neither
    // the personal nor the default value, 3 a default value; or kUnreadableStoredValue, a secret's
    // stored administrator value that cannot be deciphered (the item then has no value). Here it
    // raises EtvnOptionError (kind 0 outside a write does nothing); items on a screen show the message
    // and carry on.
    static constexpr int kUnreadableStoredValue = 4;
    virtual void ReportValueProblem(const QString& msg, bool isWriteProblem, int kind, const QString& defaultText);
    // A store write failed; the value in memory has been put back. Here it raises EtvnOptionError;
    // items on a screen show the message.
    virtual void ReportWriteFailure(const QString& message);
    // The message of a value problem, empty when there is none to give.
    QString ValueProblemMessage(const QString& msg, bool isWriteProblem, int kind, const QString& defaultText) const;

    // Value := text, the store is written, then OnModified. On a failed write the old value comes back
    // and the failure is reported instead.
    void AssignValue(const QString& text);
    void AssignValueAndDate(const QString& text, const QDateTime& dateValue);
    // Stores the value (raises on failure).
    void StoreValue();
    // The text parsed as a date-time; a failure is reported with `kind`.
    QDateTime ParsedDateTime(bool isWriteProblem, int kind);

private:
    friend class TtvnNoFormOptions;
    void WriteAdministratorValue();
    // The text the options table's value column keeps for the value: a secret's enciphered form,
    // refused (EtvnOptionError) when the column cannot hold it.
    QString StoredText(const TField& valueField) const;
    // The value a stored text holds. For a secret: `rewrite` tells that the row is not in the
    // enciphered form (kept in the clear before, or unreadable), and one that cannot be deciphered
    // gives no value and its reason in `problem`.
    QString ReadStoredText(const QString& stored, bool* rewrite = nullptr, QString* problem = nullptr) const;
    void WritePersonalValue();
    void WriteTypedValue(TOptionPersonalStore& store, const QString& section);
    void ValidateParent(const QString& name);

    TtvnOptionDataType dataType_ = odtString;
    TtvnOptionType optionType_ = otPersonalOverrideOK;
    QString factoryDefault_;
    TtvnOptionItemReadOnly whenReadOnly_ = roDisabled;
    QString group_;
    bool audit_ = true;
    QString displayName_;
    QString shortDescription_;
    QStringList longDescription_;
    bool encrypted_ = false;
    bool secret_ = false;
    QString parent_;

    QString currentDefault_;
    QString value_;
    bool canOverride_ = false;
    QDateTime dateValue_;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnNoFormOptions : public TtvnCustomComponentShepherd {
    Q_OBJECT
    Q_PROPERTY(QStringList OptionGroups READ OptionGroups WRITE SetOptionGroups)
    Q_PROPERTY(tvnOptionTypes::TtvnStorageType StorageType READ GetStorageType WRITE SetStorageType)
    Q_PROPERTY(QString UserINIFileName READ GetUserINIFileName WRITE SetUserINIFileName)
    Q_PROPERTY(QString RegistryKey READ RegistryKey WRITE SetRegistryKey)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QString CodeFieldName READ CodeFieldName WRITE SetCodeFieldName)
    Q_PROPERTY(QString ValueFieldName READ ValueFieldName WRITE SetValueFieldName)
    Q_PROPERTY(QString DateValueFieldName READ DateValueFieldName WRITE SetDateValueFieldName)
    Q_PROPERTY(QString OverRideFieldName READ OverRideFieldName WRITE SetOverRideFieldName)
public:
    Q_INVOKABLE explicit TtvnNoFormOptions(QObject* owner = nullptr);
    ~TtvnNoFormOptions() override;

    QString GetSheepName() const override;
    const QMetaObject* GetSheepClass() const override;

    // --- settings
    const QStringList& OptionGroups() const { return optionGroups_; }
    // Copies the lines, then adds the group of every item that is not yet listed.
    void SetOptionGroups(const QStringList& groups);
    // The items by name.
    int OptionCount() const { return SheepCount(); }
    TtvnNoFormOptionItem* OptionAt(int index) const;
    virtual TtvnStorageType GetStorageType() const { return storageType_; }
    void SetStorageType(TtvnStorageType type) { storageType_ = type; }
    virtual QString GetUserINIFileName() const { return userIniFileName_; }
    void SetUserINIFileName(const QString& name);
    // The personal registry key below the current user's root.
    const QString& RegistryKey() const { return registryKey_; }
    void SetRegistryKey(const QString& key) { registryKey_ = key; }
    bool Active() const { return active_; }
    // Opens the table, checks its columns and loads every value; false closes the table.
    void SetActive(bool active);
    // The options table (not owned). A query or table of the database layer writes each posted row
    // at once; the store brackets those writes in one transaction.
    TDataSet* OptionTable() const { return optionTable_; }
    void SetOptionTable(TDataSet* table) { optionTable_ = table; }
    const QString& CodeFieldName() const { return codeFieldName_; }
    void SetCodeFieldName(const QString& name) { codeFieldName_ = name; }
    const QString& ValueFieldName() const { return valueFieldName_; }
    void SetValueFieldName(const QString& name) { valueFieldName_ = name; }
    const QString& DateValueFieldName() const { return dateValueFieldName_; }
    void SetDateValueFieldName(const QString& name) { dateValueFieldName_ = name; }
    const QString& OverRideFieldName() const { return overRideFieldName_; }
    void SetOverRideFieldName(const QString& name) { overRideFieldName_ = name; }
    // The INI file of the personal values of secret items: a file that only its owner may read, kept
    // out of the shared folders (made owner-only when it is opened). Without one, secret items keep
    // no personal value.
    const QString& SecretStoreFileName() const { return secretStoreFileName_; }
    void SetSecretStoreFileName(const QString& name) { secretStoreFileName_ = name; }

    // --- state
    bool IsAdmin = false;
    bool AdminSetupMode() const { return adminSetupMode_; }
    // Stores the flag; an active container reloads every value.
    virtual void SetAdminSetupMode(bool on);
    // Outside set-up mode, writes still go to the table.
    bool EditMode = false;
    bool HasDateValueField() const { return hasDateValueField_; }
    bool Debug = false;
    std::function<void(QObject* sender, const QString& text)> OnDebug;
    // The user's format settings when the container was made; the short date format goes into
    // messages.
    const TFormatSettings& OptionsFormatSettings() const { return formatSettings_; }

    // The item of that name (without regard to case), or none.
    TtvnNoFormOptionItem* OptionByName(const QString& name) const;

    // Re-reads the administrator values; then in set-up mode every value becomes its administrator
    // value, otherwise the personal values are read.
    virtual void RefreshOptionsData();
    // Re-reads the administrator values; then in set-up mode every item with a group takes its
    // factory default, otherwise every item its administrator value. Nothing is written.
    virtual void ResetOptionsToDefaults();

    // --- for the items
    // Whether a personal store is configured (for a secret item: the secret store).
    bool PersonalStoreAvailable() const;
    bool PersonalStoreAvailable(const TtvnNoFormOptionItem& item) const;
    // Runs `work` on the table inside one transaction (the caller's when one is open); on an error it
    // rolls back, re-reads the table so that it shows what the database holds, and raises again.
    void RunTableWrite(const std::function<void()>& work);
    // Positions the table on the item's row; false when it has none.
    bool LocateRow(const QString& code);
    TField* CodeField() const;
    TField* ValueField() const;
    TField* OverrideField() const;
    TField* DateField() const;
    // The personal store for one read or write (raises the store's open errors).
    std::unique_ptr<TOptionPersonalStore> OpenPersonalStore() const;
    // The owner-only store of secret items' personal values.
    std::unique_ptr<TOptionPersonalStore> OpenSecretStore() const;

protected:
    // Called when the personal file name changes.
    virtual void PersonalStoreChanged() {}
    // Called after an item stored its value (or had nothing to store).
    virtual void WriteSucceeded() {}
    // A change of an administrator value; a null date-time stands for now. Nothing here.
    virtual void AuditOptionChange(const QString& optionName, const QString& oldValue, const QDateTime& changeDateTime,
                                   const QString& newValue);
    // The database the table belongs to (none for a table that is not the database layer's).
    TDatabase* TableDatabase() const;

private:
    friend class TtvnNoFormOptionItem;
    struct AdminRow {
        QString value;
        QString overrideFlag;
        QDateTime date;
    };
    void OpenTable();
    void LoadAdministratorValues();
    void LoadPersonalValues();
    QString ReadPersonalValue(TOptionPersonalStore& store, TtvnNoFormOptionItem& item);
    void MigrateValue(TtvnNoFormOptionItem& item);
    void ReopenTableQuietly();

    QStringList optionGroups_;
    TtvnStorageType storageType_ = stpRegistry;
    QString userIniFileName_;
    QString registryKey_;
    bool active_ = false;
    TDataSet* optionTable_ = nullptr;
    QString codeFieldName_;
    QString valueFieldName_;
    QString dateValueFieldName_ = QStringLiteral("DATE_OPTION_VALUE");
    QString overRideFieldName_;
    QString secretStoreFileName_;
    bool adminSetupMode_ = false;
    bool hasDateValueField_ = false;
    TFormatSettings formatSettings_;
};
