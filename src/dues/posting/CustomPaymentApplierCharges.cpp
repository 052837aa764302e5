// The payment applier's charge rules: the fourteen tests a charge meets with one payment, paying it in
// full or in part, the member history and the paid-through date it moves, and the payment's credit.
#include "dues/posting/CustomPaymentApplier.h"

#include "db/access/NoBDEErrors.h"
#include "dues/records/DuesExceptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"

namespace dues {

namespace {

// PayCharges masks ControlFlag with this bit, so a charge can be paid in part only when the bit is
// set, whatever the other bits hold.
constexpr int kPartlyPayableFlag = 1024;
// 132102 is 131072 + 1024 + 6 and so contains the kPartlyPayableFlag bit: what is left of a charge
// after a part payment can be paid in part again by a later payment.
constexpr int kRemainderControlFlag = 132102;
constexpr int kPaidPartControlFlag = 132096;

TMoney AbsOf(TMoney m) { return m < TMoney() ? -m : m; }
// An invalid date becomes a null value, so that the column is written as NULL.
QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }
// The payment's key as the charges it paid hold it: the credit-balance placeholder's -2 marks a charge paid
// from the balance, so that no reader that takes a NULL key for "unpaid" counts it as open.
QVariant PaymentKey(const TApplierPayment& p) { return p.PaymentTableID; }
// The placeholder has no transaction of its own.
QVariant TransactionKey(const TApplierPayment& p) { return p.IsPlaceholder() ? QVariant() : QVariant(p.TransactionTableID); }

}  // namespace

// Records why a charge was passed over and returns normally, so the loop in PayCharges goes on
// with the next charge. Reason holds the latest refusal only; PayCharges clears it before each
// charge.
void TCustomPaymentApplier::Refuse(const TApplierCharge& charge, const QString& reason) {
    Reason = reason;
    Log(QStringLiteral("Payment Applier, charge %1 of member %2 not paid: %3")
            .arg(charge.ChargeTableID)
            .arg(charge.MemberTableID)
            .arg(reason));
}

// Turns the row count of a guarded CHARGE update into a decision. The updates match only a row not
// yet marked 'T', so zero rows means the charge can no longer be paid here, and the caller must
// return before it takes any money. Setting Applied in memory makes a later pass over the same
// list stop at its first test.
bool TCustomPaymentApplier::PaidElsewhere(int rowsUpdated, TApplierCharge& charge) {
    if (rowsUpdated > 0)
        return false;
    // Another workstation paid it since the charge list was read.
    charge.Applied = QStringLiteral("T");
    Refuse(charge, QStringLiteral("Already Paid"));
    return true;
}

// Shared last step of PayInFull and PayInPart. The hook AfterChargePaid runs last, when the
// history and the paid-through date are already written.
void TCustomPaymentApplier::ChargePaid(const TApplierCharge& charge, const TApplierPayment& payment) {
    WriteHistory(charge, payment);
    UpdatePaidThruDate(charge, payment);
    AfterChargePaid(charge, payment);
}

