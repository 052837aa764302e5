#pragma once
// TORVUActivityReinstatementForm: makes the member active again: the reinstatement fees left from an
// earlier attempt go, and every charge the activity requires may be paid now.
// TActivityReinstatementForm keeps the death-benefit charge out of the saved transaction and offers it
// again, with its quantity, after the save.
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class OSTRIVO_ACTIVITIES_EXPORT TORVUActivityReinstatementForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TORVUActivityReinstatementForm(QWidget* parent, const QString& name);
    bool RestoreOldPaidThru() override { return false; }
    void DeletingActivity() override;
    void LoadDefaults() override;
    bool PostMemberChanges() override;

private:
    QDate FReinstatementDate;
};

class OSTRIVO_ACTIVITIES_EXPORT TActivityReinstatementForm : public TORVUActivityReinstatementForm {
    Q_OBJECT
public:
    explicit TActivityReinstatementForm(QWidget* parent);
    void DeletingActivity() override;
    void LoadDefaults() override;
    void BeforeSave() override;
    void AfterSave() override;
};
