#pragma once
// TActivityDiffInFeeForm: the difference in fee a member owes when the job class changes.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUDiffInFee.h"

class TActivityDBDateEdit;
class TDBComboBox;

class OSTRIVO_ACTIVITIES_EXPORT TActivityDiffInFeeForm : public TCustORVUDiffInFeeForm {
    Q_OBJECT
public:
    explicit TActivityDiffInFeeForm(QWidget* parent);
    TActivityDBDateEdit* JobClassDateEdit;
    TDBComboBox* JobCodeLookupDlg;
    // The role's restrictions on the activity's charges are cleared.
    int GetClearSecurity() override { return 2; }
    void LoadDefaults() override;
};

// The job classes of the shared list, for the forms' job class lookups.
OSTRIVO_ACTIVITIES_EXPORT void FillJobClasses(TDBComboBox& list);
