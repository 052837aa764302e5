#pragma once
// The values the payment applier works with: its rule flags and selections, the member's unapplied
// payments and unpaid charges as read for the member, and the run's counters.
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace dues {

// Which members a run takes.
enum class TApplyMode { OneBatch = 0, OneMember = 1, OnePeriod = 2, All = 3 };
// Whether a payment's period is its batch's BATCH_PERIOD or the payment's own CHARGE_PERIOD.
enum TPeriodMode { pmBatchPeriod, pmPaymentPeriod };
// The restricted filter of the charges ("Pay:") and of the payments ("Use:").
enum class TRestrictionFilter { All = 0, OnlyRestricted = 1, AllExceptRestricted = 2 };

// The rule flags, as the dialog's boxes set them by default.
struct OSTRIVO_DUES_EXPORT TApplierRules {
    bool MatchPeriod = false;  // true: a charge is paid only from a payment of its own period
    bool MatchChargeAndPayment = false;  // never true: the payments carry no CHARGE_TABLE_ID
    bool MatchRestricted = false;
    bool FirstApplicableChargeOnly = false;
    bool AddPositiveCredits = true;
    bool SubtractNegativeCredits = false;
    bool PayNegativeCharges = false;
    bool ShortForChargeOK = true;
    bool PartialChargeOK = false;
    bool PartialPaymentOK = true;
    // "Do not use credit": payments of 0.00 are left out.
    bool DoNotUseCredit = false;
    // Mode All only: a new payment batch with a zero payment per member pays the charges.
    bool CreatePaymentBatch = false;
};

// One unapplied payment of the member (the placeholder paying from the credit balance has keys -2).
struct OSTRIVO_DUES_EXPORT TApplierPayment {
    int PaymentTableID = 0;
    int TransactionTableID = 0;
    int TransactionBatchTableID = 0;
    QString PaymentTypeCode;
    TMoney PaymentAmount;
    TMoney CreditAmount;
    QString Applied;
    QString Restricted;
    QDate TransactionDate;
    QString ActivityCode;
    QDate BatchPeriod;

    bool IsPlaceholder() const { return PaymentTableID == kPlaceholderKey; }
    bool IsRestricted() const { return Restricted == QStringLiteral("T"); }
    static constexpr int kPlaceholderKey = -2;
};

// One unpaid charge of the member with its charge type's columns.
struct OSTRIVO_DUES_EXPORT TApplierCharge {
    int ChargeTableID = 0;
    int MemberTableID = 0;
    int PaymentTableID = 0;  // 0: none
    QString ChargeCode;
    int ChargeQuantity = 0;
    TMoney ChargeAmount;
    QDate ChargeDate;
    QDate PaidThruDate;
    QString Applied;
    int ControlFlag = 0;
    QString ChargeSubcode;
    TMoney MasterChargeAmount;
    bool HasMasterChargeAmount = false;
    int MasterChargeTableID = 0;
    int Priority = 0;
    QString FieldCode2;
    QString DateVariableType;
};

// What a run did, zeroed per run.
struct OSTRIVO_DUES_EXPORT TApplierCounters {
    int PaymentsDone = 0;
    int ChargesDone = 0;
    int HistoryDone = 0;
    int PaidthruDone = 0;
    int CreditsDone = 0;
};

}  // namespace dues
