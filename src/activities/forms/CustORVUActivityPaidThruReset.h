#pragma once
// TCustORVUActivityPaidThruResetForm: the base of the activities whose dues paid-through date follows
// the effective date: a date picked in another month moves the required charges' paid-through dates
// there.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUActivityPaidThruResetForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TCustORVUActivityPaidThruResetForm(QWidget* parent, const QString& name);
    bool GetShouldWeResetPaidThruDate() override { return true; }
    void EffectiveDatePickerCloseUp() override;
};
