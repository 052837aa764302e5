// The international office's rules for charges and payments: which charge codes are offered, the
// rules a charge must pass to be paid or unpaid, the deletion of reinstatement fees and of charges
// an NSF activity made, duplicate basic dues, and the control bits of new charges.
#include "dues/edition/CustORVUDuesActivityData.h"

#include "dues/activity/DuesFields.h"
#include "dues/activity/PublicDatasetList.h"
#include "dues/edition/EditionHelpers.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

using namespace dues;
using dues::edition::ForEachCharge;

namespace {

// The basic dues charge code. Comparisons with it are exact and case-sensitive, so "d" or "D "
// would miss the dues rules below.
const QString kD = QStringLiteral("D");

// Compares the whole value, case included, with each listed code in turn. Callers that want to
// ignore case must convert the value first, as IsNegativeCharge does.
bool OneOf(const QString& value, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (value == QLatin1String(code))
            return true;
    return false;
}

}  // namespace

// Decides the sign that the payment rules work with, which is not simply the sign of the amount. A
// charge code on the exempt list counts as not negative even when its amount is below zero, so the
// refund and mixed-sign rules leave it alone.
bool TCustORVUDuesActivityDataForm::IsNegativeCharge(TMoney amount, const QString& chargeCode, int quantity) {
    // The amount must lie below -10 ticks, so tiny remainders, and -10 ticks itself, do not count.
    // A negative quantity matters for basic dues alone: "D" with quantity -1 and amount 0 is
    // negative, while "PBF" with the same figures is not.
    const bool negative = amount < TMoney::FromTicks(-10) || (quantity < 0 && chargeCode == kD);
    if (!negative)
        return false;
    const QString code = chargeCode.toUpper();
    // The "-R" test looks anywhere in the upper-cased code. "ABC-R1" is therefore exempt, but
    // "R-IO" is not, because its hyphen is followed by "I".
    return !code.contains(QStringLiteral("-R")) && !OneOf(code, {"CDP", "WDA", "CWDP", "CINIT", "MOA", "CPRE"});
}

// --- charge codes offered

bool TCustORVUDuesActivityDataForm::ChargeTypeRowOffered(TDataSet& chargeType) {
    // An inactive charge type is dropped whatever its code. An active one other than "D" is
    // offered at once, and the member, local and arrears tests further down apply to basic dues
    // alone.
    if (chargeType.FieldByName(QStringLiteral("ACTIVE_CHARGE"))->AsString().trimmed().toUpper() != QStringLiteral("T"))
        return false;
    if (chargeType.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString() != kD)
        return true;
    const QString activity = RulesActivity();
    // OptionValue is a callback that may not be set, so it is tested before the call. The local
    // number is then empty and matches nothing but an empty LOCAL_CODE.
    const QString localNumber = OptionValue ? OptionValue(QStringLiteral("LocalNumber")).trimmed() : QString();
    const bool homeLocal = MemberText("LOCAL_CODE").compare(localNumber, Qt::CaseInsensitive) == 0;
    QString resultStatus;
    if (!activity.isEmpty()) {
        // The lookup dataset is opened on first need and left open, so the next charge type row
        // can reuse it.
        if (!ActivityTypeBDS2.Active())
            ActivityTypeBDS2.Open();
        resultStatus = ActivityTypeBDS2.Lookup(QStringLiteral("ACTIVITY_CODE"), activity, QStringLiteral("RESULT_STATUS"))
                           .toString()
                           .trimmed();
    }
    const bool activeStatus = resultStatus == QStringLiteral("A");
    // Dues are offered in three cases: an "A" member of this local, an activity "I", "N" or "L"
    // that results in status "A", or a member of this local in another activity with that result.
    // For a member of another local, activity "N" resulting in "A" passes, while "R" with the same
    // result does not.
    const bool offered = (MemberText("MEMBER_STATUS_CODE") == QStringLiteral("A") && homeLocal) ||
                         (activeStatus && OneOf(activity, {"I", "N", "L"})) || (activeStatus && homeLocal);
    if (!offered)
        return false;
    const QString type = MemberText("MEMBER_TYPE_CODE");
    // Arrears narrow the offer further, except for types "FP" and "SR". Another type in arrears
    // gets "D" in the six listed activities, or elsewhere once FRuleException has been granted.
    if (InArrears() && type != QStringLiteral("FP") && type != QStringLiteral("SR"))
        return OneOf(activity, {"R", "X", "A", "N", "I", "L"}) || FRuleException;
    return true;
}

