#pragma once
// The edition's layer of the automatic activity list: nothing of its own in this build.
#include "activities/ActivitiesExport.h"
#include "activities/autoactivity/CustAutoActivityChoice.h"

class OSTRIVO_ACTIVITIES_EXPORT TORVUAutoActivityChoiceForm : public TCustomAutoActivityChoiceForm {
    Q_OBJECT
public:
    explicit TORVUAutoActivityChoiceForm(QWidget* owner = nullptr) : TCustomAutoActivityChoiceForm(owner) {}
};
