#pragma once
// TActivityTransferInForm: a member who comes from another local, or back from PWC, military or
// pension status. Where the member comes from (Old_Member_Status) is fixed when the activity is
// filled and decides which prior-local controls exist; the member keeps the old local's card number
// and the old local's initiation money is recorded.
// TActivityReturnToTradeForm is the same activity with the old-local and "New" groups hidden.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUEntranceActivty.h"

class OSTRIVO_ACTIVITIES_EXPORT TActivityTransferInForm : public TCustORVUEntranceACtivityForm {
    Q_OBJECT
public:
    explicit TActivityTransferInForm(QWidget* parent, const QString& name = QStringLiteral("TActivityTransferInForm"));

    TDBComboBox* TransferFromCombo;
    TtvnDBPeriodSpin* PdThruEdit;
    QLabel* PdThruLabel;
    QGroupBox *OldLocalGroup, *NewGroup;
    TDBPictureEdit *OldLocNumEdit, *InitFeeEdit, *PriorCardEdit;
    QLabel *MatchesHomeLocalLabel, *OldInitFeeLabel, *PriorCardLabel, *PriorInitDateLabel, *DiffInFeeLabel;
    TActivityDBDateEdit* PriorInitDateEdit;

    void AfterCreate() override;
    void LoadDefaults() override;
    void LoadLastData() override;
    bool PostMemberChanges() override;
    bool ValidateActivity() override;
    void BeforeSave() override;
    bool ShowDeathBenefitCounts() override { return true; }
    bool CardEditExit() override;

    void OldLocNumEditExit();
    void InitFeeEditExit();
    void PriorCardEditExit();
    // A paid-through spin changed by the person: "Pd Thru" for code 'D', "Work Pd thru" for 'W'.
    void PaidThruPeriodSpinUserChangedPeriod(const QString& chargeCode, const QString& newPeriod);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString OldStatus();
    bool FromAnotherLocal();
    QString HomeLocal();
    // The controls each origin has (after LoadDefaults and LoadLastData).
    void EnableByOrigin();
    void AdjustActivityDate();
};

class OSTRIVO_ACTIVITIES_EXPORT TActivityReturnToTradeForm : public TActivityTransferInForm {
    Q_OBJECT
public:
    explicit TActivityReturnToTradeForm(QWidget* parent);

protected:
    void FormShow() override;
};