// --- paying

void TCustORVUDuesActivityDataForm::ValidateChargeSign(bool negative, const QString& activityCode, bool refundAccepted,
                                                       const QString& chargeCode) {
    // Activities "X", "V" and "O" take negative charges outright. In others
    // ChargeAllowedInActivity decides. The flag comes from IsNegativeCharge, so an exempt code
    // such as "CDP" passes here with an amount below zero.
    if (negative && !OneOf(activityCode, {"X", "V", "O"}) && !ChargeAllowedInActivity(activityCode, chargeCode, false, true))
        throw EChargeException(QStringLiteral("Negative charges can only be paid on a Payment Activity"));
    if (negative && chargeCode == kD && !refundAccepted)
        Abort();
    const QString type = RulesMemberType();
    // A member in arrears cannot pay positive dues in activity "X". The ways past this are type
    // "SR" or "FP", a charge flagged Discontinuous, or the ReinstatementRemoved status bit, which
    // CheckChargeDeletable sets when the reinstatement fees are deleted.
    if (!negative && chargeCode == kD && activityCode == QStringLiteral("X") && InArrears() &&
        type != QStringLiteral("SR") && type != QStringLiteral("FP") &&
        !IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::Discontinuous) &&
        !IsFlagSet(TransactionStatus(), TransStatus::ReinstatementRemoved))
        throw EChargeException(QStringLiteral("This member needs to be reinstated.  Dues charges can only be negative "
                                              "until reinstatement."));
}

// Called for negative basic dues. It accepts the refund by returning and refuses it by throwing,
// so the caller needs no result.
void TCustORVUDuesActivityDataForm::RefundRules(const QString& activityCode) {
    if (SkipRefundRules() || ChargeAllowedInActivity(activityCode, kD, true, true))
        return;
    if (CheckUnvoidedDuesBeforeRefund()) {
        // The query is closed before its parameters change and opened again afterwards, so that
        // the rows belong to this member and batch period and not to an earlier run.
        PaymentHistorySDS.Close();
        PaymentHistorySDS.QueryParams().ParamByName(QStringLiteral("MTID")).SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
        PaymentHistorySDS.QueryParams().ParamByName(QStringLiteral("PERIOD")).SetValue(BatchPeriod());
        PaymentHistorySDS.Open();
        bool unvoided = false;
        // One positive "D" row not marked voided is enough to block the refund. Rows with a
        // negative quantity are earlier refunds and do not count, and a blank VOIDED is read as
        // not voided.
        for (PaymentHistorySDS.First(); !PaymentHistorySDS.Eof() && !unvoided; PaymentHistorySDS.Next())
            unvoided = F(PaymentHistorySDS, "CHARGE_CODE")->AsString() == kD &&
                       F(PaymentHistorySDS, "CHARGE_QUANTITY")->AsInteger() > 0 &&
                       F(PaymentHistorySDS, "VOIDED")->AsString().trimmed().toUpper() != QStringLiteral("T");
        // Closed before the throw, so that a refused refund does not leave the query open.
        PaymentHistorySDS.Close();
        if (unvoided)
            throw EChargeException(QStringLiteral(
                "This member has un-voided dues transactions within the current period.  Before any refund "
                "transactions can be generated, all dues transactions within the current period must be voided.  To "
                "void these transactions, go to the member form, transactions tab."));
    }
    bool refundPaid = false;
    // The callback returns false to end the walk at the first paid refund. Because refundPaid is
    // assigned afresh for each row, going on would let a later ordinary charge overwrite the hit.
    ForEachCharge(AllChargesCDS.get(), "T", [&](TClientDataSet& paid) {
        refundPaid = F(paid, "CHARGE_CODE")->AsString() == kD && F(paid, "CHARGE_QUANTITY")->AsInteger() < 0;
        return !refundPaid;
    });
    if (refundPaid)
        throw EChargeException(QStringLiteral("A Basic Dues refund has already been paid on this transaction.  To change "
                                              "the amount of this refund, unpay the charge and change the quantity."));
}

