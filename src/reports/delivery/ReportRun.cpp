/*
 * Carries one catalogue report from its listed name to its output. Run stores the request in the
 * Current... fields, which the hooks and output methods read instead of taking parameters, then
 * finds the file, loads it into the viewer, selects the printer, audits and branches by report
 * kind. RunMarlox then branches by print mode, while ShowMarloxArchive prints or shows a stored
 * archive. The viewer comes from the settings and questions go to the host, so the same path
 * serves a person and a batch. Settings must hold a Viewer function before a run that reaches the
 * viewer.
 */
#include "reports/delivery/ReportRun.h"

#include "components/printing/tvnReportControl.h"
#include <QTreeWidget>
#include "db/access/SeparateTransaction.h"
#include "platform/data/DatabaseError.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "reports/delivery/ExportNames.h"
#include "reports/delivery/ReportMailing.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {
constexpr int kAuditDescriptionLength = 255;

// For messages only: the capitals would name a different file where the file system tells case
// apart.
QString Shown(const QString& path) { return QDir::toNativeSeparators(path).toUpper(); }
}  // namespace

std::shared_ptr<IEmailFormHost> TBatchReportRunHost::EmailFormHost() { return std::make_shared<TBatchEmailFormHost>(); }

void AuditReportRun(TDatabase& database, const QString& userId, TtvnPrintMode mode, const QString& fullReportName) {
    // The run audits before it produces output, so a path of 256 characters ends it with nothing
    // written.
    if (fullReportName.size() > kAuditDescriptionLength)
        throw EReportRunError(QStringLiteral("The report path is longer than ") + QString::number(kAuditDescriptionLength) +
                              QStringLiteral(" characters and cannot be audited: ") + fullReportName);
    ExecuteInSeparateTransaction(
        database,
        QStringLiteral("insert into AUDIT_MAIN (AUDIT_MAIN_TABLE_ID, AUDIT_TIME, USER_ID, TABLE_NAME, ACTION_CODE, DESCRIPTION) "
                       "values (gen_id(AUDIT_MAIN_TABLE_ID, 1), current_timestamp, :USER_ID, 'REPORT', :ACTION_CODE, :DESCRIPTION)"),
        {{QStringLiteral("USER_ID"), userId},
         {QStringLiteral("ACTION_CODE"), PrintModeWord(mode)},
         {QStringLiteral("DESCRIPTION"), fullReportName}});
}

// The host is kept by reference and must outlive the run object.
TReportRun::TReportRun(TReportRunSettings settings, IReportRunHost& host) : settings_(std::move(settings)), host_(host) {}

TReportRun::~TReportRun() = default;

void TReportRun::Run(TtvnReportListItem& item, const QString& reportName, TtvnPrintMode mode, TtvnInterfaceMode interfaceMode) {
    // Set before the first hook is called, because CheckArchiveAllowed and the later steps read
    // these fields. The item is kept as a pointer and must stay alive while the run uses it.
    CurrentPrintMode = mode;
    CurrentInterfaceMode = interfaceMode;
    CurrentReportListItem = &item;
    ReportName = reportName;
    CurrentReportType = ReportTypeOfName(reportName);
    LastOutputFile.clear();
    if (mode != pmEdit && !CheckArchiveAllowed())
        throw EReportRunError(QStringLiteral("This report cannot be archived"));
    // Stops report-pack files before any file lookup, viewer or audit work.
    if (CurrentReportType == rtReportBuilder || CurrentReportType == rtReportBuilderArchive)
        throw ENotAvailableHere(AdvancedReportsNotAvailableText());
    FullReportName = GetReportFileName(ReportName);
    // An edit run skips the set-up: RunMarlox opens the file itself, without the automatic header.
    if (mode != pmEdit)
        FullReportName = SetupReport(FullReportName);
    SelectReportPrinter();
    BeforeReportRun();
    AuditReportRun();
    // SetupReport returns an empty name for a report that could not be opened. Printer selection,
    // BeforeReportRun and the audit have already happened by then.
    if (FullReportName.isEmpty())
        return;
    switch (CurrentReportType) {
    case rtMarlox: RunMarlox(); break;
    case rtMarloxView: ShowMarloxArchive(); break;
    default:
        throw EReportRunError(QStringLiteral("Unknown report type \"") + FullReportName + QStringLiteral("\"."));
    }
}

bool TReportRun::CheckArchiveAllowed() {
    if (CurrentPrintMode != pmCreateArchive)
        return true;
    // Archives themselves and unknown kinds are refused.
    return CurrentReportType == rtMarlox || CurrentReportType == rtReportBuilder;
}

QString TReportRun::GetReportFileName(const QString& fileName) { return FindReportFile(fileName, settings_.Folders); }

