// The payment's amounts as charges are paid and unpaid: the amount to receive, the member's credit
// balances copied from the payment, whether the payment row is worth writing, and the money columns
// of a member's paid-through row.
#include "db/access/NoBDEDataSets.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"

namespace {

TField* F(TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }

TMoney Money(TDataSet& ds, const char* name) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}

TMoney Magnitude(TMoney m) { return m < TMoney() ? -m : m; }

}  // namespace

TMoney TCustDuesActivityDataForm::AmountToReceive() {
    const TMoney applied = Money(PaymentBDS, "Applied Amount");
    if (applied.IsZero())
        return applied;
    if (!PaymentScreen || (!PaymentScreen->CreditChecked() && !PaymentScreen->UseRestrictedChecked()))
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
    const TMoney threshold = TMoney::FromTicks(40);  // 0.004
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
    VerifyEdit(PaymentBDS);
    F(PaymentBDS, "CREDIT_AMOUNT")->SetAsCurrency(Money(PaymentBDS, "PAYMENT_AMOUNT") - Money(PaymentBDS, "Applied Amount"));
}

bool TCustDuesActivityDataForm::SavePaymentRecord() {
    if (PaidChargeBDS.Active())
        PaidChargeBDS.CheckBrowseMode();
    const TMoney zero = TMoney::FromTicks(60);  // 0.006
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
    if (NormalizeCumulativeCharges || !NormalizeCreditBalance || !CreditBalanceChanged)
        return;
    TLiteQuery proc;
    proc.SetDatabaseName(DatabaseAlias());
    proc.SetSQLText(QStringLiteral("EXECUTE PROCEDURE RECALC_MEMBER_CREDIT_BALANCE(:MTID)"));
    proc.Params()[0].SetValue(F(MemberBDS, "MEMBER_TABLE_ID")->Value());
    proc.ExecSQL();
}
