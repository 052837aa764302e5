#pragma once
// The payment-only activity's edition leaf. TOVExpActivityPaymentForm keeps the member's unpaid dues and
// death-benefit charges in step around the save: proposed when it loads, removed before the
// transaction is written and made again, with the remembered quantities, after it.
#include "activities/ActivitiesExport.h"
#include "activities/forms/ActivityPaymentOnly.h"

class OSTRIVO_ACTIVITIES_EXPORT TOVExpActivityPaymentForm : public TActivityPaymentForm {
    Q_OBJECT
public:
    explicit TOVExpActivityPaymentForm(QWidget* parent);
    void LoadDefaults() override;
    void DeletingActivity() override;
    void BeforeSave() override;
    void AfterSave() override;
};

// Registers its name; on an engine without the edition's dues module it is the bare form.
OSTRIVO_ACTIVITIES_EXPORT void RegisterEditionActivityForms();
