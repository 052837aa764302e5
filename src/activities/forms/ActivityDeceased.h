#pragma once
// TActivityDeceasedForm: a member's death closes the dues at the last paid period.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class OSTRIVO_ACTIVITIES_EXPORT TActivityDeceasedForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TActivityDeceasedForm(QWidget* parent);
    void LoadDefaults() override;
};
