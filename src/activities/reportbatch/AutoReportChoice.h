#pragma once
// "Report Batches": the list of the report batch definitions (description and next run date). "Run",
// enabled while a definition is selected, runs the selected definition through the report manager.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ListChoiceEntry.h"

#include <memory>

class QToolButton;
class TtvnSQLDataSet;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoReportChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoReportChoiceForm(QWidget* owner = nullptr);
    ~TCustomAutoReportChoiceForm() override;

    QToolButton* RunTB() const { return runTB_; }
    void RunTBClick();

protected:
    void FormCreate(QObject* sender) override;

private:
    void UpdateButtons();
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    QToolButton* runTB_ = nullptr;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoReportChoiceForm : public TCustomAutoReportChoiceForm {
    Q_OBJECT
public:
    explicit TAutoReportChoiceForm(QWidget* owner = nullptr) : TCustomAutoReportChoiceForm(owner) {
        setObjectName(QStringLiteral("AutoReportChoiceForm"));
    }
};
