#pragma once
// Options bound to the controls of an option screen. On top of the store without a screen the items
// and their container move values between options and controls, show, colour and enable each control
// by the option's type, the override flag and the mode (personal settings or system defaults),
// validate options that name a folder or a file, write an audit row per change of an administrator
// value when an audit table is assigned, let the application substitute values when they are read,
// and keep personal values in the master property saver's INI files while that master is active.
//
// Problems that an item without a screen raises (date problems, failed writes) are shown in a message
// box here, and the screen carries on.
#include "framework/FrameworkExport.h"
#include "framework/properties/MasterPropertySaver.h"
#include "framework/options/tvnOptionsNoForm.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace tvnOptionValidation {
Q_NAMESPACE_EXPORT(OSTRIVO_FRAMEWORK_EXPORT)
enum TtvnOptionValidationType { ovtNone, ovtFolder, ovtFile, ovtFolderAllowBlank, ovtFileAllowBlank };
Q_ENUM_NS(TtvnOptionValidationType)
enum TtvnOptionValidationFailureType { vftHostNotFound, vftDriveNotFound, vftPathNotFound, vftFileNotFound };
Q_ENUM_NS(TtvnOptionValidationFailureType)
}  // namespace tvnOptionValidation
using namespace tvnOptionValidation;

class TtvnOptions;

class OSTRIVO_FRAMEWORK_EXPORT TtvnOptionItem : public TtvnNoFormOptionItem {
    Q_OBJECT
    Q_PROPERTY(QWidget* WinControl READ WinControl WRITE SetWinControl)
    Q_PROPERTY(tvnOptionValidation::TtvnOptionValidationType ValidationType READ ValidationType WRITE SetValidationType)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
public:
    Q_INVOKABLE explicit TtvnOptionItem(QObject* owner = nullptr);

    // The control that shows the option; it is forgotten when the control is destroyed.
    QWidget* WinControl() const { return winControl_; }
    void SetWinControl(QWidget* control);
    TtvnOptionValidationType ValidationType() const { return validationType_; }
    void SetValidationType(TtvnOptionValidationType type) { validationType_ = type; }
    // The label of validation messages instead of the name, when not empty.
    const QString& Description() const { return description_; }
    void SetDescription(const QString& text) { description_ = text; }

    TtvnOptionValidationFailureType ValidationFailureType = vftPathNotFound;
    bool FailedValidation = false;

    TtvnOptions* Options() const;
    // The value without the container's override events.
    QString AsStringNoOverride() const { return Value(); }

    void SetCanOverride(bool canOverride) override;
    // The date part of AsString; a text that does not read shows a message and gives today.
    QDate AsDate() override;
    // AsString := the date as the process writes date-times.
    void SetAsDate(const QDate& value) override;

    // Shows the option in its control, and stores the control's content through the setters (only
    // where the user may change the option).
    void ToWinControl();
    void FromWinControl();
    // Shows, enables and colours the control by type, override flag and mode.
    void SetControl();

protected:
    QString GetAsString() override;
    void ReportValueProblem(const QString& msg, bool isWriteProblem, int kind, const QString& defaultText) override;
    void ReportWriteFailure(const QString& message) override;

private:
    bool MayStoreFromControl() const;

