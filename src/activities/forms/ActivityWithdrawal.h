#pragma once
// TActivityWithdrawalForm: the registered withdrawal screen (the layout of its edition layer).
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustORVUActivityWithdrawal.h"

class OSTRIVO_ACTIVITIES_EXPORT TActivityWithdrawalForm : public TCustORVUActivityWithdrawalForm {
    Q_OBJECT
public:
    explicit TActivityWithdrawalForm(QWidget* parent)
        : TCustORVUActivityWithdrawalForm(parent, QStringLiteral("TActivityWithdrawalForm")) {}
};
