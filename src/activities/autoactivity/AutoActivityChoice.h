#pragma once
// TAutoActivityChoiceForm: the automatic activity list the program opens, captioned "Batch Activities
// and Payments".
#include "activities/ActivitiesExport.h"
#include "activities/autoactivity/ORVUAutoActivityChoice.h"

class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityChoiceForm : public TORVUAutoActivityChoiceForm {
    Q_OBJECT
public:
    explicit TAutoActivityChoiceForm(QWidget* owner = nullptr) : TORVUAutoActivityChoiceForm(owner) {
        setObjectName(QStringLiteral("AutoActivityChoiceForm"));
        setWindowTitle(QStringLiteral("Batch Activities and Payments"));
    }
};
