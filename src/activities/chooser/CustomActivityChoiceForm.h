#pragma once
// TCustomActivityChoiceForm: the Activity tab of the payment screen. A radio button per activity type
// the office set up (with a help button each), enabled for the open member and the user's role; below,
// in the screen's entry panel, the chosen activity's form. The dues module drives it through
// IDuesActivityChoice (the default activity, setting up an activity, the save and delete steps); the
// payment screen through IActivityChooser. Its charge and paid-through rules are TActivityCharges.
// The chooser owns no data: the module hands it its data sets, callbacks, batch period and options
// (TActivityChoiceHandOver, through the screen once the screen made the chooser), and the chooser's
// own steps work on what it was handed.
#include "activities/ActivitiesExport.h"
#include "activities/charges/ActivityCharges.h"
#include "activities/model/LastActivityDisplay.h"
#include "dues/activity/DuesActivityHost.h"
#include "entry/payment/ActivityChooser.h"
#include "framework/forms/tvnScaledForm.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class TClientDataSet;
class TCustDuesActivityDataForm;
class TCustomMainOptionForm;
class TCustDuesActivityForm;
class TCustomActivityForm;
class TtvnRadioGroup;

class OSTRIVO_ACTIVITIES_EXPORT TCustomActivityChoiceForm : public TScaledForm,
                                                            public IActivityChooser,
                                                            public IDuesActivityChoice {
    Q_OBJECT
public:
    // Item states of the radio group.
    enum : int { kEnabled = 0, kDisabled = 1, kDeniedToRole = 2 };

    TCustomActivityChoiceForm(TCustDuesActivityForm& screen, QWidget* choicePanel, QWidget* entryPanel);
    ~TCustomActivityChoiceForm() override;

    TtvnRadioGroup* ActivityChoiceActivityRadioGroup;
    QPushButton* BreakRulesBtn;
    QWidget* ActivityParentControl;

    // --- what the module handed over
    void ConnectDataSetsAndMethods(const TActivityChoiceHandOver& handOver) override;
    const TActivityChoiceHandOver& HandOver() const { return handOver_; }
    // Runs once the module connected the chooser; nothing in the base.
    virtual void DLLDataModuleCreate() {}
    QDate SystemBatchPeriod;
    TCustomMainOptionForm *AppOptions = nullptr, *AddOptions = nullptr;
    // The handed-over data sets the chooser's steps use. A slot the module left empty raises.
    TDataSet& TransactionDataset();
    TClientDataSet& MemberDataset();
    TClientDataSet& RequirementsCDS();
    TDataSet& BatchDataset();
    TClientDataSet& UnpaidChargeDataset();

    TCustDuesActivityDataForm& Module() { return module_; }
    activities::TActivityCharges& Charges() { return charges_; }
    TCustomActivityForm* ActivityForm() const { return form_.get(); }
    QString CurrentActivityCode, CurrentSubActivityCode;
    QDate CurrentBatchPeriod;
    QString LocalCode;
    QDate fCurrentEffectiveDuesDate;
    // The open member's last activities per tracked kind, read when a transaction opens and after
    // each save.
    TLastActivityDisplay LastActivityDisplayDataset;
    // The role's right of an item (the group's name and the item's caption); -1 when there is none.
    // Default: the application connection's rights.
    std::function<int(const QString& caption)> RoleItemRights;

    // --- the virtual operations, in their order, with the base behaviour
    virtual QString GetLastEnabledActivityCode();
    virtual bool GetActivityLocked();
    virtual QString GetActivityFormName();
    virtual bool ActivityDisabledForMember(int /*flags*/) { return false; }
    virtual bool ExcludeActivityByFlags(int /*flags*/, bool /*isEntrance*/) { return false; }
    virtual void SplitActivityCode(const QString& activityCode, QString& subActivityCode, QString& mainCode);
    virtual void ChargeCodeAdded(const QString& /*chargeCode*/) {}
    virtual void CancelActivityChanges(bool reverting);
    virtual QDate GetChargePeriod(const QString& /*chargeCode*/) { return CurrentBatchPeriod; }
    virtual bool PermitThisCharge(const QString& /*chargeCode*/) { return true; }
    virtual void AddStandardDetails() {}
    QString GetDefaultActivity() override;
    virtual void CreateRequiredCharges(bool checkPreload);
    virtual void ShakeFocus() override;
    virtual bool ValidateActivity();
    virtual void RevertCurrentActivity();
    virtual void DeletingActivity();
    virtual void BeforeSave();
    virtual void AfterSave();
    virtual bool PostMemberChanges();
    virtual TCustomActivityForm* CreateActivityForm(const QString& activityCode, bool readOnly);
    virtual void ReEnableSomeActivityButtons() {}
    // After SetUserRightsOnCharge gave (or took) a charge its requirement's rights.
    virtual void ChargeRightsSet(TClientDataSet& /*target*/, bool /*add*/) {}

    // --- what the module and the screen call
    void FillRadioButtonList();
    bool HasActivityButtons() const { return !itemCodes_.isEmpty(); }
    void SetupActivityRadioButtons(bool isNewTransaction, bool readOnly);
    void SetupActivity(const QString& activityCode, bool readOnly, bool enforceActivityAllowed, bool doAfterShow);
    bool ActivityButtonEnabled(const QString& activityCode);
    bool CurrentActivityIsPosted();
    void ActivityChoiceActivityRadioGroupClick();
    void ActivityChoiceActivityRadioGroupButtonClick();
    // The activity type row of a code (the row of the module's activity types); false when none.
    bool LocateActivity(const QString& activityCode);
    TClientDataSet& ActivityTypes();
    // The help an activity's help button gives: the text a rule set when it disabled the activity
    // (kept until the buttons are set up again), else the activity type's HELP_CAPTION.
    QString HelpCaption(const QString& activityCode);
    void SetRuleHelpText(const QString& activityCode, const QString& text) { ruleHelp_.insert(activityCode, text); }

    // --- IDuesActivityChoice
    void SetupActivity(const QString& activityCode, bool readOnly) override;
    bool BeforeWrite() override;
    void AfterWrite() override;
    void BeforeDelete(bool saved) override;

    // --- IActivityChooser
    void RevertActivity() override { RevertCurrentActivity(); }
    void LeavingActivityTab() override;
    void EnteringActivityTab() override;
    void SetActivityLocked(bool locked) override;
    bool ActivityLocked() const override;
    void TransactionOpened() override;
    void CloseAndFreeActivityForm() override;
    void ResizeToPanel(const QSize& size) override;
    void ResizeActivityForm(const QSize& size) override;
    // A reversal undoes the reversed transaction's activity as a delete does: the form is told its
    // activity goes and puts the member's paid-through dates back to before it.
    bool UndoesReversedActivities() const override { return true; }
    void UndoReversedActivity() override;

    // Makes the payment screen read-only or editable.
    void SetDuesFormReadOnly(bool readOnly);
    // The payment screen's refusal of its payment page.
    void SetDenyPaymentTab(bool deny);
    bool DenyPaymentTab() const;
    // Switches the payment screen to its Activity tab (a form's validation points there).
    void ShowActivityTab();
    TCustDuesActivityForm& Screen() { return screen_; }

protected:
    // A part of the payment screen, not a dialog: Escape does not close it.
    void reject() override {}

private:
    // The form is told its activity goes and the paid-through dates return to before it.
    void UndoActivityEffects();
    void ShowLastActivities();
    void DebugLine(const QString& line);
    void SelectCurrentActivityButton();
    void ApplyRoleRightsToItems();
    QHash<QString, QString> ruleHelp_;
    // The activity codes of the radio items, in their order.
    QStringList itemCodes_;
    // The activity asked for a read-only screen for the open transaction.
    bool screenReadOnly_ = false;
    // The slot of the hand-over, or an error naming it when the module left it empty.
    static TDataSet& Slot(TDataSet* slot, const char* property);
    static TClientDataSet& ClientSlot(TDataSet* slot, const char* property);
    // The handed-over callbacks; one the module left empty does nothing (and finds no changes).
    void Recalc();
    bool ChangesMadeSomewhere(bool revert);
    TActivityChoiceHandOver handOver_;
    TCustDuesActivityForm& screen_;
    TCustDuesActivityDataForm& module_;
    activities::TActivityCharges charges_;
    std::unique_ptr<TCustomActivityForm> form_;
};

// The chooser the payment screen makes (installed by InstallActivitiesLibrary).
OSTRIVO_ACTIVITIES_EXPORT std::unique_ptr<IActivityChooser> MakeActivityChooser(TCustDuesActivityForm& screen,
                                                                               QWidget* choicePanel,
                                                                               QWidget* entryPanel);