// Applies the rules that hold even when FRuleException is granted. Each breach throws, so reaching
// the end means the charge may be paid as far as these rules go. The checks read the charge from
// the dataset passed in the list.
void TCustORVUDuesActivityDataForm::InnerRules(TPublicDatasetList& list, const QString& activity, bool negative) {
    TClientDataSet& charge = *list.UnpaidChargeDataset;
    const QString code = F(charge, "CHARGE_CODE")->AsString();
    const int quantity = F(charge, "CHARGE_QUANTITY")->AsInteger();
    const QString type = RulesMemberType();
    const QString status = MemberText("MEMBER_STATUS_CODE");

    bool refundAccepted = false;
    if (negative) {
        if (code != kD)
            refundAccepted = true;
        else {
            // RefundRules must run before ValidateChargeSign, which takes its outcome as
            // refundAccepted. For dues the flag becomes true only if RefundRules returned without
            // throwing; other negative charges need no such check.
            RefundRules(activity);
            refundAccepted = true;
        }
    }
    ValidateChargeSign(negative, activity, refundAccepted, code);

    // Positive reinstatement fees belong to activity "R" alone. With a quantity of zero or less
    // they get past this rule.
    if ((code == QStringLiteral("R-IO") || code == QStringLiteral("R-LU")) && quantity > 0 && activity != QStringLiteral("R"))
        throw EChargeException(QStringLiteral("Reinstatement charges cannot be paid here."));
    if (activity == QStringLiteral("N") && code == QStringLiteral("DF"))
        throw EChargeException(QStringLiteral("Difference in fee cannot be paid in Initiation."));
    if (code == QStringLiteral("I")) {
        if (!OneOf(activity, {"N", "M", "P", "X", "D", "V"}))
            throw EChargeException(QStringLiteral("Initiation fee cannot be paid on this membership activity."));
        // In activity "X" an initiation fee for a member outside status "A" is a matter for the
        // user, not an error. A refusal aborts the payment, and negative fees raise no question.
        if (activity == QStringLiteral("X") && status != QStringLiteral("A") && !negative &&
            !Ask(TDuesQuestion::InitiationFeeForInactiveMember,
                 QStringLiteral("You are attempting to pay an initiation fee for a person who is not an active member. "
                                "This may result in an exception on the monthly IO per-capita report.  Continue anyway?")))
            Abort();
    }
    if (code == QStringLiteral("PBF")) {
        if (quantity > 1)
            throw EChargeException(QStringLiteral("Only one PBF fee is allowed per member. "));
        // CheckedSysdba comes last in the condition, so it is consulted only when neither the
        // activity nor a negative sign already permits the fee.
        if (!OneOf(activity, {"N", "M", "P", "C", "A"}) && !negative && !CheckedSysdba())
            throw EChargeException(QStringLiteral("PBF fees cannot be paid on this activity. "));
        bool paidHere = false;
        // Looks through the paid charges for another PBF fee. The quantity test above limits one
        // row, and this one stops a second row on the same transaction.
        ForEachCharge(AllChargesCDS.get(), "T", [&](TClientDataSet& paid) {
            paidHere = F(paid, "CHARGE_CODE")->AsString() == QStringLiteral("PBF");
            return !paidHere;
        });
        if (paidHere)
            throw EChargeException(QStringLiteral("PBF charge is already paid on this transaction. "));
    }
    if (activity == QStringLiteral("N") && type == QStringLiteral("AP") && code != QStringLiteral("PBF") &&
        code != QStringLiteral("I"))
        throw EChargeException(QStringLiteral("Only PBF and Initiation charges can be paid for New AP Members"));
    // These four activities are closed to charges by default. ChargeAllowedInActivity opens them
    // for particular codes, with the sign of the charge taken into account.
    if (OneOf(activity, {"T", "W", "H", "Z"}) && !ChargeAllowedInActivity(activity, code, false, negative))
        throw EChargeException(QStringLiteral("Charges cannot be paid in this activity"));

    // A priority charge is paid before any other (automatic payment finds its own order).
    const bool priority = IsFlagSet(FlagValue(F(charge, "CONTROL_FLAG")), ControlFlag::Priority);
    if (!priority && !list.Auto && !DoingAutoPay) {
        const int key = F(charge, "CHARGE_TABLE_ID")->AsInteger();
        int unpaid = 0;
        QString priorityCode;
        // Counts the unpaid charges and remembers the code of the first priority charge other than
        // the one being paid. With key 10 ordinary and key 11 priority, paying 10 is refused and
        // names the code of 11, while paying 11 skips this block.
        ForEachCharge(AllChargesCDS.get(), "F", [&](TClientDataSet& row) {
            ++unpaid;
            if (priorityCode.isEmpty() && F(row, "CHARGE_TABLE_ID")->AsInteger() != key &&
                IsFlagSet(FlagValue(F(row, "CONTROL_FLAG")), ControlFlag::Priority))
                priorityCode = F(row, "CHARGE_CODE")->AsString();
            return true;
        });
        if (unpaid > 1 && !priorityCode.isEmpty())
            throw EChargeException(QStringLiteral("This charge cannot be paid until the charge with code -") +
                                   priorityCode + QStringLiteral("- is paid."));
    }
}

