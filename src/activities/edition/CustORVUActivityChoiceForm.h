#pragma once
// TCustORVUActivityChoiceForm: the union edition's rules on the activity chooser. Which activities a
// member may have (arrears, undeletable dues, withdrawal: the FLAGS bits of the activity type), which
// activity a new transaction starts with, when the basic dues charge goes to the end of the quarter,
// who may be charged the "PBF" fee and the extra right of an "FP" member's dues charge.
#include "activities/ActivitiesExport.h"
#include "activities/chooser/CustomActivityChoiceForm.h"

class TCustORVUDuesActivityDataForm;

// The FLAGS bits of an activity type that the edition's rules read.
namespace activities::EditionFlag {
inline constexpr int PaidAhead = 2;            // disabled when not behind
inline constexpr int LessThanFourBehind = 4;   // disabled when fewer than 4 periods behind
inline constexpr int InArrears = 8;            // disabled when more than 3 periods behind
inline constexpr int AheadOfBatch = 16;        // disabled when paid past the batch period
inline constexpr int UpToDate = 256;           // disabled when not behind
inline constexpr int UndeletableDues = 32;     // disabled while an undeletable 'D' charge is unpaid
inline constexpr int WithdrawalOnly = 64;      // disabled unless withdrawn long ago ("Z") or far behind
inline constexpr int ReturnFromWithdrawal = 128;  // a withdrawn "BA" far behind must be reinitiated
}  // namespace activities::EditionFlag

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUActivityChoiceForm : public TCustomActivityChoiceForm {
    Q_OBJECT
public:
    TCustORVUActivityChoiceForm(TCustDuesActivityForm& screen, QWidget* choicePanel, QWidget* entryPanel);

    // Periods of the office's period type from the member's 'D' paid-through date to the batch
    // period (positive when behind); 1000 when the date is unknown (at or before day 30000).
    int PeriodsBehind();
    bool PaidThruKnown();

    bool ActivityDisabledForMember(int flags) override;
    QDate GetChargePeriod(const QString& chargeCode) override;
    void ChargeCodeAdded(const QString& chargeCode) override;
    bool PermitThisCharge(const QString& chargeCode) override;
    QString GetDefaultActivity() override;
    void ChargeRightsSet(TClientDataSet& target, bool add) override;
    void ReEnableSomeActivityButtons() override;

    // Takes the rights of the activity's first 'D' requirement off the member's earlier unpaid 'D'
    // charge (the one a reinstatement that made no dues charge of its own gave them to).
    void RemoveRightsOnExistingcharge(const QString& chargeCode);
    // Every activity the role may have becomes available for this transaction. It is a rule
    // exception: refused without the right "$DUES_RULE_EXCEPTION", and its use is audited.
    void BreakRulesBtnClick();

    // The edition's dues module (null on the base engine).
    TCustORVUDuesActivityDataForm* Edition();

protected:
    QString MemberText(const char* field);
    bool OptionOn(const char* name);

private:
    // The first unpaid 'D' charge that does not belong to the open transaction gets (or loses) the
    // rights of the activity's first 'D' requirement.
    void MoveRightsOnEarlierDuesCharge(bool add, bool otherTransactionOnly);
    void SetHelpText(const QString& text);
    bool HasUndeletableUnpaidDues();
};
