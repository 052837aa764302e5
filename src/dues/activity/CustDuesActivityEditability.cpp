// Whether an open transaction may still be changed: its batch open, each of its charges still the
// latest of its code, the member values it wrote still in place, and no locked kind of payment. A
// refusal is a read-only answer with the reason in BlockMessage.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesFlags.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

using namespace dues;

namespace {

// Yields an empty string when the set is closed or has no row, or when the field is missing, so
// the code comparisons below simply come out false instead of throwing.
QString PaymentText(TDataSet& payment, const char* name) {
    TField* f = payment.Active() && !payment.IsEmpty() ? payment.FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Both walks in LatestChargesTest start at the last row, so within this order the first row met of
// a code is its latest.
const QString kChargeIndex = QStringLiteral("APPLIED; CHARGE_DATE; Paid_Thru_Date");

}  // namespace

// The tests run in a chain that stops at the first refusal, so a later test cannot replace the
// reason already left in BlockMessage. Clearing the message first keeps a reason from an earlier
// run out of this answer.
bool TCustDuesActivityDataForm::ShouldFormBeReadOnly() {
    try {
        BlockMessage.clear();
        BatchOpen = BatchIsOpen();
        bool latest = AuditValuesStillCurrent() && LatestChargesTest();
        if (latest)
            latest = TransactionModifiable() && EditableInLaterPeriod();
        // Kept apart from the batch state: a transaction that passes every test in a closed batch
        // is read-only, yet still marked as most recent.
        FMostRecentTransaction = latest;
        bool readOnly = true;
        if (latest && BatchOpen)
            readOnly = BlockedCreditCardPayment();
        return readOnly;
    } catch (const std::exception& e) {
        // A test that could not be finished does not unlock the transaction.
        const QString message = ExceptionMessage(e);
        // The message is shown only while the payment screen is visible; the log entry is written
        // either way.
        if (PaymentScreen && PaymentScreen->IsVisible())
            Tell(TDuesNote::Error, QStringLiteral("Error - ") + message);
        Log(QStringLiteral("Error in ShouldFormBeReadONly: ") + message);
        return true;
    }
}

// Tests the paid charges, then the unpaid ones, each code once at its latest row. It moves the
// cursors of both sets and leaves each walked set on its first row. A closed or empty set passes.
bool TCustDuesActivityDataForm::LatestChargesTest() {
    bool result = true;
    // The latest-paid test finds each code's row in the whole paid-through set.
    if (PaidThruClone1 && PaidThruClone1->Active()) {
        PaidThruClone1->SetFiltered(false);
        PaidThruClone1->CancelRange();
    }
    if (PaidChargeBDS.Active() && !PaidChargeBDS.IsEmpty()) {
        TControlsDisabled off(PaidChargeBDS);
        SafeFilter(PaidChargeBDS, kChargeIndex, QStringLiteral("T"), QStringLiteral("T"));
        QStringList seen;
        // With rows A, B, A the walk tests the last A, then B, and skips the first A because its
        // code is already in the list.
        for (PaidChargeBDS.Last(); !PaidChargeBDS.Bof(); PaidChargeBDS.Prior()) {
            const QString code = F(PaidChargeBDS, "CHARGE_CODE")->AsString();
            if (!seen.contains(code)) {
                seen << code;
                if (!IsLatestPaidCharge()) {
                    result = false;
                    break;
                }
            }
            if (PaidChargeBDS.RecNo() <= 1)
                break;
        }
        PaidChargeBDS.First();
    }
    // Stops here so the unpaid walk cannot overwrite the reason for a paid charge's refusal.
    if (!result)
        return false;
    if (UnpaidChargeBDS.Active() && !UnpaidChargeBDS.IsEmpty() && PaidThruClone1) {
        TControlsDisabled off(UnpaidChargeBDS);
        const QVariant transaction = F(TransactionBDS, "TRANSACTION_TABLE_ID")->Value();
        QStringList seen;
        for (UnpaidChargeBDS.Last(); !UnpaidChargeBDS.Bof(); UnpaidChargeBDS.Prior()) {
            const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
            // A discontinuous row is passed over without marking its code as seen, so an earlier
            // continuous row of the same code still gets its test.
            const bool discontinuous =
                IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::Discontinuous);
            if (!seen.contains(code) && !discontinuous) {
                seen << code;
                // Must come before ChargeIsLatestOfCode, which reads the current row of
                // PaidThruClone1 and does no locate of its own.
                const QChar kind = GetChargeCodeDateVariable(code, *PaidThruClone1, true);
                const bool own = F(UnpaidChargeBDS, "TRANSACTION_TABLE_ID")->Value() == transaction;
                if (KeepsPaidThruRow(kind) && own && !ChargeIsLatestOfCode()) {
                    const TtvnPeriodType type = PeriodTypeFromString(GlobalPeriodTypeString);
                    BlockMessage =
                        QStringLiteral("The unpaid charge of code %1 is no longer the most recent charge of this type.\r"
                                       "The charges of this type must be continuous.\rThe current charged thru date is %2.")
                            .arg(code, PeriodToString(type, PeriodOf(F(*PaidThruClone1, "PAID_THRU_DATE"))));
                    result = false;
                    break;
                }
            }
            if (UnpaidChargeBDS.RecNo() <= 1)
                break;
        }
        UnpaidChargeBDS.First();
    }
    return result;
}

