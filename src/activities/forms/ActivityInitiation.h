#pragma once
// TActivityInitiationForm: makes an applicant a member of the local: the initiation date, the member
// type and with it a card number from the type's generator, the initiation fee, the first dues
// paid-through date and the required charges, all in the open transaction.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUEntranceActivty.h"

class OSTRIVO_ACTIVITIES_EXPORT TActivityInitiationForm : public TCustORVUEntranceACtivityForm {
    Q_OBJECT
public:
    explicit TActivityInitiationForm(QWidget* parent, const QString& name = QStringLiteral("TActivityInitiationForm"));

    TDBComboBox* JobClassLookupCombo;
    TDBPictureEdit* InitiationAmountEdit;
    QLabel *JobClassLabel, *InitiationAmountLabel;
    TDBCheckBox *RegisteredVoterCheck, *VeteranCheck;

    void AfterCreate() override;
    void DeletingActivity() override;
    void LoadDefaults() override;
    bool PostMemberChanges() override;
    void RevertingActivity() override;
    bool ValidateActivity() override;
    void AfterSave() override;
    bool ShowDeathBenefitCounts() override { return true; }
    // Whether the initiation date and the 'I' paid-through row are set (false: NM to A/BA).
    virtual bool IsFullInitiation() { return true; }
    virtual void BeforeRecreateCharges() {}
    void CardEditEnter() override;

    // The handlers of the person's changes, each guarded against the changes it makes itself.
    void InitDateEditChange(const QDate& date);
    void MEmber_Type_LookupDropDown();
    void MEmber_Type_LookupCloseUp(const QString& chosenType);
    void JobClassLookupComboCloseUp(const QString& jobClass);
    void InitiationAmountEditExit();
    void WorkPdThruEditUserChangedPeriod(const QString& newPeriod);

    // The latest initiation date: the last day of the batch period's month.
    QDate LatestInitiationDate() const { return FLatestInitDate; }
    QDate NewPaidthruDate, ActivityDate;
    QString FOldMemberType, FOldIssuedCardNumber;

protected:
    // Re-creates the activity's charges and paid-through rows from the initiation (or activity) date.
    void Recompute();
    void ShowActivityPeriod(const QDate& date);
    void SetInitiationDate(const QDate& date);
    bool InSomeEvent = false;
    QDate FLatestInitDate;
    // The type the user is to choose, proposed by LoadDefaults.
    QString FDefaultType;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// TActivityNMtoABForm: a non-member becomes "A" or "BA" through the initiation screen, without a new
// initiation date or initiation paid-through row. TActivityAPtoABForm also hides the initiation fee.
class OSTRIVO_ACTIVITIES_EXPORT TActivityNMtoABForm : public TActivityInitiationForm {
    Q_OBJECT
public:
    explicit TActivityNMtoABForm(QWidget* parent, const QString& name = QStringLiteral("TActivityNMtoABForm"));
    bool RestoreOldPaidThru() override { return false; }
    bool IsFullInitiation() override { return false; }
    void AfterCreate() override;
    void LoadDefaults() override;
    void ActivityDateEditUserChangedPeriod(const QString& newPeriod);
};

class OSTRIVO_ACTIVITIES_EXPORT TActivityAPtoABForm : public TActivityNMtoABForm {
    Q_OBJECT
public:
    explicit TActivityAPtoABForm(QWidget* parent);
};