bool TReportRun::UsesMemberDocStorage() { return CurrentReportListItem && CurrentReportListItem->UseMemberDocStorage; }

// A stored name is put to the person only with `ask`; an empty name comes back empty, and the
// caller then asks with a proposal.
QString TReportRun::GetTextFileName(const QString& name, bool ask) {
    if (!name.isEmpty() && ask)
        return host_.AskTextFileName(name);
    return name;
}

QString TReportRun::GetPDFFileName(const QString& name) {
    // SetupReport decides DoMemberDocStorage, so it has to run first. An empty name stays empty so
    // that the caller can still ask for one.
    if (DoMemberDocStorage && !name.isEmpty())
        return MemberPdfName(name, settings_.DocStorageDirectory, settings_.Today());
    return name;
}

QString TReportRun::SetupReport(const QString& fullName) {
    DoMemberDocStorage = UsesMemberDocStorage();
    if (CurrentReportType != rtMarlox)
        return fullName;
    if (DoMemberDocStorage) {
        host_.Inform(fullName + QStringLiteral(" is configured to use member document storage but this is only ") +
                     QStringLiteral("available for ReportBuilder reports.  Please contact TVR support."));
        // Cleared so that GetPDFFileName leaves the name as it is and the run goes on as an
        // ordinary one.
        DoMemberDocStorage = false;
    }
    TMarlViewerForm& viewer = settings_.Viewer();
    // A report that cannot be read has said why; the run then ends without output.
    if (!viewer.OpenMarloxReport(fullName, QString(), true, false))
        return QString();
    if (CurrentReportListItem->UseAutoHeader && settings_.StandardAutoHeader) {
        // Works on a copy, so this report's title does not stay in the settings for the next run.
        TAutoHeaderText header = settings_.Header;
        header.Title = AutoHeaderTitle(CurrentReportListItem->ReportName(), CurrentReportListItem->Name());
        AddStandardAutoHeaderMRW(viewer.mrwReport1, header);
    }
    return fullName;
}

void TReportRun::SelectReportPrinter() {
    // The selector is optional; without one the printer is left as it is.
    if (settings_.SelectPrinter)
        settings_.SelectPrinter(CurrentReportListItem->PrinterName);
}

void TReportRun::AuditReportRun() {
    if (settings_.AuditReports && settings_.Database)
        ::AuditReportRun(*settings_.Database, settings_.UserId, CurrentPrintMode, FullReportName);
}

QString TReportRun::ProposedName(const QString& extension) const {
    // "C:\reports\Members.mrw" with "csv" gives "Members.csv".
    return QFileInfo(QString(ReportName).replace(u'\\', u'/')).completeBaseName() + u'.' + extension;
}

void TReportRun::ExportText(const QString& path, bool showResult) {
    TMarlViewerForm& viewer = settings_.Viewer();
    // Only the report's query runs: its records go out under their field labels.
    if (!viewer.mrwReport1.TmpqPowerQuery::Execute() ||
        !viewer.mrwReport1.ExportRecords(path, mpqExportComma, true, showResult))
        throw EReportRunError(QStringLiteral("Problem writing export file: ") + path);
    // Set only after a successful export, so a failed run leaves the field empty as Run cleared
    // it.
    LastOutputFile = path;
}

