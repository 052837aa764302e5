#pragma once
// TCustORVUDiffInFeeForm: the base of the activities that charge a difference in fee; the fee stays
// editable only while an editable, unpaid "DF" charge is there.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUDiffInFeeForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TCustORVUDiffInFeeForm(QWidget* parent, const QString& name);
    void LoadDefaults() override;
    void LoadLastData() override;
    void AfterSave() override;

protected:
    void ShowFeeEditability();
};