// Works on the current rows of UnpaidChargeBDS and PaidThruClone1, so the caller has to position
// both first. An empty paid-through set or an invalid date on either side counts as not the
// latest.
bool TCustDuesActivityDataForm::ChargeIsLatestOfCode() {
    if (NormalizeCumulativeCharges)
        return true;
    if (!PaidThruClone1 || PaidThruClone1->IsEmpty())
        return false;
    const TtvnPeriodType type = PeriodTypeFromString(GlobalPeriodTypeString);
    const QDate charge = PeriodOf(F(UnpaidChargeBDS, "PAID_THRU_DATE"));
    const QDate chargeThru = PeriodOf(F(*PaidThruClone1, "CHARGE_THRU_DATE"));
    // Period ends are compared, not raw dates: with monthly periods, March 5 and March 31 match,
    // while March 31 and April 1 do not.
    return charge.isValid() && chargeThru.isValid() && PeriodEndDate(type, charge) == PeriodEndDate(type, chargeThru);
}

// The reason is written only during a batch action; at other times the caller gets the answer
// alone and BlockMessage stays as it was.
bool TCustDuesActivityDataForm::GetReceipted() {
    const bool receipted = PaymentBDS.Active() && !PaymentBDS.IsEmpty() && !F(PaymentBDS, "RECEIPT_NUMBER")->IsNull();
    if (receipted && BatchAction)
        BlockMessage = QStringLiteral("Transaction was receipted");
    return receipted;
}

bool TCustDuesActivityDataForm::IsCreditCardPayment() { return PaymentText(PaymentBDS, "PAYMENT_TYPE_CODE") == "CC"; }

bool TCustDuesActivityDataForm::IsOnlinePayment() { return PaymentText(PaymentBDS, "PAYMENT_SOURCE_CODE") == "ONLINE"; }

// All three conditions must hold, so a card payment from another source, or an online one of
// another type, stays editable. ShouldFormBeReadOnly returns this result directly as its read-only
// answer.
bool TCustDuesActivityDataForm::BlockedCreditCardPayment() {
    const bool blocked = IsCreditCardPayment() && IsOnlinePayment() && CreditCardPaymentsLocked();
    if (blocked)
        BlockMessage = QStringLiteral("Credit card payments cannot be edited once they are saved.");
    return blocked;
}

// The source alone decides here, whatever the payment type, which makes this stricter than
// BlockedCreditCardPayment. With no payment row the answer is true.
bool TCustDuesActivityDataForm::WebPaymentChangeable() {
    if (PaymentText(PaymentBDS, "PAYMENT_SOURCE_CODE") == "ONLINE") {
        BlockMessage = QStringLiteral("Web payments cannot be deleted or changed.");
        return false;
    }
    return true;
}
