#pragma once
// TCustomActivityForm: the base of every screen that records one member status activity. The activity
// chooser makes it as a child of the payment screen's entry panel and drives it through the virtual
// operations below while the open transaction is edited and saved; the form itself writes nothing to
// the database (the transaction's save does). Its data rules are the chooser's TActivityCharges.
#include "activities/ActivitiesExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QDate>
#include <QStringList>
#include <functional>

class QDateEdit;
class QLabel;
class QTabWidget;
class TCustomActivityChoiceForm;
class TDataSet;

class OSTRIVO_ACTIVITIES_EXPORT TCustomActivityForm : public TScaledForm {
    Q_OBJECT
public:
    // CreateWithParent: "No Parent for " + the form's name without a parent.
    explicit TCustomActivityForm(QWidget* parent, const QString& name = QStringLiteral("TCustomActivityForm"));

    QTabWidget* ActivityPageControl;
    QWidget *MainInfoSheet, *MemberInfoSheet, *StealMePanel;
    QLabel *DatePickerLabel, *FillerActivityLabel;
    QDateEdit* EffectiveDatePicker;

    // Set by the chooser at creation.
    QDate BatchPeriod;
    TCustomActivityChoiceForm* LocalActivityChoiceForm = nullptr;

    bool Locked() const { return fLocked; }
    // Locking disables the form's controls; unlocking enables nothing again.
    void SetLocked(bool locked);
    bool ShouldWeResetPaidThruDate() { return GetShouldWeResetPaidThruDate(); }
    // Kept in the chooser, so that the chooser and the form share one date.
    QDate CurrentEffectiveDuesDate() const;
    void SetCurrentEffectiveDuesDate(const QDate& date);

    // --- the virtual operations, in their order, with the base behaviour
    virtual bool ResetPaidThruToDate(const QDate& /*date*/) { return false; }
    virtual bool GetShouldWeResetPaidThruDate() { return false; }
    virtual bool RestoreOldPaidThru() { return false; }
    // 0 keep the role's restrictions, 1 clear them when the activity has a display code, 2 clear them.
    virtual int GetClearSecurity() { return 1; }
    virtual void UpdateRequirementsPaidThruDate(const QDate& date, bool recharge);
    virtual void AfterCreate();
    virtual void AfterShow() {}
    virtual void Activating() {}
    virtual void DeActivating() {}
    virtual void DeletingActivity() {}
    virtual void DetermineRequirements() {}
    virtual void LoadDefaults();
    virtual void LoadLastData();
    virtual void JustFinishedComputingCharge() {}
    virtual bool PostMemberChanges();
    virtual void RecalcAllCharges();
    virtual void RevertingActivity() {}
    virtual void StartingToComputeCharge() {}
    virtual void ShakeFocus() {}
    virtual bool ValidateActivity() { return true; }
    virtual void BeforeSave() {}
    virtual void AfterSave() {}
    virtual void BeforeCreateRequiredCharges() {}
    virtual bool ChargeIsExempt() { return false; }

    // --- helpers
    bool EffectiveDateInFuture();
    void ResetPaidThruDate(const QDate& paidThruDate);
    void DisableFormControls();
    void MoveControlsToScrollBox(QWidget* parentControl);
    void SetLastActivityDate(const QString& activityCode, const QDate& date);
    void SetNewMemberStatus(const QString& newStatus);
    void ResetPaidThruToBeforeActivity();
    // Edit mode unless already editing or inserting (an empty record set gets a new row).
    void EnsureEditing(TDataSet& dataSet);
    // Keeps the person on the Activity tab while the form is open (the chooser lifts it when the form
    // closes and applies it again when the screen's own rule reset it).
    void SetDenyPaymentTab(bool deny);
    bool DenyingPaymentTab() const { return fDenyPaymentTab; }
    // The form is about to close (the activity changes or the transaction closes).
    virtual void FormClosing() {}

protected:
    void FormShow() override;
    // A part of the payment screen, not a dialog: Escape does not close it.
    void reject() override {}

public:
    // The effective date picker closed up or was left.
    virtual void EffectiveDatePickerCloseUp();

private:
    bool fLocked = false;
    bool fDenyPaymentTab = false;
    bool scrollBoxesMade_ = false;
};

// The registered name of a form class made by the chooser from an activity type's FORM_NAME.
using TActivityFormFactory = std::function<TCustomActivityForm*(QWidget* parent)>;
OSTRIVO_ACTIVITIES_EXPORT void RegisterActivityFormClass(const QString& className, TActivityFormFactory factory);
// Null when no class of that name is registered.
OSTRIVO_ACTIVITIES_EXPORT const TActivityFormFactory* FindActivityFormClass(const QString& className);
// The program's eighteen activity form classes, in their order of registration.
OSTRIVO_ACTIVITIES_EXPORT const QStringList& ActivityFormClassNames();
// Registers the eighteen names; a form whose screen is not built yet is the bare activity form
// saying so, which still makes the activity's required charges.
OSTRIVO_ACTIVITIES_EXPORT void RegisterActivityFormClasses();
// The bare form of a class whose screen is not built yet (it says so and makes the required charges).
OSTRIVO_ACTIVITIES_EXPORT TCustomActivityForm* MakePendingActivityForm(QWidget* parent, const QString& className);
