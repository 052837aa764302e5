// The report and query services of the main window: the report folders, the report dialog with its
// dispatch by file kind, the quick reports and queries of the query and report writer, the last-report
// list and the writer's data model. Advanced reports (".rtm" templates, ".raf" archives) and their
// designer belong to a report pack that does not exist here; they say so.
#include "shell/mainwindow/CustMAIN.h"

#include "framework/options/OptionLookup.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// Gives a folder exactly one way to be joined with a file name by plain concatenation:
// "C:\Reports" becomes "C:\Reports/", and "/data/" stays as it is. An empty folder stays empty,
// because adding a slash would turn an unset option into the root folder and defeat the isEmpty()
// tests that RefreshExportFolder and BuildMissingDataModel rely on.
QString WithSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The main window's engines as the dispatch of a chosen file sees them.
class TMainReportTargets : public TReportTargets {
public:
    explicit TMainReportTargets(TCustomMainForm& main) : main_(main) {}
    void OpenMarlox(TtvnReportAction action, const QString& file, const QString& folder, bool header) override {
        main_.OpenMarlox(action, file, folder, header);
    }
    void OpenReportBuilder(TtvnReportAction action, const QString& file, const QString& folder, bool header) override {
        main_.OpenReportBuilder(action, file, folder, header);
    }
    void OpenReportArchive(TtvnReportAction action, const QString& file) override { main_.OpenReportArchive(action, file); }
    void OpenMarloxPowerQuery(TtvnReportAction action, const QString& file) override {
        main_.OpenMarloxPowerQuery(action, file);
    }

private:
    // Held by reference, so the window must outlive this object. OpenReport and OpenLastReport
    // both create it as a local just for one DispatchReport call.
    TCustomMainForm& main_;
};

// The noreturn mark matters to callers: in OpenMarlox a case ends with this call and has no break,
// since control cannot fall through to the next case.
[[noreturn]] void AdvancedReportsNotAvailable() { throw ENotAvailableHere(AdvancedReportsNotAvailableText()); }

}  // namespace

// --- folders

void TCustomMainForm::RefreshReportDirectoryOptions() {
    // These six paths are copies of the options. A changed option reaches the code that reads the
    // members only after this method has run again.
    StandardReportPath = WithSeparator(OptionText(QStringLiteral("StandardReportDirectory")));
    CustomReportPath = WithSeparator(OptionText(QStringLiteral("CustomReportDirectory")));
    AddedReportPath = WithSeparator(OptionText(QStringLiteral("AddedReportDirectory")));
    QueryFilePath = WithSeparator(OptionText(QStringLiteral("QueryDirectory")));
    ReportTemplatePath = WithSeparator(OptionText(QStringLiteral("ReportDataTemplateDirectory")));
    LabelReportPath = WithSeparator(OptionText(QStringLiteral("LabelDirectory")));
}

void TCustomMainForm::RefreshExportFolder() {
    // Without the option the user's home folder stands in for the root of the system drive.
    ExportFolder = GlobalOptionForm() ? WithSeparator(OptionText(QStringLiteral("ImportExportDirectory"))) : QString();
    // Covers both ways of having no folder: no option form yet, and an option that is blank.
    // ExportFolder therefore does not stay empty as long as a home path exists, and OpenMarlox can
    // put a file name straight behind it.
    if (ExportFolder.isEmpty())
        ExportFolder = WithSeparator(QDir::homePath());
}

// Hands out the stored copies, each either empty or ending in a separator, without reading the
// options again.
void TCustomMainForm::GetReportDirectories(QString& standard, QString& custom, QString& added) const {
    standard = StandardReportPath;
    custom = CustomReportPath;
    added = AddedReportPath;
}

