#include "activities/edition/OvExpActivityPayment.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"

#include <QLabel>

TActivityPaymentForm::TActivityPaymentForm(QWidget* parent, const QString& name) : TCustORVUActivityForm(parent, name) {
    FillerActivityLabel->setText(QStringLiteral("The activity form \"TActivityPaymentForm\" is not in this build yet."));
    FillerActivityLabel->show();
}

void TActivityPaymentForm::LoadDefaults() {
    TCustORVUActivityForm::LoadDefaults();
    UpdateRequirementsPaidThruDate(CurrentEffectiveDuesDate(), false);
    LocalActivityChoiceForm->CreateRequiredCharges(true);
}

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
    CreateDuesCharges(false, true, true);
}

void RegisterEditionActivityForms() {
    auto edition = [](const QString& name, auto make) {
        RegisterActivityFormClass(name, [name, make](QWidget* parent) -> TCustomActivityForm* {
            if (!TCustORVUDuesActivityDataForm::EditionInstance())
                return MakePendingActivityForm(parent, name);
            return make(parent);
        });
    };
    edition(QStringLiteral("TActivityPaymentForm"), [](QWidget* parent) { return new TActivityPaymentForm(parent); });
    edition(QStringLiteral("TOVExpActivityPaymentForm"),
            [](QWidget* parent) { return new TOVExpActivityPaymentForm(parent); });
}
