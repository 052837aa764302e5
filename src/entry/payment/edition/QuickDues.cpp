/*
 * Reads the open member and transaction from the engine's data sets to find a starting number of
 * months and date, prices a number of months through the engine's charge calculator, and settles
 * the dues charges for the months finally typed. No state is kept here between calls, so each
 * function works on what the engine holds at that moment. Applying the months changes the
 * transaction's charges.
 */
#include "entry/payment/edition/QuickDues.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/ORVUChargeCalcForm.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"

#include <vector>

namespace {

QString Text(TDataSet& data, const char* field) {
    if (!data.Active() || data.IsEmpty())
        return QString();
    TField* f = data.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

// The not applied dues charges of the transaction, by key.
std::vector<int> UnpaidDuesCharges(TCustDuesActivityDataForm& e) {
    // Only keys are gathered, so the caller pays after this walk over the data set has ended. The
    // cursor is left at the end.
    std::vector<int> keys;
    TClientDataSet& unpaid = e.UnpaidChargeBDS;
    if (!unpaid.Active())
        return keys;
    for (unpaid.First(); !unpaid.Eof(); unpaid.Next())
        if (unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() == QLatin1String("D"))
            keys.push_back(unpaid.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger());
    return keys;
}

}  // namespace

TQuickDuesSetup QuickDuesSetup(TCustDuesActivityDataForm& e) {
    TQuickDuesSetup setup;
    setup.monthsMode = Text(e.MemberBDS, "MEMBER_STATUS_CODE") == QLatin1String("A") &&
                       Text(e.TransactionBDS, "ACTIVITY_CODE") == QLatin1String("X");
    if (!setup.monthsMode)
        return setup;
    const int paid = e.GetPaidChargeQuantity(QStringLiteral("D"));
    // Paid months win over owed ones: 3 paid and 2 owed start with 3, 0 paid and 2 owed with 2.
    setup.defaultMonths = paid != 0 ? paid : e.GetUnpaidChargeQuantity(QStringLiteral("D"));
    QDate paidThru;
    if (e.PaidThruCloneDuesDisplay && e.PaidThruCloneDuesDisplay->Active() && !e.PaidThruCloneDuesDisplay->IsEmpty())
        paidThru = e.PaidThruCloneDuesDisplay->FieldByName(QStringLiteral("Paid_Thru_Date"))->AsDate();
    // The months paid in this transaction are taken off again, so 3 paid months step back 3
    // monthly periods. An invalid date is passed on as it is.
    setup.initialPaidThru = paidThru.isValid() ? IncPeriod(ptMonthly, -paid, true, paidThru) : paidThru;
    return setup;
}

TMoney QuickDuesBasicAmount(TCustDuesActivityDataForm& e, const QDate& initialPaidThru, int months) {
    if (months == 0)
        return TMoney();
    auto* calc = dynamic_cast<dues::TORVUChargeCalcForm*>(&e.ChargeCalculator());
    if (!calc)
        return TMoney();
    TClientDataSet& m = e.MemberBDS;
    return calc
        ->GetMeBasicDuesOwed(initialPaidThru, Text(m, "JOB_CLASS_CODE"), Text(m, "SYSTEM_COUNCIL_ID"),
                             Text(m, "MEMBER_TYPE_CODE"), TMoney(), 0, months,
                             m.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger())
        .TotalAmount;
}

void ApplyQuickDuesMonths(TCustDuesActivityDataForm& e, int months, const std::function<void(int months)>& makeAndPayCharge) {
    // Unpaying comes before the count, as the comparison below is made with what is owed
    // afterwards. With 3 owed, 3 pays those charges, 5 replaces them by one charge, and 0 only
    // deletes them.
    e.UnpayThisChargeCode(QStringLiteral("D"), QStringLiteral("APPLIED;CHARGE_CODE;PAID_THRU_DATE"));
    const int owed = e.GetUnpaidChargeQuantity(QStringLiteral("D"));
    if (months != owed) {
        e.DeleteUnpaidCharges(QStringLiteral("D"), true);
        if (months > 0)
            makeAndPayCharge(months);
    } else if (owed > 0) {
        // A charge the engine does not pay ends the step.
        for (int key : UnpaidDuesCharges(e))
            if (!e.PayChargeByKey(key))
                break;
    }
}
