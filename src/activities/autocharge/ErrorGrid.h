#pragma once
// TErrorForm, the "Error Grid": the members whose charge failed (name, member id, message), with a
// print button.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/AutoChargeHost.h"
#include "framework/forms/tvnScaledForm.h"

#include <vector>

class QPushButton;
class QTableWidget;

class OSTRIVO_ACTIVITIES_EXPORT TErrorForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TErrorForm(QWidget* parent = nullptr);

    void SetErrors(const std::vector<activities::TAutoChargeError>& errors);

    QTableWidget* ErrorGrid;
    QPushButton* PrintButton;
    QPushButton* CloseButton;
};
