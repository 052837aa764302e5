/*
 * Sets the activity's effective date to the member's 'D' paid-through date on loading and keeps
 * the month spin read-only; without a valid paid-through date the effective date stays as the base
 * class left it.
 */
#include "activities/forms/ActivityDeceased.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"

TActivityDeceasedForm::TActivityDeceasedForm(QWidget* parent)
    : TCustORVUActivityForm(parent, QStringLiteral("TActivityDeceasedForm")) {
    MasterActivityDatePeriodSpin->setReadOnly(true);
}

void TActivityDeceasedForm::LoadDefaults() {
    TCustORVUActivityForm::LoadDefaults();
    const QDate paidThru = LocalActivityChoiceForm->Charges().GetPaidThruDate(QStringLiteral("D"));
    if (!paidThru.isValid())
        return;
    TCustDuesActivityDataForm& m = Module();
    // The transaction must be in edit before its field is set.
    EditTransaction();
    m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(paidThru);
    SetCurrentEffectiveDuesDate(paidThru);
}
