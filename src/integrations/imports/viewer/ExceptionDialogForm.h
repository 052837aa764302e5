#pragma once
// The choices of the exception viewer: report or browser, current or previous run, standard or custom
// report, the report action and, for a custom report, which one. Which groups are offered follows
// from the viewer's switches and the person's choices (ApplyDisplayRules).
#include "framework/forms/tvnScaledLibraryForm.h"
#include "integrations/IntegrationsExport.h"

#include <QStringList>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TtvnExceptionReportList;
class TtvnExceptionReportListItem;

class OSTRIVO_INTEGRATIONS_EXPORT TExceptionDialogForm : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TExceptionDialogForm(QWidget* parent = nullptr);

    bool ShowBrowserChoice = false;
    bool ShowCustomReports = false;
    bool ShowErrorNotice = false;
    bool ShowPeriodChoice = false;
    bool ShowSortingChoice = false;
    bool ShowStandardReports = false;
    bool ShowEditChoice = false;

    // Fills the custom report list with the items' descriptions (sorted) and selects the first.
    void SetupCustomList(TtvnExceptionReportList& list);
    // The enabling and choices that follow from the switches and the present choices.
    void ApplyDisplayRules();

    // The choices: -1 for none.
    int DisplayType() const;  // 0 Report, 1 Browser
    int Period() const;       // 0 Current, 1 Previous
    int ReportType() const;   // 0 Standard, 1 Custom
    int ReportAction() const; // 0 Preview, 1 Print, 2 Edit
    int Sorting() const;      // 0 Name, 1 SSN
    TtvnExceptionReportListItem* ChosenCustomReport() const;

    QLabel* ErrorNotice;
    QGroupBox* DisplayTypeGroup;
    QGroupBox* PeriodGroup;
    QGroupBox* ReportPanel;
    QGroupBox* StandardOptionsGroup;
    QGroupBox* SortingGroup;
    QGroupBox* ReportTypeGroup;
    QGroupBox* ReportActionGroup;
    QGroupBox* CustomReportsGroup;
    QComboBox* CustomReportList;
    QRadioButton* EditAction;
    QDialogButtonBox* Buttons;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* displayType_;
    QButtonGroup* period_;
    QButtonGroup* standardOptions_;
    QButtonGroup* sorting_;
    QButtonGroup* reportType_;
    QButtonGroup* reportAction_;
};
