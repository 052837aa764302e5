#pragma once
// The charges an activity requires and the member's paid-through dates it reads and moves, all in the
// open transaction of the dues module (its unpaid and paid charges, its paid-through rows, its
// activity detail record). Nothing here writes to the database: the transaction's save does. The
// activity chooser and its forms answer the questions in the hooks; left empty, each has the default
// named beside it, so that a batch caller runs the rules alone.
#include "activities/ActivitiesExport.h"
#include "platform/data/Money.h"
#include "framework/periods/Periods.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

class TClientDataSet;
class TCustDuesActivityDataForm;

namespace activities {

// A date counts as known only when it is later than day 30000 (18 February 1982).
OSTRIVO_ACTIVITIES_EXPORT bool IsKnownDate(const QDate& date);
// Day -1: given as both dates to SetMemberPaidThru, the member's row of the code is deleted.
inline const QDate kDeletePaidThruRow = QDate(1899, 12, 29);

// CHARGE.CONTROL_FLAG bits the activity rules set or test.
namespace ActivityFlag {
constexpr qint32 MayNotUnpay = 1, CannotEdit = 2, CannotDelete = 4, FirstChargeOnly = 64, MustBePaidNow = 32768,
                 CreatedByActivity = 65536, UnitCostCanBeEdited = 131072, FailureIsWarning = 2097152;
}

// Where a requirement row's charges go: the paid-through target and how many times the row is
// charged, from its PAID_THRU_METHOD.
struct OSTRIVO_ACTIVITIES_EXPORT TRequirementTarget {
    QDate Target;
    int Count = 1;
};
struct OSTRIVO_ACTIVITIES_EXPORT TTargetContext {
    TtvnPeriodType PeriodType = ptMonthly;
    QDate EffectiveDuesDate;
    QDate CurrentBatchPeriod;
    // The activity's charge period of the code (method 3).
    QDate ChargePeriod;
    // The member's paid-through date of the code (method 7).
    QDate MemberPaidThru;
    // The periods the module charges up to the end of its period from a date (method 6).
    std::function<int(const QDate& start)> QuantityToEndOfPeriod;
};
OSTRIVO_ACTIVITIES_EXPORT TRequirementTarget RequirementTarget(int method, const QDate& paidThruDate, int offset,
                                                               const TTargetContext& context);

class OSTRIVO_ACTIVITIES_EXPORT TActivityCharges {
public:
    explicit TActivityCharges(TCustDuesActivityDataForm& module);

    // --- the activity's side (chooser and form); the defaults in brackets
    std::function<bool(const QString& chargeCode)> PermitThisCharge;  // [true]
    std::function<bool()> ChargeIsExempt;                              // [false]
    std::function<void()> BeforeCreateRequiredCharges;                 // [nothing]
    std::function<QDate(const QString& chargeCode)> GetChargePeriod;   // [CurrentBatchPeriod]
    std::function<void(const QString& chargeCode)> ChargeCodeAdded;    // [nothing]
    // After a charge got (or lost) its requirement's rights, the edition's extra bits. [nothing]
    std::function<void(TClientDataSet& target, bool add)> ChargeRightsSet;
    // The payment screen refuses its payment page (the must-be-paid check then passes). [false]
    std::function<bool()> PaymentTabDenied;

    // The requirement rows of the current activity (narrowed by the chooser), the current activity's
    // code and its dates.
    TClientDataSet* Requirements = nullptr;
    QString CurrentActivityCode;
    QDate CurrentEffectiveDuesDate;
    QDate CurrentBatchPeriod;
    // Constant unit amounts the activity form set, by the requirement's charge code (0: computed).
    QHash<QString, TMoney> UnitChargeAmount;

    // --- charges
    void CreateRequiredCharges(bool checkPreload);
    void CreateCharge(const QString& chargeCode, const QDate& targetPaidThruDate, bool thisIsAPaidThruRequirement,
                      TMoney constantUnitAmount);
    void SetUserRightsOnCharge(TClientDataSet& target, bool add);
    void ReviewPaidCharges(const QString& chargeCode, const QDate& paidThruDate, bool setRights, bool& requirementIsMet);
    void PayOffAnyUnpaidCharges(const QString& chargeCode, const QDate& paidThruDate);
    // The member has an unpaid charge of the code.
    bool ChargeExists(const QString& chargeCode);
    bool ChargeExistsUnpaidOrPaid(const QString& chargeCode);
    // Unpays every paid charge of the code paid by the open transaction.
    void UnpayCharges(const QString& chargeCode);
    void DropAllAutoCharges();
    void CleanupActivityCharges();
    // True when the save may go on; false after the must-be-paid charges were paid on request.
    // Refused (the person said no, or a charge would not take the payment): EAbort.
    bool CheckUnpaidChargesForFlags();
    bool VerifyRequirements();

    // --- paid-through dates and counts
    QDate GetPaidThruDate(const QString& chargeCode);
    int GetPaidThruCount(const QString& chargeCode);
    QString GetMemberPaymentInfo(const QString& fieldName, const QString& chargeCode);
    void SetMemberPaidThru(const QString& chargeCode, const QDate& paidThruDate, const QDate& chargeThruDate,
                           bool setPaidThru, bool setChargeThru, bool saveOldDates);
    void SetMemberPaidThruCounts(const QString& chargeCode, int paidThruCount, int chargeThruCount, bool setPaidThru,
                                 bool setChargeThru);
    // Remembers the member's "D" dates before the activity in the detail record, once.
    void SavePaidThruDate();

    // --- what the activity form base does with them
    // Sets both dates of every requirement's code (and its PAID_THRU_CHARGE_CODE) to the end of the
    // month of paidThruDate, moved by each row's offset in turn (offsets add up).
    void ResetPaidThruDate(const QDate& paidThruDate);
    // Writes the requirement rows' PAID_THRU_DATE from an effective date (only the first row's offset
    // moves the period).
    void UpdateRequirementsPaidThruDate(const QDate& effectiveDate);
    // Puts the old "D" dates back when the row still holds what the activity set.
    void ResetPaidThruToBeforeActivity(bool restoreOldPaidThru);
    void SetNewMemberStatus(const QString& newStatus);
    void SetLastActivityDate(const QString& activityCode, const QDate& date);

private:
    TtvnPeriodType PeriodType() const;
    TClientDataSet& PaidThru();
    // The id of the last charge CreateCharge made (0: none).
    qint64 lastCreatedCharge_ = 0;
    TCustDuesActivityDataForm& module_;
};

}  // namespace activities