// Applies the dues rules that a granted FRuleException switches off. It reads the current row of
// UnpaidChargeBDS, so that dataset must stand on the charge being paid.
void TCustORVUDuesActivityDataForm::OuterRules(const QString& activity, bool /*negative*/) {
    TClientDataSet& charge = UnpaidChargeBDS;
    const QString code = F(charge, "CHARGE_CODE")->AsString();
    if (code != kD)
        return;
    if ((activity == GetPaymentTransactionCode() || activity == GetMiscTransactionCode()) &&
        MemberText("MEMBER_STATUS_CODE") != QStringLiteral("A"))
        throw EChargeException(QStringLiteral("Dues charges can only be paid for members who are in A status"));
    const QString type = RulesMemberType();
    // Positive dues of types "A" and "BA" in arrears need proof of reinstatement, unless the
    // activity is listed here or the reinstatement fees were deleted from the transaction.
    if ((type == QStringLiteral("A") || type == QStringLiteral("BA")) && !OneOf(activity, {"R", "A", "B", "C", "N", "L", "I"}) &&
        F(charge, "CHARGE_QUANTITY")->AsInteger() > 0 && !IsFlagSet(TransactionStatus(), TransStatus::ReinstatementRemoved) &&
        InArrears()) {
        bool reinstated = false;
        // The proof is a paid "R-IO" charge. This transaction is searched first, and the database
        // is queried for the batch period only if nothing is found here.
        ForEachCharge(AllChargesCDS.get(), "T", [&](TClientDataSet& paid) {
            reinstated = F(paid, "CHARGE_CODE")->AsString() == QStringLiteral("R-IO");
            return !reinstated;
        });
        if (!reinstated) {
            ChargePaidThisMonthQuery.Close();
            TParams& params = ChargePaidThisMonthQuery.QueryParams();
            params.ParamByName(QStringLiteral("Charge_code")).SetValue(QStringLiteral("R-IO"));
            params.ParamByName(QStringLiteral("MemberID")).SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
            params.ParamByName(QStringLiteral("BatchPeriod")).SetValue(BatchPeriod());
            ChargePaidThisMonthQuery.Open();
            // N is read as a number of matching charges, so one or more proves the reinstatement.
            reinstated = ChargePaidThisMonthQuery.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
            ChargePaidThisMonthQuery.Close();
        }
        if (!reinstated)
            throw EChargeException(QStringLiteral(
                "This member needs to be reinstated before any positive dues charges can be paid.  Negative dues can be "
                "charged without reinstatement."));
    }
}

