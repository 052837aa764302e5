#pragma once
// The list of the automatic charge definitions, "Edit Automatic Charges": code, charge code,
// description and next date of each. Its "Charge" button, enabled while a definition is selected, runs
// the selected definition (a double click does the same); the edit button opens the definition's
// detail screen.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ListChoiceEntry.h"

#include <memory>

class QToolButton;
class TtvnSQLDataSet;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoChargeChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoChargeChoiceForm(QWidget* owner = nullptr);
    ~TCustomAutoChargeChoiceForm() override;

    TtvnSQLDataSet& EditDataSet() { return *edit_; }
    TtvnSQLDataSet& ViewDataSet() { return *view_; }
    QToolButton* ChargeTB() const { return chargeTB_; }

    // Runs the selected definition; a run the person cancels ends quietly, an error is shown.
    void ChargeTBClick();
    void UpdateChargeButton();

protected:
    void FormCreate(QObject* sender) override;

private:
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    QToolButton* chargeTB_ = nullptr;
};