// Offers one payment to every charge in list order. Each charge falls into the first branch that
// fits, so the order of the tests decides both the outcome and the reason logged. The sums still
// available shrink as charges are paid, so an earlier charge can leave too little for a later one.
void TCustomPaymentApplier::PayCharges(TApplierPayment& payment, TMoney creditBalance, TMoney restricted) {
    const TMoney credit = payment.CreditAmount;
    // Chooses between the member's whole balance and this payment's own credit. With a credit of
    // 50 and a balance of 80, AddPositiveCredits makes 80 available, otherwise 50; with a balance
    // of 30, SubtractNegativeCredits makes 30 available, otherwise 50.
    const bool exceeds = creditBalance - credit > kCredit;
    TMoney available = (exceeds && Rules.AddPositiveCredits) || (!exceeds && Rules.SubtractNegativeCredits) ? creditBalance : credit;
    const TMoney restrictedCredit = payment.IsRestricted() ? credit : TMoney();
    // The same choice for restricted money. An unrestricted payment adds nothing of its own, so
    // its restrictedCredit is zero.
    const bool restrictedExceeds = restricted - restrictedCredit > kCredit;
    TMoney restrictedAvailable =
        (restrictedExceeds && Rules.AddPositiveCredits) || (!restrictedExceeds && Rules.SubtractNegativeCredits)
            ? restricted
            : restrictedCredit;
    // Starts at zero for each payment: PayInFull and PayInPart add to it, and WritePayment deducts
    // it from the credit.
    TotalChargesPaid = TMoney();
    bool stop = false;
    try {
        for (TApplierCharge& charge : chargeList_) {
            Reason.clear();
            // Positive when the money falls short, negative when some is left over: a charge of 70
            // against 50 gives 20, a charge of 30 gives -20. Both differences are computed anew
            // for each charge because paying one changes the sums.
            const TMoney diff = charge.ChargeAmount - available;
            const TMoney restrictedDiff = charge.ChargeAmount - restrictedAvailable;
            const bool restrictedCharge = charge.ChargeSubcode == QStringLiteral("T");
            const bool partlyPayable = (charge.ControlFlag & kPartlyPayableFlag) == kPartlyPayableFlag;
            const bool diffZero = AbsOf(diff) < kZero;
            if (charge.Applied == QStringLiteral("T")) {
                Refuse(charge, QStringLiteral("Already Paid"));
            } else if (Rules.MatchPeriod && (PeriodMode == pmPaymentPeriod || payment.BatchPeriod != charge.PaidThruDate)) {
                // The payments carry no period of their own, so in payment-period mode none matches.
                Refuse(charge, QStringLiteral("Periods do not match"));
            } else if (Rules.MatchRestricted && restrictedCharge && !payment.IsRestricted()) {
                Refuse(charge, QStringLiteral("Restricted charge requires restricted payment"));
            } else if (Rules.MatchRestricted && payment.IsRestricted() && !restrictedCharge) {
                Refuse(charge, QStringLiteral("Restricted payment requires restricted charge"));
            } else if (Rules.MatchRestricted && payment.IsRestricted() && restrictedCharge && restrictedDiff > kZero &&
                       !partlyPayable && !Rules.ShortForChargeOK) {
                Refuse(charge, QStringLiteral("Restricted balance not enough to pay charge"));
                // Only this refusal and the final "Does not qualify" set stop. Charges refused as
                // paid, of another period, of the wrong kind, negative or zero do not count as the
                // first applicable one.
                stop = stop || Rules.FirstApplicableChargeOnly;
            } else if (!Rules.PayNegativeCharges && charge.ChargeAmount < -kZero) {
                Refuse(charge, QStringLiteral("Negative charge"));
            } else if (AbsOf(charge.ChargeAmount) < kZero) {
                Refuse(charge, QStringLiteral("Zero charge"));
            } else if (Rules.FirstApplicableChargeOnly && stop) {
                // Comes after the tests above, so a later charge that is paid, zero or otherwise
                // unsuitable still gets its own reason.
                Refuse(charge, QStringLiteral("First applicable only"));
            } else if (diffZero) {
                PayInFull(charge, payment, available, restrictedAvailable, creditBalance, restricted);
            } else if (Rules.PartialChargeOK && (diff > kZero || restrictedDiff > kZero) && partlyPayable) {
                // restrictedDiff alone can lead here, even when the general sum covers the charge;
                // PayInPart then finds the charge paid off in full.
                PayInPart(charge, payment, available, restrictedAvailable);
            } else if (Rules.PartialPaymentOK && ((diff < kZero && available > TMoney()) ||
                                                  (diff > -kZero && available < TMoney()))) {
                // Amounts that match within kZero were taken by the diffZero branch, so here money
                // is really left over: a charge of 30 against 50 leaves 20. The second half serves
                // a negative sum, where the charge lies above it.
                PayInFull(charge, payment, available, restrictedAvailable, creditBalance, restricted);
            } else if (Rules.ShortForChargeOK && diff > kZero) {
                // Pays the whole charge although the money is short: a charge of 70 against 50
                // takes the available sum to -20, and the next charge is compared with that.
                PayInFull(charge, payment, available, restrictedAvailable, creditBalance, restricted);
            } else {
                Refuse(charge, QStringLiteral("Does not qualify"));
                stop = stop || Rules.FirstApplicableChargeOnly;
            }
        }
    } catch (...) {
        // The payment is charged with what it paid before the failure.
        WritePayment(payment);
        // The hook runs on the failure path as well, before the exception goes on to the caller.
        AfterPaymentApplied(payment);
        throw;
    }
    WritePayment(payment);
    AfterPaymentApplied(payment);
}