void TCustORVUDuesActivityDataForm::PublicValidateUnpaidChargeForPayment(TPublicDatasetList& list,
                                                                         const QString& givenActivity, QString& result) {
    // The base rules run first and apply to programmer edits too; the edition's own rules are then
    // skipped for those.
    TCustDuesActivityDataForm::PublicValidateUnpaidChargeForPayment(list, givenActivity, result);
    if (ProgrammerEdit)
        return;
    // A transaction whose activity was never set up is a payment.
    const QString activityCode = givenActivity.isEmpty() ? GetPaymentTransactionCode() : givenActivity;
    TClientDataSet& charge = *list.UnpaidChargeDataset;
    const QString code = F(charge, "CHARGE_CODE")->AsString();
    const bool negative =
        IsNegativeCharge(F(charge, "CHARGE_AMOUNT")->AsCurrency(), code, F(charge, "CHARGE_QUANTITY")->AsInteger());
    if (!code.isEmpty())
        InnerRules(list, activityCode, negative);
    if (ForbidMixedChargeSigns()) {
        bool mixed = false;
        // Compares each paid charge with the sign of the new one and stops at the first
        // difference. With "D" quantity 1 already paid, "D" quantity -1 is refused. If nothing is
        // paid yet, mixed stays false.
        ForEachCharge(AllChargesCDS.get(), "T", [&](TClientDataSet& paid) {
            mixed = IsNegativeCharge(F(paid, "CHARGE_AMOUNT")->AsCurrency(), F(paid, "CHARGE_CODE")->AsString(),
                                     F(paid, "CHARGE_QUANTITY")->AsInteger()) != negative;
            return !mixed;
        });
        if (mixed)
            throw EChargeException(
                QStringLiteral("Negative Charges and Positive Charges cannot be paid on the same transaction"));
    }
    // The exception lifts OuterRules alone. InnerRules and the mixed-sign test have already run by
    // now.
    if (!FRuleException)
        OuterRules(activityCode, negative);
}

bool TCustORVUDuesActivityDataForm::PayCharge() {
    try {
        return TCustDuesActivityDataForm::PayCharge();
    } catch (const ECantPayChargeException&) {
        // Throws the same exception type again with a text that fits this edition, so a caller
        // catching ECantPayChargeException still works.
        throw ECantPayChargeException(QStringLiteral(
            "This charge cannot be paid in this transaction.  If this is a reinstatement charge, you must create a "
            "reinstatement activity and pay it there."));
    }
}

// For basic dues a duplicate is a question, not an error. Returning normally means the user chose
// to go on, so the caller must not take a return as proof that no duplicate exists.
void TCustORVUDuesActivityDataForm::RaiseDuplicateChargeError() {
    const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    if (code != kD) {
        TCustDuesActivityDataForm::RaiseDuplicateChargeError();
        return;
    }
    const QDate period = F(UnpaidChargeBDS, "PAID_THRU_DATE")->AsDate();
    const QString text = QStringLiteral("A possible duplicate charge was found for charge code \"") + code +
                         QStringLiteral("\" for the month of ") + period.toString(QStringLiteral("MM/yyyy")) +
                         QStringLiteral(" Continue anyway?");
    if (!Ask(TDuesQuestion::PossibleDuplicateCharge, text))
        Abort();
}

// --- unpaying

