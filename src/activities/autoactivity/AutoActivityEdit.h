#pragma once
// TAutoActivityEditForm: the detail screen the program opens from the automatic activity list.
#include "activities/ActivitiesExport.h"
#include "activities/autoactivity/CustAutoActivityEdit.h"

class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityEditForm : public TCustomAutoActivityEditForm {
    Q_OBJECT
public:
    explicit TAutoActivityEditForm(QWidget* owner = nullptr) : TCustomAutoActivityEditForm(owner) {
        setObjectName(QStringLiteral("AutoActivityEditForm"));
    }
};