    QPointer<QWidget> winControl_;
    TtvnOptionValidationType validationType_ = ovtNone;
    QString description_;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnOptions : public TtvnNoFormOptions {
    Q_OBJECT
    Q_PROPERTY(QFont AdminControlFont READ AdminControlFont WRITE SetAdminControlFont)
    Q_PROPERTY(QColor AdminControlColor READ AdminControlColor WRITE SetAdminControlColor)
    Q_PROPERTY(QFont AdminNoOverRideControlFont READ AdminNoOverRideControlFont WRITE SetAdminNoOverRideControlFont)
    Q_PROPERTY(QColor AdminNoOverRideControlColor READ AdminNoOverRideControlColor WRITE SetAdminNoOverRideControlColor)
    Q_PROPERTY(QFont AdminOverRideControlFont READ AdminOverRideControlFont WRITE SetAdminOverRideControlFont)
    Q_PROPERTY(QColor AdminOverRideControlColor READ AdminOverRideControlColor WRITE SetAdminOverRideControlColor)
    Q_PROPERTY(QFont PersonalControlFont READ PersonalControlFont WRITE SetPersonalControlFont)
    Q_PROPERTY(QColor PersonalControlColor READ PersonalControlColor WRITE SetPersonalControlColor)
    Q_PROPERTY(bool DisableControlColors MEMBER DisableControlColors)
    Q_PROPERTY(bool ValidationOn MEMBER ValidationOn)
    Q_PROPERTY(int ValidationTimeout MEMBER ValidationTimeout)
public:
    Q_INVOKABLE explicit TtvnOptions(QObject* owner = nullptr);

    QString GetSheepName() const override;
    const QMetaObject* GetSheepClass() const override;

    // May change the value of a folder option when it is read.
    std::function<void(QObject* sender, QString& value)> OnOverideDirectoryOption;
    // May supply any option's value when it is read.
    std::function<void(QObject* sender, QString& value, bool& overridden)> OnGenericOverrideOption;

    QFont AdminControlFont() const { return adminFont_; }
    void SetAdminControlFont(const QFont& font) { adminFont_ = font; }
    QColor AdminControlColor() const { return adminColor_; }
    void SetAdminControlColor(const QColor& color) { adminColor_ = color; }
    QFont AdminNoOverRideControlFont() const { return adminNoOverrideFont_; }
    void SetAdminNoOverRideControlFont(const QFont& font) { adminNoOverrideFont_ = font; }
    QColor AdminNoOverRideControlColor() const { return adminNoOverrideColor_; }
    void SetAdminNoOverRideControlColor(const QColor& color) { adminNoOverrideColor_ = color; }
    QFont AdminOverRideControlFont() const { return adminOverrideFont_; }
    void SetAdminOverRideControlFont(const QFont& font) { adminOverrideFont_ = font; }
    QColor AdminOverRideControlColor() const { return adminOverrideColor_; }
    void SetAdminOverRideControlColor(const QColor& color) { adminOverrideColor_ = color; }
    QFont PersonalControlFont() const { return personalFont_; }
    void SetPersonalControlFont(const QFont& font) { personalFont_ = font; }
    QColor PersonalControlColor() const { return personalColor_; }
    void SetPersonalControlColor(const QColor& color) { personalColor_ = color; }

    // Leave colours and fonts of the controls alone.
    bool DisableControlColors = false;
    // Folder and file validation runs.
    bool ValidationOn = true;
    // Stored only.
    int ValidationTimeout = 1000;
    // The audit table (not owned): a data set with AUDIT_TIME, USER_ID, OPTION_NAME, OLD_VALUE and
    // NEW_VALUE that writes each posted row.
    TDataSet* OptionAuditTable = nullptr;
    // Which master property saver file holds personal values while the master is active.
    TPropertySaverType PropertySaverType = pstUser;
    // The menu path quoted in validation messages.
    QString OptionsMenuName = QStringLiteral("Tools | Options.");
    // The failures collected by the last PerformValidations.
    QString ValidationMessage;

    // Upper-case names of the options to validate; hosts found unreachable or reachable.
    const QStringList& ValidationList() const { return validationList_; }
    const QStringList& BadHosts() const { return badHosts_; }
    const QStringList& GoodHosts() const { return goodHosts_; }

    // The bound item of that name, or none. An item with a validation type that is not listed for
    // validation reports a failure found earlier.
    TtvnOptionItem* OptionByName(const QString& name);
    // The first item bound to the control, or none.
    TtvnOptionItem* GetItemFromControl(const QWidget* control) const;
    TtvnOptionItem* BoundOptionAt(int index) const;
    // Reads back every control whose option the user may change now, and lists the options to
    // validate.
    void ReadFromOptionForm();
    void AddToValidationList(const QString& name);
    void ClearValidationList() { validationList_.clear(); }
    // Checks every listed option; true when none failed.
    bool PerformValidations();
    QString GetValidationMessage() const { return ValidationMessage; }
    // One audit row ("Current" -> value) per bound option that is not a personal one.
    void AuditAllOptionValues();
    // Shows a failed save, once: while its message is up, and until a save succeeds again, further
    // failures (the next option's, a timer's next try) add no message of their own.
    void ReportWriteFailure(const QString& message);

    // stpIniFile and the master's file while the master property saver is active.
    TtvnStorageType GetStorageType() const override;
    QString GetUserINIFileName() const override;
    void SetAdminSetupMode(bool on) override;
    void RefreshOptionsData() override;
    void ResetOptionsToDefaults() override;

    // The checks of one option (public for the option screen and tests).
    void CheckPath(TtvnOptionItem& item, const QString& path, bool checkFile);
    void CheckFolderOption(TtvnOptionItem& item, const QString& value, bool allowBlank);
    void CheckFileOption(TtvnOptionItem& item, const QString& value, bool allowBlank);

protected:
    void AuditOptionChange(const QString& optionName, const QString& oldValue, const QDateTime& changeDateTime,
                           const QString& newValue) override;
    void WriteSucceeded() override { writeFailureReported_ = false; }

private:
    void ShowAllInControls();
    void AddFailure(TtvnOptionItem& item, const QString& text, TtvnOptionValidationFailureType type);
    QString AuditUserID() const;

    QFont adminFont_;
    QColor adminColor_;
    QFont adminNoOverrideFont_;
    QColor adminNoOverrideColor_;
    QFont adminOverrideFont_;
    QColor adminOverrideColor_;
    QFont personalFont_;
    QColor personalColor_;
    QStringList validationList_;
    QStringList badHosts_;
    QStringList goodHosts_;
    bool writeFailureReported_ = false;
};
