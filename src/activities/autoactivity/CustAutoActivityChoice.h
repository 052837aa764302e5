#pragma once
// The list of the automatic activity definitions ("Automatic Activities"): code, activity code,
// description and next date of each. Its "&Prepare" button, enabled while a definition is selected,
// prepares a batch of the selected definition (or continues a prepared one) and, on "Finish",
// creates its transactions.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ListChoiceEntry.h"

#include <memory>

class QToolButton;
class TtvnSQLDataSet;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoActivityChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoActivityChoiceForm(QWidget* owner = nullptr);
    ~TCustomAutoActivityChoiceForm() override;

    QToolButton* ActivityTB() const { return activityTB_; }
    void ActivityTBClick();
    void UpdatePrepareButton();

protected:
    void FormCreate(QObject* sender) override;

private:
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    QToolButton* activityTB_ = nullptr;
};