// Mixes two sources: the first six folders are the copies taken by RefreshReportDirectoryOptions,
// while the last three are read from the options at the moment of the call.
TReportFolders TCustomMainForm::ReportFolders() const {
    TReportFolders folders;
    folders.StandardReportPath = StandardReportPath;
    folders.CustomReportPath = CustomReportPath;
    folders.AddedReportPath = AddedReportPath;
    folders.QueryFilePath = QueryFilePath;
    folders.ReportTemplatePath = ReportTemplatePath;
    folders.LabelReportPath = LabelReportPath;
    // Read fresh on each call, so a change to one of these three options shows up here without a
    // refresh of the stored paths.
    folders.LabelTemplateDirectory = WithSeparator(OptionText(QStringLiteral("LabelTemplateDirectory")));
    folders.ExportFormatDirectory = WithSeparator(OptionText(QStringLiteral("ExportFormatDirectory")));
    folders.ImportExportDirectory = WithSeparator(OptionText(QStringLiteral("ImportExportDirectory")));
    return folders;
}

// Runs ahead of the report writer calls that open, create, edit or export a document. With
// updateFolders false, a viewer that already exists keeps the folders it was given; changed
// folders reach it only through a call with true.
void TCustomMainForm::InitializeMarloxForm(bool updateFolders) {
    // The viewer's first preparation always takes the folders.
    if (updateFolders || !ReportWriter().ViewerExists())
        ReportWriter().UpdateFolders(ReportFolders());
    // Runs on every call, also when the folders were left alone.
    AfterInitializeMarloxForm();
}

// --- the quick report of a screen

void TCustomMainForm::SelectReportPrinter(const QString& jobType) {
    // Only a report that opened asks for its printer. Whether one could be chosen does not stop the
    // report: a preview needs none.
    if (!jobType.isEmpty())
        SelectPrinterJob(jobType);
}

bool TCustomMainForm::InitializeMarloxReport(const QString& fileName, bool addLabels, const QString& targetPrinter,
                                             bool ignoreErrorMessage) {
    // The order counts: the viewer is prepared first, then the report is opened, and only an
    // opened report gets a printer and a label. The result tells solely whether the report opened;
    // a printer that was not chosen or a label that was not edited does not change it.
    InitializeMarloxForm(false);
    if (!ReportWriter().OpenQuickReport(fileName, false, ignoreErrorMessage))
        return false;
    SelectReportPrinter(targetPrinter);
    // With LocalNumber "12" the label reads "Local Union: 12".
    if (addLabels)
        ReportWriter().EditQuickReportLabel(QStringLiteral("LocalLabel"), QStringLiteral("Local Union: ") + LocalNumber);
    return true;
}

// Follows the same steps as InitializeMarloxReport, but passes true as the second argument for a
// file given by its full path, does not ask for error messages to be ignored, and leaves the
// labels untouched.
bool TCustomMainForm::InitializeUserMarloxReport(const QString& fullPathFileName, const QString& targetPrinter) {
    InitializeMarloxForm(false);
    if (!ReportWriter().OpenQuickReport(fullPathFileName, true, false))
        return false;
    SelectReportPrinter(targetPrinter);
    return true;
}

bool TCustomMainForm::SetMarloxFilter(const QString& field, int filterNum, TOldMarlOperator op, const QString& value,
                                      const QString& filterText, bool useExplicitFilterNumber) {
    // Wrapping the value in a list picks the other overload, so this does not call itself. An
    // empty value becomes a list holding one empty string, which is not the same as an empty list.
    return SetMarloxFilter(field, filterNum, op, QStringList{value}, filterText, useExplicitFilterNumber);
}

bool TCustomMainForm::SetMarloxFilter(const QString& field, int filterNum, TOldMarlOperator op, const QStringList& values,
                                      const QString& filterText, bool useExplicitFilterNumber) {
    return ReportWriter().SetQuickReportFilter(field, filterNum, op, values, filterText, useExplicitFilterNumber);
}

bool TCustomMainForm::DeleteMarloxFilter(const QString& field) { return ReportWriter().DeleteQuickReportFilter(field); }

bool TCustomMainForm::EditReportLabel(const QString& labelName, const QString& caption) {
    return ReportWriter().EditQuickReportLabel(labelName, caption);
}

