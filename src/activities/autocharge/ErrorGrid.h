#pragma once
// TErrorForm, the "Error Grid": the members whose charge failed (name, member id, message). Its
// "Print" hands the rows to the grid printer and runs its print dialog.
#include "activities/ActivitiesExport.h"
#include "activities/autocharge/AutoChargeHost.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>
#include <vector>

class QPushButton;
class QTableWidget;
class TClientDataSet;
class TDataSource;
class TPrintGridPrompts;

class OSTRIVO_ACTIVITIES_EXPORT TErrorForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TErrorForm(QWidget* parent = nullptr);
    ~TErrorForm() override;

    void SetErrors(const std::vector<activities::TAutoChargeError>& errors);
    // The print dialog's questions (nullptr: the platform's dialogs).
    TPrintGridPrompts* PrintPrompts = nullptr;

    QTableWidget* ErrorGrid;
    QPushButton* PrintButton;
    QPushButton* CloseButton;

private:
    void Print();
    std::unique_ptr<TClientDataSet> rows_;
    std::unique_ptr<TDataSource> source_;
};