// Takes TotalChargesPaid off the payment's credit, in the database and in memory. A payment that
// paid nothing is neither written nor counted in PaymentsDone.
void TCustomPaymentApplier::WritePayment(TApplierPayment& payment) {
    if (AbsOf(TotalChargesPaid) < kZero)
        return;
    const TMoney read = payment.CreditAmount;
    // A credit of 50 that paid 30 becomes 20. If the member's balance was used and 70 was paid, it
    // becomes -20.
    const TMoney credit = read - TotalChargesPaid;
    const QString applied = AppliedFlag(credit);
    if (!payment.IsPlaceholder()) {
        try {
            // Written over the credit as read: a payment another workstation used meanwhile stops here.
            const int rows = statements_.Exec(
                QStringLiteral("update PAYMENT set APPLIED = :APPLIED, CREDIT_AMOUNT = :CREDIT "
                               "where PAYMENT_TABLE_ID = :PAYMENT and coalesce(CREDIT_AMOUNT, 0) = :READ"),
                {{QStringLiteral("APPLIED"), applied},
                 {QStringLiteral("CREDIT"), QVariant::fromValue(credit)},
                 {QStringLiteral("PAYMENT"), payment.PaymentTableID},
                 {QStringLiteral("READ"), QVariant::fromValue(read)}});
            // No row matched, so the stored credit is no longer the one read. Throwing before the
            // assignments below leaves the payment in memory as it was.
            if (rows == 0)
                throw EDuesError(QStringLiteral("The payment %1 was changed at another workstation: run the payment "
                                                "applier again")
                                     .arg(payment.PaymentTableID));
        } catch (const std::exception& e) {
            Log(ExceptionMessage(e));
            throw;
        }
    }
    // The placeholder skips the update but gets its new credit here too, so the object stays
    // current in both cases.
    payment.CreditAmount = credit;
    payment.Applied = applied;
    ++Counters.PaymentsDone;
}

void TCustomPaymentApplier::PayInFull(TApplierCharge& charge, TApplierPayment& payment, TMoney& available,
                                      TMoney& restrictedAvailable, TMoney creditBalance, TMoney restricted) {
    // A charge turned down here is left alone: this method writes nothing and takes nothing from
    // either sum.
    if (!ChargeQualifies(charge.MemberTableID, Reason, available, restrictedAvailable, creditBalance, restricted))
        return;
    try {
        // Paid only while the database still holds it unpaid.
        const int rows = statements_.Exec(
            QStringLiteral("update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = :PAYMENT, PAID_PERIOD = :PERIOD "
                           "where CHARGE_TABLE_ID = :CHARGE and coalesce(APPLIED, 'F') <> 'T'"),
            {{QStringLiteral("PAYMENT"), PaymentKey(payment)},
             {QStringLiteral("PERIOD"), DateOrNull(BatchPeriod)},
             {QStringLiteral("CHARGE"), charge.ChargeTableID}});
        if (PaidElsewhere(rows, charge))
            return;
        // Runs only after the database accepted the update. A negative charge raises the sum: 50
        // less -10 gives 60.
        available -= charge.ChargeAmount;
        if (payment.IsRestricted())
            restrictedAvailable -= charge.ChargeAmount;
        charge.Applied = QStringLiteral("T");
        charge.PaymentTableID = payment.PaymentTableID;
        // Added before ChargePaid runs: if that throws, the handler in PayCharges still deducts
        // this charge from the payment.
        TotalChargesPaid += charge.ChargeAmount;
        ++Counters.ChargesDone;
        ChargePaid(charge, payment);
    } catch (const std::exception& e) {
        Log(ExceptionMessage(e));
        throw;
    }
}

