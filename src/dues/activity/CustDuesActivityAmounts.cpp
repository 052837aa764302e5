// The payment's amounts as charges are paid and unpaid: the amount to receive, the member's credit
// balances copied from the payment, whether the payment row is worth writing, and the money columns
// of a member's paid-through row.
#include "db/access/NoBDEDataSets.h"
#include "db/access/OneStatement.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/Field.h"

#include <utility>

using dues::F;
using dues::Magnitude;
using dues::Money;

TMoney TCustDuesActivityDataForm::AmountToReceive() {
    const TMoney applied = Money(PaymentBDS, "Applied Amount");
    if (applied.IsZero())
        return applied;
    if (!CreditChoices.UseCredit && !CreditChoices.UseRestricted)
        return applied;
    const TMoney rest = applied - AvailableCredit;
    if (applied > TMoney())
        return rest > TMoney() ? rest : TMoney();
    return rest < TMoney() ? rest : TMoney();
}

void TCustDuesActivityDataForm::FillAmountReceived() {
    if (!AnyPayAddsAmountReceived || DoingAutoPay || !PaymentBDS.Active())
        return;
    VerifyEdit(PaymentBDS);
    PaymentBDS.CalculateFields();
    F(PaymentBDS, "PAYMENT_AMOUNT")->SetAsCurrency(AmountToReceive());
    PaymentBDS.CalculateFields();
}

void TCustDuesActivityDataForm::SyncCreditBalances() {
    if (!PaymentBDS.Active() || PaymentBDS.IsEmpty() || !MemberBDS.Active() || MemberBDS.IsEmpty())
        return;
    PaymentBDS.CalculateFields();
    // Differences up to 0.004 are rounding: the member row is not put into edit for them.
    const TMoney threshold = TMoney::FromTicks(40);
    const TMoney newBalance = Money(PaymentBDS, "New Balance");
    const TMoney newRestricted = Money(PaymentBDS, "New Restricted Balance");
    if (Magnitude(Money(MemberBDS, "CREDIT_BALANCE") - newBalance) > threshold) {
        VerifyEdit(MemberBDS);
        F(MemberBDS, "CREDIT_BALANCE")->SetAsCurrency(newBalance);
    }
    if (Magnitude(Money(MemberBDS, "RESTRICTED_CREDIT_BALANCE") - newRestricted) > threshold) {
        VerifyEdit(MemberBDS);
        F(MemberBDS, "RESTRICTED_CREDIT_BALANCE")->SetAsCurrency(newRestricted);
    }
    // Written only when it changes: an untouched new payment stays untouched (nothing entered).
    const TMoney credit = Money(PaymentBDS, "PAYMENT_AMOUNT") - Money(PaymentBDS, "Applied Amount");
    if (Money(PaymentBDS, "CREDIT_AMOUNT") == credit)
        return;
    VerifyEdit(PaymentBDS);
    F(PaymentBDS, "CREDIT_AMOUNT")->SetAsCurrency(credit);
}

bool TCustDuesActivityDataForm::SavePaymentRecord() {
    if (PaidChargeBDS.Active())
        PaidChargeBDS.CheckBrowseMode();
    // Up to 0.006 counts as no amount here (a rounding remainder is not worth a payment row).
    const TMoney zero = TMoney::FromTicks(60);
    const bool amountZero = Magnitude(Money(PaymentBDS, "PAYMENT_AMOUNT")) <= zero;
    const bool creditZero = Magnitude(Money(PaymentBDS, "CREDIT_AMOUNT")) <= zero;
    if (!amountZero || !creditZero)
        return true;
    return PaidChargeBDS.Active() && PaidChargeBDS.RecordCount() > 0;
}

