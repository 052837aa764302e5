#pragma once
// The program's dialog "Create Automatic Charges": on the non-date page the number of charges is the
// same for every member or comes from the member query's CHARGE_QUANTITY column.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/CustAutoChargeQuantityDate.h"

class OSTRIVO_ACTIVITIES_EXPORT TAutoChargeQuantityDateForm : public TCustomAutoChargeQuantityDateForm {
    Q_OBJECT
public:
    explicit TAutoChargeQuantityDateForm(QWidget* parent = nullptr);

    void Load(const activities::TAutoChargeDialog& dialog) override;
    void Read(activities::TAutoChargeDialog& dialog) const override;

    QRadioButton* SameQuantityRadio;
    QRadioButton* VariableQuantityRadio;
};