bool TCustomMainForm::DisplayOrPrintMRWReport(bool preview, bool askAboutPrinter, bool readOnly, bool suppressEmptyMsg,
                                              bool disableExportOnPreview) {
    // While debugging, the caller's readOnly is replaced altogether: the report is read-only if
    // the "UserReports" argument is present and not read-only otherwise. Outside debugging the
    // caller's value stands.
    if (tvnDebug())
        readOnly = HasArgument(QStringLiteral("UserReports"));
    return ReportWriter().DisplayOrPrintQuickReport(preview, askAboutPrinter, readOnly, true, false, suppressEmptyMsg,
                                                    disableExportOnPreview);
}

// No separator is added because ReportTemplatePath already ends in one. With an empty path the
// result is the bare file name, relative to the working folder, which is why BuildMissingDataModel
// tests the path first.
QString TCustomMainForm::DataModelFileName() const { return ReportTemplatePath + QStringLiteral("DataModel.txt"); }

// --- the report dialog

void TCustomMainForm::OpenReport(TtvnReportType type, TtvnReportAction action, TtvnReportKind kind, bool addAutoHeader) {
    // What cannot exist on this system is refused before the person chooses anything.
    if (type == rtReportBuilder || type == rtReportBuilderArchive || action == raExportArchive)
        AdvancedReportsNotAvailable();
    if (action == raExportParadox || action == raExportdBase)
        throw ENotAvailableHere(NotAvailableText(QStringLiteral("Paradox and dBase tables are")));
    // An empty job means this kind of report needs no printer choice. Unlike SelectReportPrinter,
    // a printer that was not chosen ends the whole action here, before the file dialog appears.
    const QString job = ReportPrinterJob(kind);
    if (!job.isEmpty() && !SelectPrinterJob(job))
        return;
    const TReportDialogSetup setup = ReportDialogSetup(type, action, kind, ReportFolders());
    // If the file dialog is shown as well, the chosen file replaces this marker a few lines
    // further down.
    if (setup.LabelReadsNew)
        LastUsedReport = QStringLiteral("NEW");
    // Stays empty when the setup asks for no file dialog, as for an action that starts from
    // nothing; the dispatch then receives an empty name.
    QString file;
    if (setup.ShowFileDialog) {
        file = ChooseOpenFile(this, setup.Title, setup.InitialFolder, setup.Filter);
        if (file.isEmpty())
            return;
        // Noted before the dispatch, so the file stays in the list of last reports even if opening
        // it throws.
        LastUsedReport = file;
        AddToLastReports(file, action, addAutoHeader);
    }
    TMainReportTargets targets(*this);
    // Control comes back to this window through the targets object, which forwards to OpenMarlox,
    // OpenReportBuilder, OpenReportArchive or OpenMarloxPowerQuery.
    DispatchReport(targets, type, action, file, setup.OpenFolder, addAutoHeader);
}