void TReportRun::RunMarlox() {
    TMarlViewerForm& viewer = settings_.Viewer();
    TtvnReportListItem& item = *CurrentReportListItem;
    const bool manual = CurrentInterfaceMode == imManual;
    switch (CurrentPrintMode) {
    case pmPrint:
    case pmPreview:
        viewer.DisplayOrPrintMarloxReport(CurrentPrintMode == pmPreview, false, true, true, false, false, false);
        break;
    case pmCreateArchive: {
        QString name = item.ArchiveFileName;
        // Only an item without a stored name leads to a question. For "Members.mrw" the proposal
        // is "Members.MLX".
        if (name.isEmpty())
            name = host_.AskArchiveFileName(ArchiveFileNameFor(QFileInfo(ProposedName(QString())).completeBaseName(), ReportName));
        if (name.isEmpty())
            Abort();
        const QString path = ResolveExportPath(name, settings_.ImportExportDirectory);
        if (!viewer.SaveMarlToFile(path))
            throw EReportRunError(QStringLiteral("Problem writing export file: ") + path);
        LastOutputFile = path;
        break;
    }
    case pmCreateTextFile: {
        QString name = GetTextFileName(item.TextFileName, false);
        if (name.isEmpty())
            name = host_.AskTextFileName(ProposedName(QStringLiteral("csv")));
        if (name.isEmpty())
            Abort();
        const QString path = ResolveExportPath(name, settings_.ImportExportDirectory);
        // Only a run started by a person asks the export to show its result.
        ExportText(path, manual);
        if (host_.DisplayOutput())
            host_.OpenWithDesktop(path);
        break;
    }
    case pmCreateSpreadsheet: {
        // The copy goes to a fresh temporary file, so no name is asked and no export of the user's
        // is overwritten. It is not removed here, since the desktop program still has to read it.
        const QString path = MakeTempExportFileName(QStringLiteral("csv"));
        ExportText(path, false);
        host_.OpenWithDesktop(path);
        break;
    }
    case pmCreateEMail:
        EmailReport();
        break;
    case pmEdit:
        viewer.OpenCustomMRWReport(QStringLiteral("EDIT"), true, FullReportName);
        break;
    case pmCreatePDF: {
        QString name = GetPDFFileName(item.TextFileName);
        if (name.isEmpty())
            name = host_.AskPDFFileName(ProposedName(QStringLiteral("pdf")));
        if (name.isEmpty())
            Abort();
        const QString path = ResolveExportPath(name, settings_.ImportExportDirectory);
        // No rows: the viewer has said so and nothing was written.
        if (viewer.PrintMarloxReportToPDF(path, true).isEmpty())
            return;
        LastOutputFile = path;
        host_.Inform(Shown(path) + QStringLiteral(" has been successfully created."));
        if (host_.DisplayOutput())
            host_.OpenWithDesktop(path);
        break;
    }
    }
}

// Opens the archive in the viewer's preview; no query is run here. Print mode prints it, and each
// other mode that gets here shows the window.
void TReportRun::ShowMarloxArchive() {
    TMarlViewerForm& viewer = settings_.Viewer();
    if (!viewer.mrwPreview->OpenReport(FullReportName))
        throw EReportRunError(QStringLiteral("The report archive \"") + FullReportName + QStringLiteral("\" could not be opened."));
    if (CurrentPrintMode == pmPrint) {
        viewer.mrwPreview->PrintReport(CurrentInterfaceMode == imManual, 0, 0);
        return;
    }
    viewer.TabbedNotebook1->setCurrentIndex(0);
    // A showModal function in the viewer's Host takes the place of the dialog's own exec.
    if (viewer.Host.showModal)
        viewer.Host.showModal(viewer);
    else
        viewer.exec();
}

void TReportRun::EmailReport() {
    TMarlViewerForm& viewer = settings_.Viewer();
    TtvnReportListItem& item = *CurrentReportListItem;
    const std::vector<TReportEmailFileType> types = ReportEmailFileTypes(CurrentReportType == rtMarlox, settings_.PDFAvailable);
    TReportEmailRequest request;
    // Preselects PDF when it is offered, otherwise the first kind, so the host starts from a valid
    // choice.
    request.FileType = types.front();
    for (const TReportEmailFileType& type : types)
        if (type.Stored == u"PDFFile")
            request.FileType = type;
    // Cancelling returns normally instead of raising. The batch host always answers false, so a
    // batch run ends here with no file made.
    if (!host_.AskEmailOptions(request, types))
        return;
    // The attachment lies in a folder of the run's own, which goes once the mail is sent.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ostrivo-report-mail-XXXXXX"));
    if (!folder.isValid())
        throw EReportRunError(QStringLiteral("Problem writing export file: ") + folder.path());
    const QString attachment =
        folder.filePath(SafeAttachmentBaseName(item.ReportName()) + u'.' + request.FileType.Extension);
    // A report-writer report is offered only text and PDF, so the other branch writes
    // comma-separated text. A PDF without rows ends the method before any mail is sent.
    if (request.FileType.Stored == u"PDFFile") {
        if (viewer.PrintMarloxReportToPDF(attachment, true).isEmpty())
            return;
    } else {
        ExportText(attachment, false);
    }
    // Once this method returns, this names a file that no longer exists; it serves as a record
    // only.
    LastAttachmentName = attachment;
    const QString subject = ReportEmailSubject(item.ReportName());
    // A local reference lets the callback capture the host without capturing `this`.
    IReportRunHost& host = host_;
    // All recipients share one mail, their addresses joined by commas.
    SendReportEmail(RecipientAddresses(request.Recipients, settings_.EmailMethod).join(u','), settings_.EmailFrom, subject,
                    attachment, host_.EmailFormHost(),
                    [&host](const QString& address, const QString& message, const QString& status, const QString& name) {
                        host.ShowError(QStringLiteral("E-mail error: ") + message + u'\n' + QStringLiteral("Status: ") + status +
                                       u'\n' + QStringLiteral("Sent to address: ") + address + u'\n' +
                                       QStringLiteral("Recipient Name: ") + name);
                    });
}
