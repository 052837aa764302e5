#pragma once
// TActivityReturnWithdrawalForm: a withdrawn member's dues restart from a chosen first period (never
// before the period after the last paid one); the birth date is confirmed, the "PBF" charge added and
// paid, and a member who returns as the other member type ("A" or "BA") gets no charges.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUActivityPaidThruReset.h"

class QSpinBox;
class TActivityDBDateEdit;
class TDBCheckBox;

class OSTRIVO_ACTIVITIES_EXPORT TActivityReturnWithdrawalForm : public TCustORVUActivityPaidThruResetForm {
    Q_OBJECT
public:
    explicit TActivityReturnWithdrawalForm(QWidget* parent);

    TActivityDBDateEdit* NewBirthDateEdit;
    TDBCheckBox* ReturnAsDiffTypeCheck;
    QLabel *ReturnAsDiffTypeLabel, *ConfirmBirthLabel;
    QGroupBox* CountsGroup;
    QSpinBox* DeathBenefitDBSpinEdit;
    int fOldDBValue = 0;

    bool RestoreOldPaidThru() override { return true; }
    void LoadDefaults() override;
    void LoadLastData() override;
    bool PostMemberChanges() override;
    void AfterSave() override;
    bool ChargeIsExempt() override;
    bool ShowDeathBenefitCounts() override { return true; }

    // The first period to pay changed (by the person, or by code with no sender).
    void MasterActivityDatePeriodSpinUserChangedPeriod(QObject* sender, const QString& oldPeriod,
                                                       const QString& newPeriod);
    // Checking or clearing "return as the other type" rebuilds the charges.
    void ReturnAsTypeChanged();
    void DeathBenefitDBSpinEditEnter();
    void DeathBenefitDBSpinEditChange();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddPBFCharge();
    void NameTheOtherType();
    void EnableFirstPeriod(bool enabled);
};
