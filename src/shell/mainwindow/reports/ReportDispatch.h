#pragma once
// The report dialog's rules without its window: which folders and title the file dialog of an action
// gets, which filter a report type shows, which file kind an extension is, and the dispatch of a
// chosen file to the engine of its kind.
#include "shell/ShellExport.h"
#include "shell/mainwindow/reports/ReportKinds.h"

#include <QString>
#include <stdexcept>

class OSTRIVO_SHELL_EXPORT EUnknownReportType : public std::runtime_error {
public:
    EUnknownReportType() : std::runtime_error("Unknown report type") {}
};

// The report folders of the main window (each with a trailing backslash) and the option folders the
// report dialog also uses.
struct OSTRIVO_SHELL_EXPORT TReportFolders {
    QString StandardReportPath;
    QString CustomReportPath;
    QString AddedReportPath;
    QString QueryFilePath;
    QString ReportTemplatePath;
    QString LabelReportPath;
    QString LabelTemplateDirectory;  // option LabelTemplateDirectory
    QString ExportFormatDirectory;   // option ExportFormatDirectory
    QString ImportExportDirectory;   // option ImportExportDirectory
};

// What the report dialog shows for an action.
struct OSTRIVO_SHELL_EXPORT TReportDialogSetup {
    bool ShowFileDialog = false;
    QString InitialFolder;
    QString OpenFolder;  // passed on to the engine
    QString Title;
    QString Filter;
    // raNewTemplate: the last-used label reads "NEW".
    bool LabelReadsNew = false;
};

// The printer job an action of the kind needs first: "Reports", "Batch Labels"; none for queries.
OSTRIVO_SHELL_EXPORT QString ReportPrinterJob(TtvnReportKind kind);
OSTRIVO_SHELL_EXPORT TReportDialogSetup ReportDialogSetup(TtvnReportType type, TtvnReportAction action, TtvnReportKind kind,
                                     const TReportFolders& folders);
// The file dialog's filter for a report type (Qt's form: "Quick Reports (*.mrw)"); empty for
// rtMarloxView, which keeps the dialog's previous filter.
OSTRIVO_SHELL_EXPORT QString ReportFileFilter(TtvnReportType type, TtvnReportAction action);
// The kind of a report file by its upper-cased extension (".MRW", ".RTM", ".RAF", ".MPQ"). False for
// any other extension.
OSTRIVO_SHELL_EXPORT bool ReportTypeOfFile(const QString& fileName, TtvnReportType& type);

// The engines a chosen file goes to.
class OSTRIVO_SHELL_EXPORT TReportTargets {
public:
    virtual ~TReportTargets();
    virtual void OpenMarlox(TtvnReportAction action, const QString& reportFile, const QString& openFolder,
                            bool addAutoHeader) = 0;
    virtual void OpenReportBuilder(TtvnReportAction action, const QString& reportFile, const QString& openFolder,
                                   bool addAutoHeader) = 0;
    virtual void OpenReportArchive(TtvnReportAction action, const QString& reportFile) = 0;
    virtual void OpenMarloxPowerQuery(TtvnReportAction action, const QString& queryFile) = 0;
};

// Sends the file to its engine: rtUnknown by the file's extension (EUnknownReportType for any other),
// the other types to their own engine; rtMarloxView is not dispatched.
OSTRIVO_SHELL_EXPORT void DispatchReport(TReportTargets& targets, TtvnReportType type, TtvnReportAction action, const QString& reportFile,
                    const QString& openFolder, bool addAutoHeader);