void TCustORVUDuesActivityDataForm::ValidatePaidChargeForUnPayment() {
    TCustDuesActivityDataForm::ValidatePaidChargeForUnPayment();
    // PaidChargeBDS must be open and hold a row before its flags are read. Charges without the
    // priority flag may be unpaid freely as far as this edition is concerned.
    if (!PaidChargeBDS.Active() || PaidChargeBDS.IsEmpty() ||
        !IsFlagSet(FlagValue(F(PaidChargeBDS, "CONTROL_FLAG")), ControlFlag::Priority))
        return;
    const int key = F(PaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
    int paid = 0;
    QString other;
    // The counterpart of the priority rule in InnerRules: a priority charge cannot be taken back
    // while an ordinary one stays paid. With both paid, the ordinary one has to be unpaid first.
    ForEachCharge(AllChargesCDS.get(), "T", [&](TClientDataSet& row) {
        ++paid;
        if (other.isEmpty() && F(row, "CHARGE_TABLE_ID")->AsInteger() != key &&
            !IsFlagSet(FlagValue(F(row, "CONTROL_FLAG")), ControlFlag::Priority))
            other = F(row, "CHARGE_CODE")->AsString();
        return true;
    });
    if (paid > 1 && !other.isEmpty())
        throw EChargeException(
            QStringLiteral("This priority charge must be paid or you must unpay the non-priority charge with code -") +
            other + QStringLiteral("- first"));
}

// --- deleting

void TCustORVUDuesActivityDataForm::CheckChargeDeletable() {
    // A charge made by an NSF activity passes two gates, CheckedSysdba and then a confirmation. A
    // programmer edit skips both.
    if (!ProgrammerEdit && IsFlagSet(FlagValue(F(UnpaidChargeBDS, "CONTROL_FLAG")), ControlFlag::ReturnedPaymentMustBePaid)) {
        if (!CheckedSysdba())
            throw EDuesError(
                QStringLiteral("This charge cannot be deleted.  It was created by an NSF activity and must be paid"));
        if (!Ask(TDuesQuestion::DeleteNSFCharge,
                 QStringLiteral("This charge is flagged as \"NSF: Must be paid\". Do you want to continue anyway?")))
            Abort();
    }
    const QString code = F(UnpaidChargeBDS, "CHARGE_CODE")->AsString();
    if (ProgrammerEdit || (code != QStringLiteral("R-IO") && code != QStringLiteral("R-LU"))) {
        TCustDuesActivityDataForm::CheckChargeDeletable();
        return;
    }
    OverrideDelete = false;
    // Past this point the whole transaction is changed, which must happen once and only for
    // activity "R". In other cases the fee can go without further effect.
    if (IsFlagSet(TransactionStatus(), TransStatus::ReinstatementRemoved) ||
        TransactionText("ACTIVITY_CODE") != QStringLiteral("R"))
        return;
    // Without its reinstatement fees the transaction is a payment of the member.
    VerifyEdit(TransactionBDS);
    F(TransactionBDS, "ACTIVITY_CODE")->SetAsString(GetPaymentTransactionCode());
    F(TransactionBDS, "DISPLAY_CODE")->Clear();
    TField* status = F(TransactionBDS, "STATUS");
    // The bit is combined with the existing STATUS so that other marks survive. ValidateChargeSign
    // and OuterRules read it later and stop asking for a reinstatement.
    status->SetAsInteger(FlagValue(status) | qint32(TransStatus::ReinstatementRemoved.Bits));
    TransactionBDS.Post();
    if (ActivityTypeBDS.Active())
        ActivityTypeBDS.Locate(QStringLiteral("ACTIVITY_CODE"), GetPaymentTransactionCode());
    // The two reinstatement fees go together: deleting "R-IO" also removes "R-LU", and the
    // reverse.
    const QString other = code == QStringLiteral("R-IO") ? QStringLiteral("R-LU") : QStringLiteral("R-IO");
    // The key is kept because the search for the other fee moves the cursor. The last line goes
    // back to this charge, otherwise the caller's delete would hit a different row.
    const QVariant deleting = F(UnpaidChargeBDS, "CHARGE_TABLE_ID")->Value();
    const bool wasProgrammer = ProgrammerEdit;
    // While the other fee is deleted, a nested call of this method would skip the NSF questions
    // and take the base path instead of starting the conversion again.
    ProgrammerEdit = true;
    // The destructor puts the flag back even if the delete throws. Without it a failure would
    // leave ProgrammerEdit on and switch off the edition's payment rules.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{ProgrammerEdit, wasProgrammer};
    if (UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_CODE"), other))
        UnpaidChargeBDS.Delete();
    UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), deleting);
}
