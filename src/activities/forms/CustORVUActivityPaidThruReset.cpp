/*
 * Moves the effective date and the paid-through dates together when the date picker closes on
 * another month.
 */
#include "activities/forms/CustORVUActivityPaidThruReset.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"

#include <QDateEdit>

TCustORVUActivityPaidThruResetForm::TCustORVUActivityPaidThruResetForm(QWidget* parent, const QString& name)
    : TCustORVUActivityForm(parent, name) {}

void TCustORVUActivityPaidThruResetForm::EffectiveDatePickerCloseUp() {
    TCustORVUActivityForm::EffectiveDatePickerCloseUp();
    if (!LocalActivityChoiceForm)
        return;
    const QDate picked = EffectiveDatePicker->date();
    // With no valid current date the month comparison is skipped, so a first valid pick is taken.
    const QDate current = CurrentEffectiveDuesDate();
    // A date in the same month changes nothing.
    if (!picked.isValid() || (current.isValid() && PeriodCount(ptMonthly, picked, current) == 0))
        return;
    const QDate effective = Module().GetFirstOrLastWorkingDayofPeriod(false, picked);
    SetCurrentEffectiveDuesDate(effective);
    // Auto charges made for the old date go before the paid-through dates move.
    LocalActivityChoiceForm->Charges().DropAllAutoCharges();
    ResetPaidThruDate(effective);
    UpdateRequirementsPaidThruDate(effective, false);
}
