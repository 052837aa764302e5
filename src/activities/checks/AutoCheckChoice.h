#pragma once
// "Automatic Checks": the list of the automatic check definitions (description and both next dates).
// "Create", enabled while a definition is selected, opens its creation screen; "Export/Edit Checks"
// opens the export screen for the selected definition's checks, or for all checks when none is
// selected. The edit button opens the definition's setup.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ListChoiceEntry.h"

#include <functional>
#include <memory>

class QToolButton;
class TtvnSQLDataSet;
class TCustomAutoCheckCreateForm;
class TCustomAutoCheckExportForm;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoCheckChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoCheckChoiceForm(QWidget* owner = nullptr);
    ~TCustomAutoCheckChoiceForm() override;

    TtvnSQLDataSet& EditDataSet() { return *edit_; }
    TtvnSQLDataSet& ViewDataSet() { return *view_; }
    QToolButton* CreateTB() const { return createTB_; }
    QToolButton* ExportButton() const { return exportButton_; }

    // Set up the screens before they are shown (tests drive them).
    std::function<void(TCustomAutoCheckCreateForm&)> PrepareCreateForm;
    std::function<void(TCustomAutoCheckExportForm&)> PrepareExportForm;

    void CreateTBClick();
    void ExportButtonClick();

protected:
    void FormCreate(QObject* sender) override;

private:
    void UpdateButtons();
    void Reload();
    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
    QToolButton* createTB_ = nullptr;
    QToolButton* exportButton_ = nullptr;
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoCheckChoiceForm : public TCustomAutoCheckChoiceForm {
    Q_OBJECT
public:
    explicit TAutoCheckChoiceForm(QWidget* owner = nullptr) : TCustomAutoCheckChoiceForm(owner) {
        setObjectName(QStringLiteral("AutoCheckChoiceForm"));
    }
};
