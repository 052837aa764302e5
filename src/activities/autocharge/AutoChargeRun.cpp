/*
 * Supplies the steps in which this run differs from its base class: the source of the quantity,
 * the wages and the employer. The definition's VARIABLE_QUANTITY links the steps: it sets the
 * dialog's proposal, takes the accepted choice and is read again when a member's charges are made.
 */
#include "activities/autocharge/AutoChargeRun.h"

#include "platform/data/Field.h"
#include "shell/datamodule/data.h"
#include "shell/factories/PayRates.h"

#include <stdexcept>

namespace activities {

bool TAutoChargeRun::VariableQuantity() const {
    // A closed definition or one without the column counts as a fixed quantity.
    TField* f = Definition.Active() ? Definition.FindField(QStringLiteral("VARIABLE_QUANTITY")) : nullptr;
    return f && f->AsString() == QLatin1String("T");
}

TMoney TAutoChargeRun::GetMemberGross(int memberTableID, const QDate& targetDate) {
    TDataForm* data = DataForm();
    if (!data)
        return TMoney();
    TField* job = MemberRecord().Active() ? MemberRecord().FindField(QStringLiteral("JOB_CLASS_CODE")) : nullptr;
    const QString jobClass = job ? job->AsString() : QString();
    TPayRates rates(*data);
    // The rate is looked up as of midnight at the start of targetDate, for the job class on the
    // open member record.
    return rates.GetCurrentPayRateAndGross(memberTableID, jobClass, QDateTime(targetDate, QTime()), true).MyGross;
}

QString TAutoChargeRun::GetMemberEmployerCode(int) {
    TField* employer = MemberRecord().Active() ? MemberRecord().FindField(QStringLiteral("EMPLOYER_CODE")) : nullptr;
    return employer ? employer->AsString() : QString();
}

void TAutoChargeRun::DialogAccepted(const TAutoChargeDialog& dialog) {
    // Acceptance on another page stores F, even if VariableQuantity was still true in the dialog.
    StoreDefinitionValue(QStringLiteral("VARIABLE_QUANTITY"),
                         dialog.Page == TAutoChargeDialog::pgNonDate && dialog.VariableQuantity ? QStringLiteral("T")
                                                                                                : QStringLiteral("F"));
}

void TAutoChargeRun::PrepareQuantityDialog(TAutoChargeDialog& dialog) {
    if (!VariableQuantity())
        return;
    dialog.VariableQuantity = true;
    // The zero is only what the dialog shows; BeforeMemberCharges replaces it from the query.
    dialog.Quantity = 0;
}

void TAutoChargeRun::BeforeMemberCharges() {
    if (!VariableQuantity())
        return;
    if (!MemberQueryHas(QStringLiteral("CHARGE_QUANTITY")))
        throw std::runtime_error("Variable quantity selected  but field CHARGE_QUANTITY is not present in query");
    // Overwrites the run's Quantity, so a number typed in the dialog has no effect while the
    // quantity is variable.
    Quantity = MemberQueryValue(QStringLiteral("CHARGE_QUANTITY")).toInt();
}

}  // namespace activities
