// The payment row's balances: the member's credit available outside the open transaction, the
// credit the paid charges use, and the member's balances after the transaction. All money.
#include "db/datasets/tvnClientDS.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "platform/data/Field.h"

using dues::kMoneyTolerance;
using dues::Money;

namespace {

// Keeps the money figures of the payment row in step with its charges and the member's credit.
// ComputeAvailableCredit sets AvailableCredit and AvailableRestricted, and PaymentCalcFields
// combines them with the amount received, the charge totals and the credit choices into the row's
// calculated fields. Those two members must therefore be up to date before the row is calculated.
// Balances reads the finished fields back for the screen, which Recalc notifies. The handlers
// before posting and deleting carry the result to the member's balances and release the paid
// charges.
void SetMoney(TDataSet& dataSet, const QString& name, std::optional<TMoney> value) {
    TField* field = dataSet.FieldByName(name);
    field->SetValue(value ? QVariant::fromValue(*value) : QVariant());
}

}  // namespace

// The result has the sign of the available credit and never exceeds it or the shortfall. Charges
// of 100 against a payment of 60 leave 40 short: a credit of 30 gives 30, a credit of 50 gives 40.
// With a debt of -25, a payment of 70 against 50 gives -20 and one of 100 gives -25.
TMoney TCustDuesActivityDataForm::CreditUse(TMoney appliedAmount, TMoney paymentAmount, TMoney availableCredit) {
    const TMoney shortfall = appliedAmount - paymentAmount;
    if (availableCredit > TMoney())
        return shortfall > TMoney() ? std::min(availableCredit, shortfall) : TMoney();
    // A debt is taken up by an overpayment.
    return shortfall < TMoney() ? std::max(availableCredit, shortfall) : TMoney();
}

// Positive when the payment leaves a surplus, negative when the charges draw on credit.
TMoney TCustDuesActivityDataForm::GetPaymentCreditAmount() {
    return Money(PaymentBDS, QStringLiteral("PAYMENT_AMOUNT")) - GetChargeAmount(PaidChargeBDS);
}

void TCustDuesActivityDataForm::ComputeAvailableCredit() {
    if (!PaymentBDS.Active()) {
        AvailableCredit = AvailableRestricted = TMoney();
        return;
    }
    // The member's stored balance already contains what this payment added or took, so that is
    // removed first. A balance of 50 with a payment of 70 against charges of 50 gives 50 - 20 = 30
    // available.
    const TMoney own = GetPaymentCreditAmount();
    AvailableCredit = Money(MemberBDS, QStringLiteral("CREDIT_BALANCE")) - own;
    AvailableRestricted = Money(MemberBDS, QStringLiteral("RESTRICTED_CREDIT_BALANCE"));
    const bool restrict = CreditChoices.Restrict;
    const bool useRestricted = CreditChoices.UseRestricted;
    // The restricted balance is corrected only if the choices let this payment touch it: a surplus
    // under Restrict, a shortfall under either choice. A restricted balance of 10 after drawing 20
    // from it counts as 30.
    if ((own > TMoney() && restrict) || (own < TMoney() && (useRestricted || restrict)))
        AvailableRestricted -= own;
}

void TCustDuesActivityDataForm::PaymentCalcFields() {
    if (!TransactionBDS.Active() || !PaymentBDS.Active())
        return;
    const TMoney amount = Money(PaymentBDS, QStringLiteral("PAYMENT_AMOUNT"));
    const TMoney applied = GetChargeAmount(PaidChargeBDS);
    SetMoney(PaymentBDS, QStringLiteral("Available Credit"), AvailableCredit);
    SetMoney(PaymentBDS, QStringLiteral("Applied Amount"), applied);

    // Left without a value, the field becomes NULL, which says that no use of credit was chosen;
    // zero says that it was chosen but none was needed. The sums below treat both as zero.
    std::optional<TMoney> used;
    if (!FInProgrammerBalanceCalc) {
        if (CreditChoices.UseCredit || CreditChoices.UseRestricted) {
            const bool allNonZero =
                applied != TMoney() && AvailableCredit != TMoney() && applied - amount != TMoney();
            used = allNonZero ? CreditUse(applied, amount, AvailableCredit) : TMoney();
        }
    }
    SetMoney(PaymentBDS, QStringLiteral("Used Credit"), used);
    // The first balance counts only the credit used, the second all that is available. A payment
    // of 60 against 100 with 50 available uses 40, giving 60 + 40 - 100 = 0 and 60 + 50 - 100 =
    // 10.
    const TMoney transBalance = amount + used.value_or(TMoney()) - applied;
    const TMoney newBalance = amount + AvailableCredit - applied;
    SetMoney(PaymentBDS, QStringLiteral("TransBalance"), transBalance);
    SetMoney(PaymentBDS, QStringLiteral("New Balance"), newBalance);

    TMoney restricted = AvailableRestricted;
    if (CreditChoices.Restrict)
        restricted = transBalance + AvailableRestricted;
    if (CreditChoices.UseRestricted)
        restricted -= used.value_or(TMoney());
    SetMoney(PaymentBDS, QStringLiteral("New Restricted Balance"), restricted);
    SetMoney(PaymentBDS, QStringLiteral("BalanceOwed"), GetChargeAmount(UnpaidChargeBDS) - newBalance);
}

