#pragma once
// TAutoChargeChoiceForm: the automatic charge list the program opens. Its runs are the program's
// (TAutoChargeRun: the variable quantity of the definition's VARIABLE_QUANTITY).
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/ORVUAutoChargeChoice.h"

class OSTRIVO_ACTIVITIES_EXPORT TAutoChargeChoiceForm : public TORVUAutoChargeChoiceForm {
    Q_OBJECT
public:
    explicit TAutoChargeChoiceForm(QWidget* owner = nullptr) : TORVUAutoChargeChoiceForm(owner) {
        setObjectName(QStringLiteral("AutoChargeChoiceForm"));
    }
};