void TCustomMainForm::OpenMarlox(TtvnReportAction action, const QString& reportFile, const QString& /*openFolder*/,
                                 bool addAutoHeader) {
    TReportWriter& writer = ReportWriter();
    // Puts a newly created report into the last-report list under the name it was saved as; an
    // empty name adds nothing. It is listed for editing with no automatic header, so choosing it
    // later opens the saved file without asking for a header.
    auto addNew = [this](const QString& saved) {
        if (!saved.isEmpty())
            AddToLastReports(saved, raEdit, false);
    };
    switch (action) {
    case raNewBlank:
        InitializeMarloxForm(false);
        addNew(writer.NewQuickReport(TNewQuickReport::Blank, addAutoHeader));
        break;
    case raNewTemplate:
    case raEdit:
    case raExportEdit:
        InitializeMarloxForm(false);
        writer.EditQuickReport(reportFile, addAutoHeader);
        break;
    case raPrint:
    case raExportPrint:
    case raPreview:
    case raExportPreview: {
        // A report is read-only unless debugging with the "UserReports" switch.
        const bool readOnly = !tvnDebug() || HasArgument(QStringLiteral("UserReports"));
        InitializeMarloxForm(false);
        writer.OutputQuickReport(reportFile, action == raPreview || action == raExportPreview, addAutoHeader, readOnly);
        break;
    }
    case raExportNew:
        InitializeMarloxForm(false);
        // The header flag is fixed to false here, whatever the caller passed; the member export
        // below does pass it on.
        addNew(writer.NewQuickReport(TNewQuickReport::Export, false));
        break;
    case raExportNewMember:
        InitializeMarloxForm(false);
        addNew(writer.NewQuickReport(TNewQuickReport::MemberExport, addAutoHeader));
        break;
    case raExportComma:
    case raExportTab:
    case raExportFixed: {
        const QString extension = action == raExportComma ? QStringLiteral("csv")
                                  : action == raExportTab ? QStringLiteral("tab")
                                                          : QStringLiteral("txt");
        const QString name = QFileInfo(reportFile).fileName();
        // Cuts at the first dot, not the last. For a comma export, "dues.old.rpt" proposes
        // "dues.csv", and a name without a dot, such as "dues", also gives "dues.csv".
        const qsizetype dot = name.indexOf(u'.');
        const QString proposed = ExportFolder + (dot < 0 ? name + u'.' : name.left(dot + 1)) + extension;
        const QString exportFile = ChooseSaveFile(this, QStringLiteral("Save export as file"),
                                                  OptionText(QStringLiteral("ImportExportDirectory")), proposed,
                                                  QStringLiteral("All Files (*)"));
        // Cancel writes nothing.
        if (exportFile.isEmpty())
            return;
        // Prepared only after a file name was chosen, so cancelling leaves the viewer as it was.
        InitializeMarloxForm(false);
        writer.ExportQuickReport(reportFile, exportFile, action);
        break;
    }
    // OpenReport refuses these earlier, but OpenLastReport dispatches without passing through it,
    // so the refusal is needed here too.
    case raExportParadox:
    case raExportdBase:
        throw ENotAvailableHere(NotAvailableText(QStringLiteral("Paradox and dBase tables are")));
    case raExportArchive:
        AdvancedReportsNotAvailable();
    // These two actions do nothing and raise no error.
    case raNewSpecial:
    case raExportPDF:
        break;
    }
}

void TCustomMainForm::OpenReportBuilder(TtvnReportAction, const QString&, const QString&, bool) {
    AdvancedReportsNotAvailable();
}

void TCustomMainForm::OpenReportArchive(TtvnReportAction, const QString&) { AdvancedReportsNotAvailable(); }

void TCustomMainForm::OpenMarloxPowerQuery(TtvnReportAction action, const QString& queryFile) {
    if (action == raNewBlank) {
        InitializeMarloxForm(false);
        ReportWriter().NewQuery();
    } else if (action == raEdit) {
        InitializeMarloxForm(false);
        ReportWriter().EditQuery(queryFile);
    } else {
        // Reached for any action other than a blank new query or an edit, for example when a query
        // file is picked for preview or printing.
        throw std::runtime_error("Queries can only be edited");
    }
}

void TCustomMainForm::LoadReportBuilderReport(const QString&) { AdvancedReportsNotAvailable(); }

void TCustomMainForm::PrintReportBuilderReport(TtvnReportAction, const QString&) { AdvancedReportsNotAvailable(); }

QString TCustomMainForm::GetSQLFromQueryFields(const QString& queryText, const QString& queryFile, bool askForParams) {
    // A definition's own SQL needs no query document: it is answered here, the report writer only
    // reads saved query files.
    if (queryFile.trimmed().isEmpty())
        return queryText;
    // Only a name with something besides blanks gets this far, so asking for parameters concerns
    // saved query files alone.
    InitializeMarloxForm(false);
    return ReportWriter().SQLFromQueryFields(queryText, queryFile, askForParams);
}

void TCustomMainForm::CustomReportsClick() {
    TCustomReportChoice choice;
    if (!ReportWriter().RunCustomReportDialog(choice))
        return;
    // The first three choices leave the type open and differ only in the action. Choice 3 starts a
    // new report, from a template or blank. Choice 4 names a type that OpenReport refuses at once,
    // so it ends in the "not available" exception. Any other number does nothing.
    switch (choice.ChoiceResult) {
    case 0: OpenReport(rtUnknown, raPreview, rkReport, choice.AddAutoHeader); break;
    case 1: OpenReport(rtUnknown, raPrint, rkReport, choice.AddAutoHeader); break;
    case 2: OpenReport(rtUnknown, raEdit, rkReport, choice.AddAutoHeader); break;
    case 3: OpenReport(rtMarlox, choice.UseTemplate ? raNewTemplate : raNewBlank, rkReport, choice.AddAutoHeader); break;
    case 4:
        OpenReport(rtReportBuilder, choice.UseTemplate ? raNewTemplate : raNewBlank, rkReport, choice.AddAutoHeader);
        break;
    default: break;
    }
}

