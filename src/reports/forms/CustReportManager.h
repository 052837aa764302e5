#pragma once
// "Standard Reports", the report manager window (an MDI child): the office's reports by tab from the
// report listing, the criteria page of the selected report, the run buttons, the list of selected
// reports with their copies, output names and printer, and the report batches kept in ".mrb" files.
// The runs themselves are TReportRun's; this window binds its controls to it.
#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "framework/forms/tvnScaledForm.h"
#include "reports/ReportsExport.h"
#include "reports/delivery/ReportRun.h"

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TtvnDatabase;
class TReportManagerHost;
class TReportListingEdit;
class TReportListingForm;
struct TReportListingChoices;

class OSTRIVO_REPORTS_EXPORT TCustomReportManagerForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustomReportManagerForm(QWidget* parent = nullptr);
    ~TCustomReportManagerForm() override;

    TtvnReportControl* tvnReportControl1;
    QTabWidget* DialogPageControl;
    QWidget* DefaultSheet;
    QWidget* UserQuestionsSheet;
    QLabel* SheetCaptionLabel;
    QTreeWidget* SelectedListView;
    QPushButton *PrintButton, *PreviewButton, *ArchiveButton, *TextFileButton, *SheetButton, *PDFButton, *EMailButton,
        *EditButton, *ListButton, *SetupButton, *CustomButton, *FullSSNButton;
    QPushButton *AddButton, *RemoveButton, *ClearButton;
    QGroupBox* BatchGroup;
    QPushButton *BatchLoadButton, *BatchSaveButton, *BatchSaveAsButton, *BatchPrintButton, *BatchPreviewButton,
        *BatchArchiveButton, *BatchTextFileButton;
    QMenu* ReportPopup;
    QMenu* SelectedPopup;
    QMenu* SortMenu;
    QAction *CopiesItem, *ArchiveFileNameItem, *TextFileNameItem, *PrinterNameItem;
    QAction *SortDefaultItem, *SortNameItem, *SortDescriptionItem, *SortFileNameItem;
    QAction* ChangeReportValueItem;

    // The window's state (the last run's values stay afterwards).
    TtvnDatabase* ApplicationDatabase = nullptr;
    QString StandardReportDirectory, CustomReportDirectory, AddedReportDirectory, ImportExportDirectory, DocStorageDirectory;
    QString CurrentBatchFile;
    bool AuditReports = false;
    bool ForceRBModal = true;
    bool EditButtonStartsVisible = false;
    // The problems of building the catalogue (rows of the listing that could not be listed).
    QStringList LoadProblems;
    // The control last right-clicked (for "Change This Report Value").
    QPointer<QWidget> TargetControl;

    // The run in use (made at the first run); its state describes the last run.
    TReportRun& Run();
    TReportManagerHost& ScreenHost() { return *screenHost_; }
    // Replaces the run's host (a batch caller's, or a test's); null gives back the screen's.
    void SetRunHost(IReportRunHost* host) { runHost_ = host; }
    // The quick report viewer for runs (the main window's, unless set).
    std::function<TMarlViewerForm&()> ViewerSource;

    // --- the catalogue
    void BuildCatalogue();
    TtvnReportListItem* GetCurrentReportItem() const;
    bool ReportNameIs(const QString& fileName) const;
    void AddReportGroup(const QString& groupName, const QString& groupCaption, bool addListView);
    void SetSortMode(TtvnReportSortMode mode);

    // --- runs
    // The run buttons: every selected row of the active tab in the mode.
    void PrintButtonClick(TtvnPrintMode mode, bool fromPdfButton = false);
    void RunBatch(TtvnPrintMode mode);

    // --- the selected list
    void AddSelectedReports();
    void RemoveSelectedReports();
    void ClearSelectedReports();
    std::vector<TtvnReportListItem*> SelectedReports() const;
    // "Copies": the prompt's answer for the focused row (raises for a bad number).
    void SetSelectedCopies(const QString& text);
    void EditSelectedCopies();
    void EditSelectedArchiveName();
    void EditSelectedTextName();
    void EditSelectedPrinterName();

    // --- batches
    void LoadBatchFromFile(const QString& fileName);
    void SaveBatchToFile(const QString& fileName);
    void BatchLoadClick();
    void BatchSaveClick();
    void BatchSaveAsClick();

    // --- the listing editors
    // The "List" button: "Edit Report Items". The leaf opens its own editor.
    virtual void ReportListButtonClick();
    void EditReportListing();
    // "Edit Custom Report List"; its page of custom tabs only with `showTabs`.
    void EditCustomReportList(bool showTabs);
    // Every column of the custom list for the administrator role or a checked login as the database
    // administrator (a user name alone proves nothing), else the description and file name.
    bool ListingEditorShowsAllColumns() const;
    TReportListingChoices ListingChoices() const;

    // "Change This Report Value" on the control last right-clicked.
    void ChangeReportValue();

    virtual void UpdateRunButtons();
    void UpdateBatchButtons();

    // --- the hooks of the leaf
    virtual bool DirectoryReportsAllowed();
    virtual QString GetReportFileName(const QString& fileName);
    virtual bool IsAdminUser();
    virtual bool CanEditReports();
    virtual bool CanEditReportList();
    // Step 4 of a run: writes the criteria into the report to run; the result is the file to run (empty
    // ends the run quietly). The base's is the run's own.
    virtual QString SetupReport(TReportRun& run, const QString& fullName);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs a command of a control: EAbort ends it silently, any other failure is shown.
    void Guarded(const std::function<void()>& command);

private:
    void BuildWindow();
    void ReadFolders();
    void WarnAboutFolders();
    void ApplySelectedValue(QTreeWidgetItem* row, int column, const QString& value);
    QTreeWidgetItem* FocusedSelectedRow() const;
    void AddSelectedRow(TtvnReportListItem& report);
    TReportRunSettings RunSettings();
    void SelectReportPrinter(const QString& jobType);
    void SetupClick();
    // Shows an editor over the session; after OK the catalogue follows what was written.
    void RunListingEditor(TReportListingEdit& edit, TReportListingForm& form);
    // The selected list holds reports by address: rows of reports the editor replaced find theirs
    // again by name, rows of removed reports go.
    void RefindSelectedReports();

    std::unique_ptr<TReportManagerHost> screenHost_;
    IReportRunHost* runHost_ = nullptr;
    std::unique_ptr<TReportRun> run_;
    bool printerOverride_ = false;
    bool built_ = false;
};
