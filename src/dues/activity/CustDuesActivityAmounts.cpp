// The payment's amounts as charges are paid and unpaid: the amount to receive, the member's credit
// balances copied from the payment, whether the payment row is worth writing, and the money columns
// of a member's paid-through row.
#include "db/access/NoBDEDataSets.h"
#include "db/access/OneStatement.h"
#include "db/writing/tvnSQLStatementCache.h"
#include "dues/activity/CountsSetOutright.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/NormalisedUpkeep.h"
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

namespace dues {

namespace {
// One open transaction per module: the codes noted for it, by module.
QHash<const TCustDuesActivityDataForm*, TCountsSetOutright>& NotedCounts() {
    static QHash<const TCustDuesActivityDataForm*, TCountsSetOutright> noted;
    return noted;
}
}  // namespace

void NoteCountSetOutright(TCustDuesActivityDataForm& module, const QString& chargeCode, bool paidThruCount,
                          bool chargeThruCount) {
    if (!module.NormalisesCumulativeCharges() || (!paidThruCount && !chargeThruCount))
        return;
    std::pair<bool, bool>& set = NotedCounts()[&module][chargeCode.toUpper()];
    set.first = set.first || paidThruCount;
    set.second = set.second || chargeThruCount;
}

TCountsSetOutright TakeCountsSetOutright(const TCustDuesActivityDataForm& module) {
    return NotedCounts().take(&module);
}

void ForgetCountsSetOutright(const TCustDuesActivityDataForm& module) { NotedCounts().remove(&module); }

}  // namespace dues

namespace {

// Writes the cached counts of the codes an activity set outright: what the screen showed is what is
// kept, the count set with what this transaction's charges added to it in the cache.
void WriteCountsSetOutright(const dues::TCountsSetOutright& codes, TClientDataSet* paidThru, const QVariant& member,
                            TSqlStatementCache& statements, const QString& alias) {
    if (codes.isEmpty() || !paidThru || !paidThru->Active())
        return;
    TClientDataSet rows;
    rows.CloneCursor(*paidThru);
    rows.SetFiltered(false);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (F(rows, "MEMBER_TABLE_ID")->Value() != member)
            continue;
        const auto set = codes.constFind(F(rows, "CHARGE_CODE")->AsString().toUpper());
        if (set == codes.constEnd())
            continue;
        QStringList columns;
        std::vector<QVariant> values{member, F(rows, "CHARGE_CODE")->AsString()};
        for (const auto& [wanted, column] : {std::pair{set->first, "PAID_THRU_COUNT"}, std::pair{set->second, "CHARGE_THRU_COUNT"}})
            if (wanted) {
                columns << QString::fromLatin1(column);
                values.push_back(F(rows, column)->Value());
            }
        QStringList params;
        for (size_t i = 3; i <= values.size(); ++i)
            params << QStringLiteral(":P%1").arg(i);
        statements.Exec(alias,
                        QStringLiteral("update or insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, %1) "
                                       "values (:P1, :P2, %2) matching (MEMBER_TABLE_ID, CHARGE_CODE)")
                            .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                        values);
    }
}

}  // namespace

void TCustDuesActivityDataForm::BeforeCommitTransaction() {
    // In the normalised modes the save wrote neither the paid-through rows nor the credit balance: the
    // database derives them from the rows just written, inside the save's own transaction.
    const QVariant member = F(MemberBDS, "MEMBER_TABLE_ID")->Value();
    if (NormalizeCumulativeCharges)
        RecalcPaidThruRows(member);
    if (!NormalizeCreditBalance || (!NormalizeCumulativeCharges && !CreditBalanceChanged))
        return;
    dues::TNormalisedUpkeep(DatabaseAlias(), &SaveStatements()).RecalcCreditBalance(member);
}

void TCustDuesActivityDataForm::RecalcPaidThruRows(const QVariant& member) {
    // The codes of the member's stored rows and of the rows the cache holds (a first payment of a code
    // made its row in the cache only).
    QStringList cached;
    if (PaidThruBDS && PaidThruBDS->Active()) {
        PaidThruBDS->CheckBrowseMode();
        TClientDataSet rows;
        rows.CloneCursor(*PaidThruBDS);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (F(rows, "MEMBER_TABLE_ID")->Value() == member)
                cached << F(rows, "CHARGE_CODE")->AsString();
    }
    const dues::TNormalisedUpkeep upkeep(DatabaseAlias(), &SaveStatements());
    upkeep.RecalcPaidThruRows(member, upkeep.PaidThruCodes(member, cached));
    MovePaidThruCounts(member);
    WriteCountsSetOutright(dues::TakeCountsSetOutright(*this), PaidThruBDS.get(), member, SaveStatements(),
                           DatabaseAlias());
}


TCustDuesActivityDataForm::TCountedQuantities TCustDuesActivityDataForm::StoredCountedQuantities(const QVariant& member) {
    return dues::TNormalisedUpkeep(DatabaseAlias(), &SaveStatements()).StoredCountedQuantities(member);
}

void TCustDuesActivityDataForm::NoteCountedQuantitiesBeforeSave(const QVariant& member) {
    if (NormalizeCumulativeCharges && !CountedBeforeSave)
        CountedBeforeSave = StoredCountedQuantities(member);
}

void TCustDuesActivityDataForm::MovePaidThruCounts(const QVariant& member) {
    // The counts move by what this save changed in the quantities paid and charged.
    if (!CountedBeforeSave)
        return;
    const TCountedQuantities before = *std::exchange(CountedBeforeSave, std::nullopt);
    dues::TNormalisedUpkeep(DatabaseAlias(), &SaveStatements()).MovePaidThruCounts(member, before);
}
