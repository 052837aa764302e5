#pragma once
// The record picker: any data set in a read-only grid, the prompt above it, and the buttons OK, Export
// and Print. The person chooses a record by double-clicking its row or by selecting it and pressing
// OK; both give the same answer. With a target report the Print button previews that report (the
// database administrator designs it); without one it prints the grid or runs the caller's own print.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <functional>

class QLabel;
class QPushButton;
class TDataSet;
class TtvnDataSource;
class TtvnDBGrid;

using TPickerNotifyEvent = std::function<void(QObject* sender)>;

// How the picker reaches the program's reports; the main window installs it. Without it, a target
// report cannot be shown (the person is told so).
struct OSTRIVO_COMPONENTS_EXPORT TPickerReportService {
    // The standard report folder.
    std::function<QString()> StandardReportFolder;
    // Previews (or, for the administrator, opens in the designer; `create` for a new blank report)
    // the report file, giving the label `subtitleLabel` the text `subtitle` when the report has it.
    std::function<void(const QString& path, const QString& subtitleLabel, const QString& subtitle)> Preview;
    std::function<void(const QString& path, bool create, const QString& subtitleLabel, const QString& subtitle)> Design;
};
OSTRIVO_COMPONENTS_EXPORT void SetPickerReportService(TPickerReportService service);

class OSTRIVO_COMPONENTS_EXPORT TGetMeADatasetRecordDlg : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TGetMeADatasetRecordDlg(QWidget* parent = nullptr);
    ~TGetMeADatasetRecordDlg() override;

    TtvnDBGrid* wwDBGrid1;
    TtvnDataSource* MyDataSource;
    QLabel* PromptLabel;
    QLabel* TopLabel;
    QPushButton* bbOK;
    QPushButton* bbCancel;
    QPushButton* ExportButton;
    QPushButton* PrintButton;

    bool DoubleClicked = false;
    bool IsSysDBA = false;
    bool FreeOnCloseEvent = false;
    QString TargetReport;
    QString ReportSubtitle;
    QString ReportSubtitleLabelName;
    TPickerNotifyEvent OnBeforePrintEvent;
    // Replaces the Print button's own action (when there is no target report).
    TPickerNotifyEvent OnPrintClick;

    // Marks the double-click and presses OK; dialogs built on the picker may do otherwise.
    virtual void GridDblClick();
    void PrintButtonClick();
    void ExportButtonClick();
};

// Shows `dataset` in the picker. True when the person chose a record (OK or a double-click); false when
// the picker was closed otherwise, and at once for the database administrator with a target report,
// for whom the picker stays open without blocking. Width and height of 0 keep the designed size.
OSTRIVO_COMPONENTS_EXPORT bool GetMeADatasetRecord(const QString& caption, const QString& prompt, TDataSet& dataset, int width, int height,
                         const QString& targetReport = QString(), TPickerNotifyEvent onPrintClick = nullptr,
                         TPickerNotifyEvent onBeforePrint = nullptr);