void TCustDuesActivityDataForm::SetPaidthruMoney(const QString& chargeCode, TMoney paidAmount, TMoney chargeAmount,
                                                 TMoney paidAmountOther1, bool setPA, bool setCA, bool setPAO) {
    if (!(setPA || setCA || setPAO) || !PaidThruBDS)
        return;
    const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
    if (PaidThruBDS->Locate(QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE"), QVariantList{member, chargeCode})) {
        PaidThruBDS->Edit();
    } else {
        PaidThruBDS->Insert();
        F(*PaidThruBDS, "MEMBER_TABLE_ID")->SetValue(member);
        F(*PaidThruBDS, "CHARGE_CODE")->SetAsString(chargeCode);
    }
    if (setPA)
        F(*PaidThruBDS, "PAID_AMOUNT")->SetAsCurrency(paidAmount);
    if (setCA)
        F(*PaidThruBDS, "CHARGE_AMOUNT")->SetAsCurrency(chargeAmount);
    if (setPAO)
        F(*PaidThruBDS, "PAID_AMOUNT_OTHER1")->SetAsCurrency(paidAmountOther1);
}

void TCustDuesActivityDataForm::BeforeCommitTransaction() {
    // In the normalised modes the save wrote neither the paid-through rows nor the credit balance: the
    // database derives them from the rows just written, inside the save's own transaction.
    const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
    if (NormalizeCumulativeCharges)
        RecalcPaidThruRows(member);
    if (!NormalizeCreditBalance || (!NormalizeCumulativeCharges && !CreditBalanceChanged))
        return;
    ExecOne(DatabaseAlias(), QStringLiteral("EXECUTE PROCEDURE RECALC_MEMBER_CREDIT_BALANCE(:MTID)"),
            {{QStringLiteral("MTID"), member}});
}

void TCustDuesActivityDataForm::RecalcPaidThruRows(const QVariant& member) {
    // The codes of the member's stored rows and of the rows the cache holds (a first payment of a code
    // made its row in the cache only); the cumulative amounts first, since they create missing rows.
    QStringList codes;
    {
        TLiteQuery stored;
        stored.SetDatabaseName(DatabaseAlias());
        stored.SetSQLText(QStringLiteral("select CHARGE_CODE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :P1"));
        stored.Params()[0].SetValue(member);
        for (stored.Open(); !stored.Eof(); stored.Next())
            codes << stored.Fields()[0]->AsString();
    }
    if (PaidThruBDS && PaidThruBDS->Active()) {
        PaidThruBDS->CheckBrowseMode();
        TClientDataSet rows;
        rows.CloneCursor(*PaidThruBDS);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString code = F(rows, "CHARGE_CODE")->AsString();
            if (!code.isEmpty() && !codes.contains(code) && F(rows, "MEMBER_TABLE_ID")->Value() == member)
                codes << code;
        }
    }
    for (const QString& code : codes)
        ExecOne(DatabaseAlias(), QStringLiteral("EXECUTE PROCEDURE RECALC_CUMULATIVE_CHARGE_DATA(:MTID, :CODE)"),
                {{QStringLiteral("MTID"), member}, {QStringLiteral("CODE"), code}});
    ExecOne(DatabaseAlias(), QStringLiteral("EXECUTE PROCEDURE FIX_PAID_THRU_CHARGE_THRU(:MTID)"),
            {{QStringLiteral("MTID"), member}});
    MovePaidThruCounts(member);
}

TCustDuesActivityDataForm::TCountedQuantities TCustDuesActivityDataForm::StoredCountedQuantities(const QVariant& member) {
    TCountedQuantities out;
    TLiteQuery stored;
    stored.SetDatabaseName(DatabaseAlias());
    stored.SetSQLText(QStringLiteral(
        "select CHARGE_CODE, PAID_QUANTITY, CHARGED_QUANTITY from GET_COUNTED_QUANTITIES(:P1)"));
    stored.Params()[0].SetValue(member);
    for (stored.Open(); !stored.Eof(); stored.Next())
        out.insert(stored.Fields()[0]->AsString(), {stored.Fields()[1]->AsInteger(), stored.Fields()[2]->AsInteger()});
    return out;
}

void TCustDuesActivityDataForm::NoteCountedQuantitiesBeforeSave(const QVariant& member) {
    if (NormalizeCumulativeCharges && !CountedBeforeSave)
        CountedBeforeSave = StoredCountedQuantities(member);
}

void TCustDuesActivityDataForm::MovePaidThruCounts(const QVariant& member) {
    // A count cannot be derived from the charges alone (it starts from the member's own figure): it
    // moves by what this save changed in the quantities paid and charged, a void or a reversal
    // taking its payment's quantities back.
    if (!CountedBeforeSave)
        return;
    const TCountedQuantities before = *std::exchange(CountedBeforeSave, std::nullopt);
    const TCountedQuantities after = StoredCountedQuantities(member);
    QStringList codes = before.keys();
    for (const QString& code : after.keys())
        if (!codes.contains(code))
            codes << code;
    for (const QString& code : codes) {
        const std::pair<int, int> was = before.value(code, {0, 0});
        const std::pair<int, int> now = after.value(code, {0, 0});
        if (now == was)
            continue;
        ExecOne(DatabaseAlias(), QStringLiteral("EXECUTE PROCEDURE ADD_TO_PAID_THRU_COUNTS(:MTID, :CODE, :PAID, :CHARGED)"),
                {{QStringLiteral("MTID"), member},
                 {QStringLiteral("CODE"), code},
                 {QStringLiteral("PAID"), now.first - was.first},
                 {QStringLiteral("CHARGED"), now.second - was.second}});
    }
}
