/*
 * Takes the member's dues and death-benefit charges out of the unpaid list before a save or a
 * deletion and proposes them again afterwards or on loading, each time after the base class has
 * done its own step.
 */
#include "activities/edition/OvExpActivityPayment.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityFormClasses.h"

TOVExpActivityPaymentForm::TOVExpActivityPaymentForm(QWidget* parent)
    : TActivityPaymentForm(parent, QStringLiteral("TOVExpActivityPaymentForm")) {}

void TOVExpActivityPaymentForm::LoadDefaults() {
    TActivityPaymentForm::LoadDefaults();
    CreateDuesCharges(true, true, true);
}

void TOVExpActivityPaymentForm::DeletingActivity() {
    TActivityPaymentForm::DeletingActivity();
    RemoveDuesCharges(true, true);
}

void TOVExpActivityPaymentForm::BeforeSave() {
    TActivityPaymentForm::BeforeSave();
    RemoveDuesCharges(true, true);
}

void TOVExpActivityPaymentForm::AfterSave() {
    TActivityPaymentForm::AfterSave();
    // With refresh false, the quantities BeforeSave put aside are used instead of newly computed
    // ones.
    CreateDuesCharges(false, true, true);
}

void RegisterEditionActivityForms() {
    RegisterEditionFormClass(QStringLiteral("TOVExpActivityPaymentForm"),
                             [](QWidget* parent) { return new TOVExpActivityPaymentForm(parent); });
}
