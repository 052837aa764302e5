#pragma once
// The quick report viewer ("Report Wizard"): the one window through which the rest of the program
// runs quick reports (".mrw") and query files (".mpq") without opening a designer. It loads a report
// from the report folders, runs it, previews it (pages and a record grid), prints it, prints it to a
// PDF file, turns query files and stored query texts into SQL, and adjusts a loaded report in memory
// before it runs (labels, memos, images, values, filters, joins).
//
// There is one instance, made on first use by InitializeMarlViewer and kept while the program runs.
#include "db/access/NoBDEDataSets.h"
#include "framework/dialogs/tvnQueryBuilder.h"
#include "querywriter/QuerywriterExport.h"
#include "querywriter/designer/MrwReportDialog.h"
#include "querywriter/report/Report.h"
#include "shell/mainwindow/reports/QuickReportOperators.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class TDataSource;
class TField;
class TcsPropertySaver;
class TmpqDataModel;
class TmrwPreview;
class TmrwPreviewToolbar;
class TtvnDBGrid;
class TtvnPrinter;

OSTRIVO_QUERYWRITER_EXPORT TmpqFilterOper FilterOperOf(TOldMarlOperator op);

// The viewer's questions for a person. Unset, the window is shown modally and files are handed to
// the desktop; tests and batch callers install their own.
struct OSTRIVO_QUERYWRITER_EXPORT TMarlViewerHost {
    // Shows the viewer modally (the preview run is finished by then).
    std::function<void(QDialog& viewer)> showModal;
    // The open dialog for a report; empty: cancelled.
    std::function<QString(const QString& title, const QString& folder, const QString& filter)> chooseReport;
};

class OSTRIVO_QUERYWRITER_EXPORT TMarlViewerForm : public QDialog {
    // No Q_OBJECT: the window has no signals or slots of its own (its commands are lambdas).
public:
    explicit TMarlViewerForm(QWidget* parent = nullptr);
    ~TMarlViewerForm() override;

    TMarlViewerHost Host;
    // Called once right after OpenCustomMRWReport prepared a report, then cleared.
    std::function<void()> HeaderProcedure;
    int TotalCount = 0;
    // The run-time answers ("name=value") of the report run under way; null outside a run.
    std::unique_ptr<QStringList> UserParamStringList;
    // Reports are laid out at a fixed 96 pixels per inch, so this stays a stored option only.
    bool TurnOffScalingDuringReportDisplay = false;
    TtvnPrinter* PrinterControl = nullptr;
    QString DefaultPrinter;
    QString OpenFileName;
    QString StandardReportsDirectory, CustomReportsDirectory, AddedReportsDirectory, QueryDirectory, SpecialReportsDirectory;
    bool ShowRecordCount = true;

    TQuery Query1;
    TmrwReport mrwReport1;
    // The report designer on mrwReport1.
    TmrwReportDialog mrwReportDialog1;
    TmpqPowerQuery mpqPowerQuery1;
    TtvnQueryBuilder tvnQueryBuilder1;
    TmrwPreview* mrwPreview = nullptr;
    TmrwPreviewToolbar* mrwPreviewToolbar1 = nullptr;
    QTabWidget* TabbedNotebook1 = nullptr;
    QWidget* RecordCountPanel = nullptr;
    QLabel* RecordCountLabel = nullptr;
    QPushButton* GridPrintButton = nullptr;
    QPushButton* EditButton = nullptr;
    TtvnDBGrid* PreviewGrid = nullptr;
    QMenu* ExportPopupMenu = nullptr;
    QAction *CopySylkItem = nullptr, *CopyCsvItem = nullptr, *OpenSpreadsheetItem = nullptr, *AllowSelectionItem = nullptr;
    // Keeps the window's placement for the user ("MarlViewerForm.Left", ...); loaded when the window
    // is made, stored whenever it is hidden.
    TcsPropertySaver* csPropertySaver1 = nullptr;

    // --- set-up
    void SetDataModel(TmpqDataModel* model);
    void UpdateDirectoryVars(const QString& standardDir, const QString& customDir, const QString& addedDir,
                             const QString& queryDir, const QString& specialReportsDir);
    void UpdateMarlCaption();

    // --- reports
    bool OpenMarloxReport(const QString& fileName, const QString& targetPrinter, bool fullPathName, bool suppressErrorMessage);
    bool DisplayOrPrintMarloxReport(bool preview, bool askAboutPrinter, bool readOnly, bool allowPrintFromPreview,
                                    bool executeBeforeEdit, bool suppressEmptyReportMsg, bool disableExportOnPreview);
    bool PrintOneOfManyMarloxReports(bool askAboutPrinter);
    bool OpenCustomMRWReport(const QString& mode, bool execute, const QString& targetFileName);
    // The PDF file written, empty when nothing was printed.
    QString PrintMarloxReportToPDF(QString fileName, bool executeReport, const QString& pdfReportPrinterName = QString());
    bool SaveMarlToFile(const QString& fileName);
    // The open query's rows as a list (records first..last) on the report printer.
    bool PrintRecords(int first, int last);