// Splits a charge. With 40 available for a charge of 100, the existing row stays unpaid with 60
// and a new row of 40 is inserted as paid.
void TCustomPaymentApplier::PayInPart(TApplierCharge& charge, TApplierPayment& payment, TMoney& available,
                                      TMoney& restrictedAvailable) {
    const bool restrictedPart = payment.IsRestricted() && charge.ChargeSubcode == QStringLiteral("T") && Rules.MatchRestricted;
    // A reference, so the subtraction further down reduces the caller's own sum.
    TMoney& from = restrictedPart ? restrictedAvailable : available;
    const TMoney part = std::min(from, charge.ChargeAmount);
    // A remainder of up to kCredit counts as paid off. The row then keeps its full amount and no
    // second row is made.
    const bool paidOff = charge.ChargeAmount <= part + kCredit;
    const TMoney remaining = paidOff ? charge.ChargeAmount : charge.ChargeAmount - part;
    try {
        // The 132102 in the SQL text must stay equal to kRemainderControlFlag, which is set on the
        // charge in memory below.
        const int rows = statements_.Exec(
            QStringLiteral("update CHARGE set CONTROL_FLAG = 132102, CHARGE_AMOUNT = :AMOUNT, APPLIED = :APPLIED, "
                           "PAYMENT_TABLE_ID = :PAYMENT where CHARGE_TABLE_ID = :CHARGE and coalesce(APPLIED, 'F') <> 'T'"),
            {{QStringLiteral("AMOUNT"), QVariant::fromValue(remaining)},
             {QStringLiteral("APPLIED"), paidOff ? QStringLiteral("T") : QStringLiteral("F")},
             {QStringLiteral("PAYMENT"), paidOff ? PaymentKey(payment) : QVariant()},
             {QStringLiteral("CHARGE"), charge.ChargeTableID}});
        if (PaidElsewhere(rows, charge))
            return;
        from -= part;
        charge.ControlFlag = kRemainderControlFlag;
        charge.ChargeAmount = remaining;
        charge.Applied = paidOff ? QStringLiteral("T") : QStringLiteral("F");
        charge.PaymentTableID = paidOff ? payment.PaymentTableID : 0;
        TotalChargesPaid += part;
        ++Counters.ChargesDone;
        if (!paidOff) {
            TPostingRow paid;
            paid.Set(QStringLiteral("MEMBER_TABLE_ID"), charge.MemberTableID);
            paid.Set(QStringLiteral("TRANSACTION_TABLE_ID"), TransactionKey(payment));
            paid.Set(QStringLiteral("PAYMENT_TABLE_ID"), PaymentKey(payment));
            paid.Set(QStringLiteral("CHARGE_CODE"), charge.ChargeCode);
            // A payment without a transaction date gives the paid part today's date.
            paid.Set(QStringLiteral("CHARGE_DATE"), DateOrNull(payment.TransactionDate.isValid() ? payment.TransactionDate : Today()));
            paid.Set(QStringLiteral("PAID_THRU_DATE"), DateOrNull(charge.PaidThruDate));
            paid.Set(QStringLiteral("CHARGE_QUANTITY"), 1);
            paid.Set(QStringLiteral("CHARGE_UNIT_COST"), QVariant::fromValue(part));
            paid.Set(QStringLiteral("CHARGE_AMOUNT"), QVariant::fromValue(part));
            paid.Set(QStringLiteral("APPLIED"), QStringLiteral("T"));
            paid.Set(QStringLiteral("CONTROL_FLAG"), kPaidPartControlFlag);
            paid.Set(QStringLiteral("MASTER_CHARGE_AMOUNT"),
                     charge.HasMasterChargeAmount ? QVariant::fromValue(charge.MasterChargeAmount) : QVariant());
            // Parts split from one charge share a master key: the charge's own master if it has
            // one, otherwise the charge itself. Splitting it again therefore links the new part to
            // the same master.
            paid.Set(QStringLiteral("MASTER_CHARGE_TABLE_ID"),
                     charge.MasterChargeTableID != 0 ? charge.MasterChargeTableID : charge.ChargeTableID);
            paid.Set(QStringLiteral("PAID_PERIOD"), DateOrNull(BatchPeriod));
            statements_.InsertWithRandomKey(QStringLiteral("CHARGE"), paid, QStringLiteral("CHARGE_TABLE_ID"));
        }
        const TPostingValues keys{{QStringLiteral("MEMBER"), charge.MemberTableID}, {QStringLiteral("CODE"), charge.ChargeCode}};
        // Must run before the addition, since NULL plus an amount stays NULL in SQL and the part
        // would be lost.
        statements_.Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_AMOUNT = 0.00 where MEMBER_TABLE_ID = :MEMBER "
                                        "and CHARGE_CODE = :CODE and PAID_AMOUNT is null"),
                         keys);
        TPostingValues add = keys;
        add.emplace_back(QStringLiteral("PAID"), QVariant::fromValue(part));
        statements_.Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_AMOUNT = PAID_AMOUNT + :PAID "
                                        "where MEMBER_TABLE_ID = :MEMBER and CHARGE_CODE = :CODE"),
                         add);
        // Runs for a part as well as for the final payment; after a split, charge already holds
        // the remainder as its amount.
        ChargePaid(charge, payment);
    } catch (const std::exception& e) {
        Log(ExceptionMessage(e));
        throw;
    }
}