// --- the last reports

void TCustomMainForm::AddToLastReports(const QString& fileName, TtvnReportAction action, bool addAutoHeader) {
    LastReports.Add(fileName, action, addAutoHeader);
    // Each change to the list is followed by this refresh, so that the items shown match the
    // stored list; a new method that alters LastReports has to do the same.
    RefreshLastReportItems();
}

void TCustomMainForm::SetupLastReportItems() {
    LastReports.Setup();
    RefreshLastReportItems();
}

void TCustomMainForm::ClearLastReportItems() {
    LastReports.Clear();
    RefreshLastReportItems();
}

void TCustomMainForm::OpenLastReport(int index) {
    QString file;
    TtvnReportAction action = raEdit;
    bool header = false;
    TtvnReportType type = rtUnknown;
    // The order is needed: Choice fills in the file, and only then can its type be worked out. An
    // index without an entry, or a file of unknown kind, ends quietly.
    if (!LastReports.Choice(index, file, action, header) || !ReportTypeOfFile(file, type))
        return;
    TMainReportTargets targets(*this);
    // The folder is taken from the file itself rather than from a dialog setup:
    // "/home/a/reports/dues.rpt" gives "/home/a/reports", without a closing separator. No printer
    // job is asked for on this path, and LastUsedReport is left unchanged.
    DispatchReport(targets, type, action, file, QFileInfo(file).absolutePath(), header);
}

// --- the writer's data model

void TCustomMainForm::RebuildDataModel() {
    ReportWriter().RebuildDataModel(DataModelFileName());
    // The custom procedures are added to the model just rebuilt, so this has to come second. If
    // either step throws, the completion message is not shown.
    AddCustomProceduresToDataModel();
    ShowMessage(QStringLiteral("Data model update complete."));
}

void TCustomMainForm::BuildMissingDataModel() {
    const QString file = DataModelFileName();
    // An existing file is left alone, so a customised model survives the start. Without a template
    // folder there is no proper place to write one.
    if (ReportTemplatePath.isEmpty() || QFileInfo::exists(file))
        return;
    try {
        ReportWriter().RebuildDataModel(file);
        AddCustomProceduresToDataModel();
    } catch (const std::exception& e) {
        // The start goes on; Recreate Data Model says what failed when the person asks for it.
        LogDebugMessage(QStringLiteral("The data model was not built: ") + QString::fromUtf8(e.what()));
    }
}

void TCustomMainForm::EditDataModel() {
    InitializeMarloxForm(false);
    ReportWriter().EditDataModel(DataModelFileName());
}

void TCustomMainForm::ReloadDefaultDataModel() {
    const QString file = DataModelFileName();
    const QFileInfo info(file);
    // exists() follows links and is false for one whose target is gone. The isSymLink() test lets
    // such a dangling link still go on to be deleted.
    if (!info.exists() && !info.isSymLink()) {
        // The default model is already the one in use: nothing went wrong.
        MessageDlg(QStringLiteral("No custom data model file exists. No changes were made."), mtInformation,
                   TMsgDlgButtons(mbOK));
        return;
    }
    // Anything but a clear Yes, including closing the box, keeps the file.
    if (MessageDlg(QStringLiteral("Deleting custom data model. Continue?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // A link of that name is removed, never what it points to.
    if (QFile::remove(file))
        ShowMessage(QStringLiteral("Data model file has been deleted"));
    else
        MessageDlg(QStringLiteral("Custom data model file \"") + file +
                       QStringLiteral("\" could not be deleted. You may not have necessary rights."),
                   mtError, TMsgDlgButtons(mbOK));
}
