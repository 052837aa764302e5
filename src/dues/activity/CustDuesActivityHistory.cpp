// The member's history rows the open transaction writes: the payment type of each period a paid charge
// covers, and a value for a run of periods. The rows go into the cached MemberHistoryBDS, opened for the
// transaction's member when first needed; the save writes them with the rest of the transaction.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "dues/records/DuesKinds.h"
#include "platform/data/Field.h"

#include <algorithm>

using namespace dues;

namespace {

const QString kHistoryKey = QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE;HISTORY_DATE;FIELD_CODE");

}  // namespace

void TCustDuesActivityDataForm::RecordPaymentHistory(TDataSet& charges) {
    const QString code = F(charges, "CHARGE_CODE")->AsString();
    if (!ChargeTypeClone1.Active() || !ChargeTypeClone1.Locate(QStringLiteral("CHARGE_CODE"), code))
        return;
    const QString fieldCode = F(ChargeTypeClone1, "FIELD_CODE_2")->AsString().trimmed();
    const QDate periodEnd = PeriodOf(F(charges, "PAID_THRU_DATE"));
    if (fieldCode.isEmpty() || !HasPeriod(periodEnd))
        return;
    const QChar kind = ChargeKindLetter(F(ChargeTypeClone1, "DATE_VARIABLE_TYPE")->AsString());
    const bool periodic = ChargeKindOf(kind) == TChargeKind::Periodic;
    QDate paidThru;
    if (!periodic && PaidThruBDS && PaidThruBDS->Active() &&
        PaidThruBDS->Locate(QStringLiteral("CHARGE_CODE"), code))
        paidThru = PeriodOf(F(*PaidThruBDS, "PAID_THRU_DATE"));
    const int member = F(TransactionBDS, "MEMBER_TABLE_ID")->AsInteger();
    const QString payType = F(PaymentBDS, "PAYMENT_TYPE_CODE")->AsString();
    // From the earliest period the charge pays to its own period end.
    for (int i = F(charges, "CHARGE_QUANTITY")->AsInteger() - 1; i >= 0; --i) {
        const QDate period = periodic ? IncPeriod(KindPeriodType(kind), -i, true, periodEnd) : paidThru;
        RecordMemberHistoryValue(member, code, payType, fieldCode, period, period);
    }
}

void TCustDuesActivityDataForm::RecordMemberHistoryValue(int memberTableId, const QString& chargeCode,
                                                         const QString& value, const QString& fieldCode,
                                                         const QDate& batchPeriod, const QDate& effectiveDate) {
    if (!DoMemberHistory || !RecordsMemberHistory())
        return;
    TParam& memberKey = MemberHistoryBDS.QueryParams().ParamByName(QStringLiteral("MEMBER_TABLE_ID"));
    if (!MemberHistoryBDS.Active() || memberKey.Value().toInt() != memberTableId) {
        memberKey.SetValue(memberTableId);
        ReopenDataset(MemberHistoryBDS);
    }
    MemberHistoryBDS.CheckBrowseMode();
    const TtvnPeriodType type = PeriodTypeFromString(GlobalPeriodTypeString);
    const QDate first = PeriodEndDate(type, effectiveDate);
    const QDate last = std::max(first, batchPeriod);
    for (QDate d = first; d <= last; d = IncPeriod(type, 1, true, d)) {
        if (MemberHistoryBDS.Locate(kHistoryKey, QVariantList{memberTableId, chargeCode, d, fieldCode})) {
            MemberHistoryBDS.Edit();
        } else {
            MemberHistoryBDS.Append();
            F(MemberHistoryBDS, "MEMBER_TABLE_ID")->SetAsInteger(memberTableId);
            F(MemberHistoryBDS, "CHARGE_CODE")->SetAsString(chargeCode);
            SetPeriod(F(MemberHistoryBDS, "HISTORY_DATE"), d);
            F(MemberHistoryBDS, "FIELD_CODE")->SetAsString(fieldCode);
        }
        F(MemberHistoryBDS, "PARAMETER_STRING")->SetAsString(value);
        MemberHistoryBDS.Post();
    }
}
