#pragma once
// The payment-only activity of the edition. TActivityPaymentForm is the layer the payment activity's
// own screen will fill; until then it is the edition form base that says its screen is not built and
// makes the activity's required charges. TOVExpActivityPaymentForm keeps the member's unpaid dues and
// death-benefit charges in step around the save: proposed when it loads, removed before the
// transaction is written and made again, with the remembered quantities, after it.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class OSTRIVO_ACTIVITIES_EXPORT TActivityPaymentForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TActivityPaymentForm(QWidget* parent, const QString& name = QStringLiteral("TActivityPaymentForm"));
    void LoadDefaults() override;
};

class OSTRIVO_ACTIVITIES_EXPORT TOVExpActivityPaymentForm : public TActivityPaymentForm {
    Q_OBJECT
public:
    explicit TOVExpActivityPaymentForm(QWidget* parent);
    void LoadDefaults() override;
    void DeletingActivity() override;
    void BeforeSave() override;
    void AfterSave() override;
};

// Registers both names; on an engine without the edition's dues module they are the bare form.
OSTRIVO_ACTIVITIES_EXPORT void RegisterEditionActivityForms();
