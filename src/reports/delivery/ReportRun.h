#pragma once
// One run of a catalogue report (the run path of the report manager window): the archive check, the
// report's file, its set-up, its printer, the audit, then the output by the report's kind and the
// print mode: printed, previewed, archived (".MLX"), written as comma-separated text, opened as a
// spreadsheet copy, written as PDF or e-mailed. Report-writer reports run through the quick report
// viewer; report-writer archives open in its preview. Report-pack reports (".rtm", ".raf") are not
// available on this system and say so.
//
// Every failure is an exception that ends the run (EReportRunError with the message to show); a
// cancelled question ends it silently (EAbort). What the run asks of a person goes through its host.
#include "comms/forms/EmailFormHost.h"
#include "reports/ReportsExport.h"
#include "reports/catalogue/ReportFiles.h"
#include "reports/delivery/AutoHeader.h"
#include "reports/delivery/ReportEmail.h"
#include "reports/delivery/ReportModes.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TDatabase;
class TMarlViewerForm;
class TtvnReportListItem;

// The questions and messages of a run. TBatchReportRunHost documents the answers of a caller with
// nobody to ask.
class OSTRIVO_REPORTS_EXPORT IReportRunHost {
public:
    virtual ~IReportRunHost() = default;
    // The output-name popups, starting from `proposed`: the name chosen, or empty when cancelled.
    virtual QString AskArchiveFileName(const QString& proposed) = 0;
    virtual QString AskTextFileName(const QString& proposed) = 0;
    virtual QString AskPDFFileName(const QString& proposed) = 0;
    // The popups' "Display" box: open the text or PDF file written.
    virtual bool DisplayOutput() const = 0;
    virtual void Inform(const QString& message) = 0;
    virtual void OpenWithDesktop(const QString& file) = 0;
    // "Report e-mail Options": false when cancelled.
    virtual bool AskEmailOptions(TReportEmailRequest& request, const std::vector<TReportEmailFileType>& types) = 0;
    // Who answers the e-mail form's questions (its compose dialog).
    virtual std::shared_ptr<IEmailFormHost> EmailFormHost() = 0;
    // "E-mail error: ..." of a recipient the mail could not reach.
    virtual void ShowError(const QString& message) = 0;
};

// The answers without a person: a missing output name becomes the report's own name with the
// output's extension (in the import/export folder), nothing is displayed or opened, messages are
// kept in Messages, an e-mail is not sent (there is nobody to choose its recipients) and the e-mail
// form sends as given.
class OSTRIVO_REPORTS_EXPORT TBatchReportRunHost : public IReportRunHost {
public:
    QString AskArchiveFileName(const QString& proposed) override { return proposed; }
    QString AskTextFileName(const QString& proposed) override { return proposed; }
    QString AskPDFFileName(const QString& proposed) override { return proposed; }
    bool DisplayOutput() const override { return false; }
    void Inform(const QString& message) override { Messages << message; }
    void OpenWithDesktop(const QString&) override {}
    bool AskEmailOptions(TReportEmailRequest&, const std::vector<TReportEmailFileType>&) override { return false; }
    std::shared_ptr<IEmailFormHost> EmailFormHost() override;
    void ShowError(const QString& message) override { Messages << message; }
    QStringList Messages;
};

// What a run takes from the window and the program.
struct OSTRIVO_REPORTS_EXPORT TReportRunSettings {
    TDatabase* Database = nullptr;
    QString UserId;
    TReportFolderSet Folders;
    QString ImportExportDirectory;
    QString DocStorageDirectory;
    // The run is written to AUDIT_MAIN (off unless the window asks for it).
    bool AuditReports = false;
    // Option StandardAutoHeader, and the header's office lines and user.
    bool StandardAutoHeader = false;
    TAutoHeaderText Header;
    bool PDFAvailable = true;
    int EmailMethod = 2;
    QString EmailFrom;
    // Today, for the member storage names (a test fixes it).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // The quick report viewer, prepared for a run.
    std::function<TMarlViewerForm&()> Viewer;
    // Selects the printer of the job type ("Reports", "PDF", or the item's).
    std::function<void(const QString& jobType)> SelectPrinter;
};

class OSTRIVO_REPORTS_EXPORT TReportRun {
public:
    TReportRun(TReportRunSettings settings, IReportRunHost& host);
    virtual ~TReportRun();

    // Runs the item in the mode; `reportName` is its file name as listed.
    void Run(TtvnReportListItem& item, const QString& reportName, TtvnPrintMode mode, TtvnInterfaceMode interfaceMode);

    // The state of the last run.
    TtvnPrintMode CurrentPrintMode = pmPreview;
    TtvnReportType CurrentReportType = rtMarlox;
    TtvnInterfaceMode CurrentInterfaceMode = imManual;
    TtvnReportListItem* CurrentReportListItem = nullptr;
    QString ReportName, FullReportName;
    bool DoMemberDocStorage = false;
    // The file the last run wrote (archive, text, spreadsheet, PDF or attachment); empty when none.
    QString LastOutputFile;
    // The attachment of the last e-mail (its private folder is removed once it is sent).
    QString LastAttachmentName;

    // The hooks of the window's layers, in call order.
    virtual bool CheckArchiveAllowed();
    virtual QString GetReportFileName(const QString& fileName);
    virtual QString SetupReport(const QString& fullName);
    virtual void BeforeReportRun() {}
    virtual QString GetTextFileName(const QString& name, bool ask);
    virtual QString GetPDFFileName(const QString& name);
    virtual bool UsesMemberDocStorage();

    TReportRunSettings& Settings() { return settings_; }
    IReportRunHost& Host() { return host_; }

private:
    void SelectReportPrinter();
    void AuditReportRun();
    void RunMarlox();
    void ShowMarloxArchive();
    void EmailReport();
    // The report's records to comma-separated text (after running its query); their count.
    void ExportText(const QString& path, bool showResult);
    QString ProposedName(const QString& extension) const;

    TReportRunSettings settings_;
    IReportRunHost& host_;
};

// Writes the run's AUDIT_MAIN row in a transaction of its own, committed at once: whatever the
// connection's open transaction holds stays as it is, uncommitted, for its owner to finish.
OSTRIVO_REPORTS_EXPORT void AuditReportRun(TDatabase& database, const QString& userId, TtvnPrintMode mode,
                                           const QString& fullReportName);