// Makes sure there is a payment row in edit or insert state, then recalculates it. The row is not
// posted here, so its changes stay pending for the caller.
void TCustDuesActivityDataForm::Recalc() {
    if (!PaymentBDS.Active())
        return;
    if (!PaymentBDS.IsEditing()) {
        if (PaymentBDS.IsEmpty()) {
            PaymentBDS.Insert();
            PaymentBDS.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))
                ->SetAsInteger(GetNextGeneratorKey(DatabaseAlias(), QStringLiteral("PAYMENT"),
                                                   QStringLiteral("PAYMENT_TABLE_ID"), true));
            PaymentBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))
                ->SetValue(TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value());
            PaymentBDS.FieldByName(QStringLiteral("PAYMENT_AMOUNT"))->SetAsCurrency(TMoney());
            PaymentBDS.FieldByName(QStringLiteral("APPLIED"))->SetAsString(QStringLiteral("F"));
            const QString type = GetDefaultPaymentType();
            // A default is written only if there is one, so the field is otherwise left as the
            // insert made it, not set to empty text.
            if (!type.isEmpty())
                PaymentBDS.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->SetAsString(type);
            const QString source = GetDefaultPaymentSource();
            if (!source.isEmpty())
                PaymentBDS.FieldByName(QStringLiteral("PAYMENT_SOURCE_CODE"))->SetAsString(source);
            AfterNewPaymentRow();
        } else {
            PaymentBDS.Edit();
        }
    }
    PaymentBDS.CalculateFields();
    if (PaymentScreen)
        PaymentScreen->PaymentBalancesChanged(Balances());
}

TPaymentBalances TCustDuesActivityDataForm::Balances() {
    TPaymentBalances b;
    b.UnpaidTotal = UnpaidChargeBDS.Active() ? GetChargeAmount(UnpaidChargeBDS) : TMoney();
    b.HasPayment = TransactionBDS.Active() && PaymentBDS.Active() && !PaymentBDS.IsEmpty();
    // Without a payment row only the unpaid total is filled; the other figures keep their
    // defaults.
    if (!b.HasPayment)
        return b;
    b.AmountReceived = Money(PaymentBDS, QStringLiteral("PAYMENT_AMOUNT"));
    b.AvailableCredit = Money(PaymentBDS, QStringLiteral("Available Credit"));
    b.AppliedAmount = Money(PaymentBDS, QStringLiteral("Applied Amount"));
    TField* used = PaymentBDS.FindField(QStringLiteral("Used Credit"));
    if (used && !used->IsNull())
        b.UsedCredit = used->AsCurrency();
    b.TransBalance = Money(PaymentBDS, QStringLiteral("TransBalance"));
    b.NewBalance = Money(PaymentBDS, QStringLiteral("New Balance"));
    b.NewRestrictedBalance = Money(PaymentBDS, QStringLiteral("New Restricted Balance"));
    b.BalanceOwed = Money(PaymentBDS, QStringLiteral("BalanceOwed"));
    b.SurplusToRestrict = b.NewBalance > kMoneyTolerance;
    return b;
}

void TCustDuesActivityDataForm::PaymentBeforePost() {
    // While the flag is set, a post changes neither the member's balances nor APPLIED.
    if (FInProgrammerBalanceCalc)
        return;
    // The member's balances follow every posted change of the payment, with or without a screen: a
    // batch caller's amount received reaches the member's credit and the payment's CREDIT_AMOUNT.
    SyncCreditBalances();
    PaymentBDS.FieldByName(QStringLiteral("APPLIED"))
        ->SetAsString(GetChargeAmount(PaidChargeBDS) <= kMoneyTolerance ? QStringLiteral("F") : QStringLiteral("T"));
}

void TCustDuesActivityDataForm::PaymentBeforeDelete() {
    // The charges the payment pays go back to the unpaid list, the latest first, before it goes.
    while (PaidChargeBDS.Active() && !PaidChargeBDS.IsEmpty()) {
        // The count guards against an endless loop: if Unpaycharge leaves the list as long as it
        // was, the loop gives up.
        const int before = PaidChargeBDS.RecordCount();
        PaidChargeBDS.Last();
        Unpaycharge();
        if (PaidChargeBDS.RecordCount() >= before)
            break;
    }
    // The unpay rules recalculate the row; it is deleted as it stands.
    if (PaymentBDS.IsEditing())
        PaymentBDS.Post();
}
