#pragma once
// The edition's layer of the automatic charge list: nothing of its own.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/CustAutoChargeChoice.h"

class OSTRIVO_ACTIVITIES_EXPORT TORVUAutoChargeChoiceForm : public TCustomAutoChargeChoiceForm {
    Q_OBJECT
public:
    explicit TORVUAutoChargeChoiceForm(QWidget* owner = nullptr) : TCustomAutoChargeChoiceForm(owner) {}
};
