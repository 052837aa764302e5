#pragma once
// What the main window asks of the query and report writer and of report management: quick reports
// (".mrw") made, edited, shown, printed and exported, queries (".mpq") made and edited, the writer's
// data model, and the custom report dialog. Those engines are later parts of the program; each
// installs its writer here (SetReportWriter). Until then every request says plainly that the writer is
// not in this build yet, and the main window's own steps around it (printer job, file dialogs, the
// last-report list) run as they will with the writer.
#include "shell/ShellExport.h"
#include "shell/mainwindow/reports/ReportKinds.h"
#include "shell/mainwindow/reports/QuickReportOperators.h"

#include <QString>
#include <QStringList>

class TDataSet;
struct TReportFolders;

// How the report wizard starts a new quick report.
enum class TNewQuickReport {
    Blank,        // raNewBlank
    Export,       // raExportNew: the layout page hidden while the wizard runs
    MemberExport  // raExportNewMember: a query on "Member" with the name and address columns
};

// The choice of the custom report dialog after OK.
struct OSTRIVO_SHELL_EXPORT TCustomReportChoice {
    int ChoiceResult = 0;  // 0 preview, 1 print, 2 edit, 3 new quick report, 4 new advanced report
    bool AddAutoHeader = false;
    bool UseTemplate = false;
};

class OSTRIVO_SHELL_EXPORT TReportWriter {
public:
    virtual ~TReportWriter();

    // The folders the viewer searches (called when they may have changed); nothing by default.
    virtual void UpdateFolders(const TReportFolders& folders);
    // Whether the writer's viewer exists yet; until it does, every preparation gives it the folders.
    virtual bool ViewerExists() const;
    // A new report through the wizard; the file it saved, or empty when none was saved.
    virtual QString NewQuickReport(TNewQuickReport kind, bool addAutoHeader);
    // Opens the report in the designer (raNewTemplate, raEdit, raExportEdit).
    virtual void EditQuickReport(const QString& reportFile, bool addAutoHeader);
    // Previews or prints the report file (a full path); read-only unless the user may change it.
    virtual void OutputQuickReport(const QString& reportFile, bool preview, bool addAutoHeader, bool readOnly);
    // Runs the report's query and writes its records with field names to `exportFile`:
    // raExportComma, raExportTab or raExportFixed.
    virtual void ExportQuickReport(const QString& reportFile, const QString& exportFile, TtvnReportAction format);
    // A new query through the query designer; the file saved, or empty.
    virtual QString NewQuery();
    virtual void EditQuery(const QString& queryFile);
    // The data model rebuilt from the database and saved to the file; edited in its dialog and saved.
    virtual void RebuildDataModel(const QString& dataModelFile);
    virtual void EditDataModel(const QString& dataModelFile);
    // The custom report dialog (report management); false when cancelled.
    virtual bool RunCustomReportDialog(TCustomReportChoice& choice);
    // The SQL of a stored query (its text, or its file).
    virtual QString SQLFromQueryFields(const QString& queryText, const QString& queryFile, bool askForParams);

    // --- the loaded quick report: what the main window's report operations run on. A screen opens a
    // report, adjusts it in memory (its file is not changed), then shows or prints it.
    // Opens `fileName`: a name found in the custom folder first, then the standard one, or a full path.
    // False when it cannot be opened; the writer says why unless `suppressErrorMessage`.
    virtual bool OpenQuickReport(const QString& fileName, bool fullPathName, bool suppressErrorMessage);
    // Filter `filterNum` of the field with that alias; raises when the report has no such field.
    virtual bool SetQuickReportFilter(const QString& field, int filterNum, TOldMarlOperator op, const QStringList& values,
                                      const QString& filterText, bool useExplicitFilterNumber);
    virtual bool DeleteQuickReportFilter(const QString& field);
    // True when a label of that name (any letter case) was found and given the caption.
    virtual bool EditQuickReportLabel(const QString& labelName, const QString& caption);
    // Hands a data set to the loaded report under the name of one of its pipelines (null takes it
    // back); the report's bands and texts then read it instead of the query. False when the writer's
    // reports take no named data sets. The caller takes its data sets back once the report ran.
    virtual bool SetQuickReportPipeline(const QString& pipelineName, TDataSet* data);
    // The loaded report's print job name, paper size and margins (all four), in inches.
    virtual bool SetQuickReportPage(const QString& documentName, double paperWidth, double paperHeight, double margin);
    // Runs the loaded report and previews or prints it; false when nothing was shown or printed.
    virtual bool DisplayOrPrintQuickReport(bool preview, bool askAboutPrinter, bool readOnly, bool allowPrintFromPreview,
                                           bool executeBeforeEdit, bool suppressEmptyMsg, bool disableExportOnPreview);
};

// The writer in use: the installed one, else the one that says it is not in this build yet.
OSTRIVO_SHELL_EXPORT TReportWriter& ReportWriter();
// Installs a writer (not owned); null restores the default.
OSTRIVO_SHELL_EXPORT void SetReportWriter(TReportWriter* writer);

// "The query and report writer is not in this build yet."
OSTRIVO_SHELL_EXPORT QString ReportWriterNotInThisBuildText();
// "Advanced reports (.rtm, .raf) and their designer are not available on this system."
OSTRIVO_SHELL_EXPORT QString AdvancedReportsNotAvailableText();