// Writes one history row for each period the charge covers, stepping back from its paid-through
// date: a quantity of 3 uses offsets 0, -1 and -2. A quantity of zero or an empty FieldCode2
// writes nothing.
void TCustomPaymentApplier::WriteHistory(const TApplierCharge& charge, const TApplierPayment& payment) {
    if (charge.FieldCode2.isEmpty())
        return;
    for (int i = 0; i < charge.ChargeQuantity; ++i) {
        const QDate date = IncPeriod(PeriodTypeFromString(charge.DateVariableType), -i, true, charge.PaidThruDate);
        const TPostingValues keys{{QStringLiteral("MEMBER"), charge.MemberTableID},
                                  {QStringLiteral("CODE"), charge.ChargeCode},
                                  {QStringLiteral("DAY"), DateOrNull(date)},
                                  {QStringLiteral("FIELD"), charge.FieldCode2}};
        // The insert needs PARAM as well, while the update below has no such parameter, so keys
        // stays without it.
        TPostingValues row = keys;
        row.emplace_back(QStringLiteral("PARAM"), payment.PaymentTypeCode);
        try {
            statements_.Exec(QStringLiteral("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, "
                                            "FIELD_CODE, PARAMETER_STRING) values (:MEMBER, :CODE, :DAY, :FIELD, :PARAM)"),
                             row);
        } catch (const std::exception& e) {
            // The member already has a row for this code, date and field. It is marked 'D' and not
            // duplicated; other errors go on to the caller.
            if (!IsKeyViolation(e))
                throw;
            statements_.Exec(QStringLiteral("update MEMBER_HISTORY set PARAMETER_STRING = 'D' where MEMBER_TABLE_ID = :MEMBER "
                                            "and CHARGE_CODE = :CODE and HISTORY_DATE = :DAY and FIELD_CODE = :FIELD"),
                             keys);
        }
        ++Counters.HistoryDone;
    }
}

void TCustomPaymentApplier::UpdatePaidThruDate(const TApplierCharge& charge, const TApplierPayment& payment) {
    const QString kind = charge.DateVariableType.left(1).toUpper();
    // The empty test is needed because contains() is true for an empty string. The first letter
    // alone decides, in either case, so "Monthly" and "m" both pass.
    if (kind.isEmpty() || !QStringLiteral("BMQSWY").contains(kind))
        return;
    // The charge's date is written without comparing it to the stored one, so among charges of one
    // code the last one paid sets it.
    statements_.Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = :DAY, PAYMENT_TABLE_ID = :PAYMENT "
                                    "where MEMBER_TABLE_ID = :MEMBER and CHARGE_CODE = :CODE"),
                     {{QStringLiteral("DAY"), DateOrNull(charge.PaidThruDate)},
                      {QStringLiteral("PAYMENT"), PaymentKey(payment)},
                      {QStringLiteral("MEMBER"), charge.MemberTableID},
                      {QStringLiteral("CODE"), charge.ChargeCode}});
    ++Counters.PaidthruDone;
}

}  // namespace dues