    // --- queries
    bool OpenMarloxPowerquery(const QString& mode, bool execute, const QString& targetFileName);
    // The query builder on a query file of the query folder (or a full path); works before the builder
    // was ever activated.
    bool OpentvnQueryBuilder(const QString& sFileName, bool fullPathName);
    QString GetSQLFromQueryFile(const QString& queryFileName, bool askForParams);
    QString GetSQLFromQueryFields(TField* queryTextField, TField* queryFileField, bool askForParams);
    QString GetSQLFromQueryTexts(const QString& queryText, const QString& queryFile, bool askForParams);
    QString GetJSONFromQueryFile(const QString& queryFileName, bool askForParams);

    // --- the record grid's exports
    void CopyGridAsSylk();
    void CopyGridAsCsv();
    // The spreadsheet file handed to the desktop; empty when it could not be written.
    QString OpenGridAsSpreadsheet();
    void SetAllowSelection(bool on);
    QString RecordCountText() const;

    // --- adjustments of the loaded report, in memory (its file is not changed)
    bool EditReportLabel(const QString& labelName, const QString& captionName, TmrwReport* thisReport = nullptr);
    bool EditReportMemo(const QString& memoName, const QStringList& myStrings, TmrwReport* thisReport = nullptr);
    bool EditReportMemo(const QString& memoName, const QString& myText, TmrwReport* thisReport = nullptr);
    bool EditReportImage(const QString& reportObjectName, const QString& imageFileName);
    bool SetMarloxSort(const QString& sortField, TmpqSort sortType);
    bool SetMarloxFieldFormat(const QString& fieldName, const QString& formatString);
    bool SetMarloxFieldPosition(const QString& targetField, qint16 newPosition);
    bool SetMarloxExpression(const QString& targetField, const QString& expression, bool skipIfAlreadyPresent);
    bool AddMarloxField(const QString& tableName, const QString& newFieldExpression, const QString& newFieldAlias,
                        bool skipIfAlreadyPresent);
    bool DeleteMarloxFilter(const QString& targetField);
    void DeleteAllFiltersInReport();
    bool SetMarloxFilter(const QString& targetField, qint16 filterNum, TOldMarlOperator marlOperator, const QString& marlValue,
                         const QString& marlFilterString, bool useExplicitFilterNumber);
    bool SetMarloxFilter(const QString& targetField, qint16 filterNum, TOldMarlOperator marlOperator, const QStringList& values,
                         const QString& marlFilterString, bool useExplicitFilterNumber);
    void SetMarloxAddedJoinCondition(const QString& newJoinCondition, int queryNumber, int joinNumber);
    void SetMarloxStoredProcParams(const QString& paramStr, int tableNumber, int queryNumber);

    // --- the window's placement (left, top, width, height, state), kept between runs
    void LoadPlacement();
    void StorePlacement();

protected:
    // Closing only hides the window (the one viewer lives on) and closes its result set.
    void closeEvent(QCloseEvent* event) override;
    // Hiding closes the result set and stores the placement.
    void hideEvent(QHideEvent* event) override;

private:
    void BuildWindow();
    void ShowModalNow();
    void UpdateRecordCount();
    void ExportGridToClipboard(int exportType);
    bool PrepareGridExport();
    void FinishGridExport();
    QString EmptyReportText() const;
    TmpqQuery& FirstQuery();
    TmpqQueryValue* FindValue(const QString& alias, bool raise);
    bool SetMarloxFilterInternal(const QString& targetField, qint16 filterNum, TOldMarlOperator marlOperator,
                                 const QStringList& values, const QString& marlFilterString, bool useExplicitFilterNumber);

    std::unique_ptr<TDataSource> gridSource_;
    bool gridMultiSelect_ = false;
};

// The one viewer, or null before InitializeMarlViewer.
OSTRIVO_QUERYWRITER_EXPORT TMarlViewerForm* MarlViewerForm();
// Makes the viewer when there is none (it then keeps it): its data query on the alias, the data
// model (loaded from `dataModelFile` when that exists), the printer chooser and the default job.
OSTRIVO_QUERYWRITER_EXPORT TMarlViewerForm& InitializeMarlViewer(const QString& databaseAlias, TmpqDataModel* dataModel,
                                                                 TtvnPrinter* printerControl, bool preventScaling,
                                                                 const QString& defaultPrinter, const QString& dataModelFile);
// Frees the viewer (tests, and the end of the program).
OSTRIVO_QUERYWRITER_EXPORT void FreeMarlViewer();
// "No records meet the selection criteria.  Report will not be displayed or printed."
OSTRIVO_QUERYWRITER_EXPORT QString NoRecordsText();
