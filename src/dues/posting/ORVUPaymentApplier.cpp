/*
 * Extends the base applier with two steps that run after its own work, writing directly to the
 * database. Once a payment is applied, its charges decide the transaction's receipt flag and its
 * activity code is adjusted; once an "I" charge is paid, the member's amounts for that code are
 * replaced. The order of the statements matters, because the last one can override the activity
 * code set by the first.
 */
#include "dues/posting/ORVUPaymentApplier.h"

#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"

namespace dues {

namespace {

// The match is exact and case-sensitive, so "DDX" and "d" do not count.
bool IsOfficialReceiptCode(const QString& code) {
    static const QStringList codes{QStringLiteral("D"), QStringLiteral("DD"), QStringLiteral("DF"), QStringLiteral("PBF"),
                                   QStringLiteral("I")};
    return codes.contains(code);
}

}  // namespace

void TORVUPaymentApplier::AfterPaymentApplied(const TApplierPayment& payment) {
    TCustomPaymentApplier::AfterPaymentApplied(payment);
    // The credit-balance placeholder has no transaction to keep.
    if (payment.IsPlaceholder())
        return;
    const TPostingValues key{{QStringLiteral("TTID"), payment.TransactionTableID}};
    // The condition on "X" in the statement leaves other activity codes alone.
    if (payment.PaymentAmount.IsZero() && TotalChargesPaid > kZero)
        Statements().Exec(QStringLiteral("update MEMBER_TRANSACTION set ACTIVITY_CODE = 'V' "
                                         "where TRANSACTION_TABLE_ID = :TTID and ACTIVITY_CODE = 'X'"),
                          key);
    // One matching charge is enough. The charge must be marked as applied and belong to this
    // payment, since the list can also hold charges of other payments.
    bool official = false;
    for (const TApplierCharge& charge : ChargeList())
        if (charge.Applied == QStringLiteral("T") && charge.PaymentTableID == payment.PaymentTableID &&
            IsOfficialReceiptCode(charge.ChargeCode)) {
            official = true;
            break;
        }
    // Written in both cases, so a flag of "T" left from an earlier application is taken back when
    // no such charge remains.
    Statements().Exec(QStringLiteral("update MEMBER_TRANSACTION set OFFICIAL_RECEIPT = :FLAG where TRANSACTION_TABLE_ID = :TTID"),
                      {{QStringLiteral("FLAG"), official ? QStringLiteral("T") : QStringLiteral("F")},
                       {QStringLiteral("TTID"), payment.TransactionTableID}});
    // Tests the code the payment was read with, not what the table holds now. A zero payment read
    // as "V" therefore ends as "X", whatever the first statement did.
    if (payment.ActivityCode == QStringLiteral("V"))
        Statements().Exec(QStringLiteral("update MEMBER_TRANSACTION set ACTIVITY_CODE = 'X' where TRANSACTION_TABLE_ID = :TTID"),
                          key);
}

void TORVUPaymentApplier::AfterChargePaid(const TApplierCharge& charge, const TApplierPayment& payment) {
    TCustomPaymentApplier::AfterChargePaid(charge, payment);
    if (charge.ChargeCode != QStringLiteral("I"))
        return;
    TLiteQuery& q = Statements().Open(
        QStringLiteral("select ITEM_AMOUNT from CHARGE_ITEM where CHARGE_TABLE_ID = :CHARGE and ITEM_NUMBER = 1"),
        {{QStringLiteral("CHARGE"), charge.ChargeTableID}});
    // A missing item and an item without an amount both become null, which clears
    // PAID_AMOUNT_OTHER1 instead of keeping the old figure.
    const QVariant item = q.Eof() || q.Fields().Field(0)->IsNull() ? QVariant()
                                                                    : QVariant::fromValue(q.Fields().Field(0)->AsCurrency());
    q.Close();
    // Both amounts are replaced: the item's amount and what the charge holds after the payment.
    Statements().Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_AMOUNT_OTHER1 = :OTHER1, PAID_AMOUNT = :PAID "
                                     "where MEMBER_TABLE_ID = :MEMBER and CHARGE_CODE = 'I'"),
                      {{QStringLiteral("OTHER1"), item},
                       {QStringLiteral("PAID"), QVariant::fromValue(charge.ChargeAmount)},
                       {QStringLiteral("MEMBER"), charge.MemberTableID}});
}

}  // namespace dues
