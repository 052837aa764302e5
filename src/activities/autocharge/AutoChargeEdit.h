#pragma once
// TAutoChargeEntryForm: the detail screen the program opens from the automatic charge list.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/CustAutoChargeEdit.h"

class OSTRIVO_ACTIVITIES_EXPORT TAutoChargeEntryForm : public TCustomAutoChargeEntryForm {
    Q_OBJECT
public:
    explicit TAutoChargeEntryForm(QWidget* owner = nullptr) : TCustomAutoChargeEntryForm(owner) {
        setObjectName(QStringLiteral("AutoChargeEntryForm"));
    }
};
