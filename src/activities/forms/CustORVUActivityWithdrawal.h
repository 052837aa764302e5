#pragma once
// TCustORVUActivityWithdrawalForm: a withdrawal takes effect the period after the member's last paid
// dues period; the person stays on the Activity tab while it is open (no payment goes with it).
#include "activities/ActivitiesExport.h"
#include "activities/edition/CustORVUActivityForm.h"

class OSTRIVO_ACTIVITIES_EXPORT TCustORVUActivityWithdrawalForm : public TCustORVUActivityForm {
    Q_OBJECT
public:
    explicit TCustORVUActivityWithdrawalForm(QWidget* parent,
                                             const QString& name = QStringLiteral("TCustORVUActivityWithdrawalForm"));
    void AfterCreate() override;
    void LoadDefaults() override;
    void LoadLastData() override;
    bool PostMemberChanges() override;

private:
    // The period after the member's 'D' paid-through date (none without one).
    QDate PeriodAfterPaidThru();
};
