// Ostrivo: one copy per program file; the practice database made on first run; the splash, the
// global data module, the main window and the login; then the main window until it is closed.
#include "activities/ActivitiesLibrary.h"
#include "app/reports/ViewerArrearsReports.h"
#include "app/reports/ViewerPayrollReports.h"
#include "app/reports/ViewerJobSlip.h"
#include "app/reports/ViewerTaxStatement.h"
#include "app/reports/ViewerAutoActivityErrors.h"
#include "comms/CommsLibrary.h"
#include "comms/forms/SendEmailRoutines.h"
#include "comms/mail/EmailAddress.h"
#include "db/connection/DatabaseClient.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/application/GuardedApplication.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/look/ScreenLook.h"
#include "platform/process/ProgramTermination.h"
#include "platform/scanner/ScannerLibrary.h"
#include "querywriter/QueryWriterLibrary.h"
#include "entry/EntryLibrary.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/newmember/NewMemberDialogAdapter.h"
#include "entry/receipts/ReceiptMailer.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "records/RecordsLibrary.h"
#include "records/options/RecordsOptions.h"
#include "reports/ReportsLibrary.h"
#include "referral/ReferralLibrary.h"
#include "integrations/IntegrationsLibrary.h"
#include "referral/registration/RegistrationMailer.h"
#include "shell/datamodule/data.h"
#include "shell/options/ShellOptions.h"
#include "shell/ShellLibrary.h"
#include "shell/startup/PracticeDatabase.h"
#include "shell/startup/ProgramStartup.h"
#include "shell/startup/SingleInstance.h"
#include "shell/startup/StartUp.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>

namespace {

// Shows a message; where no dialog can be shown (a platform without a screen) it goes to the error
// output instead.
void Report(const QString& message) {
    try {
        ShowMessage(message);
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

// The e-receipts go through the mail component on the user's mail settings; its problems reach the
// payment screen as errors.
class TCommsReceiptMailer : public IReceiptMailer {
public:
    void SendEmailWithAttachment(const QString& sendTo, const QString& sendFrom, const QString& subject,
                                 const QString& body, const QString& attachment) override {
        SendEmailQuietly(sendTo, sendFrom, subject, body, {}, {}, attachment, false, false, {}, {});
    }
    bool EmailAddressIsValid(const QString& address) override { return ::EmailAddressIsValid(address); }
};

// The registration mail goes through the mail component on the user's mail settings.
class TCommsRegistrationMailer : public IRegistrationMailer {
public:
    void Send(const QString& to, const QString& subject, const QString& body) override {
        SendEmailQuietly(to, {}, subject, body, {}, {}, {}, false, false, {}, {});
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Declared first: the database client shuts down after every connection below has closed.
    TDatabaseClientShutdown databaseClient;
    // The scanner library is shut down before the program's own modules are unloaded.
    scanner::TScannerLibraryRelease scannerLibrary;
    // Any exception that reaches the event loop is shown and logged; the program goes on.
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrivo"));
    // A logout or kill ends the program cleanly at any step: taken before the first database
    // attachment (the engine's own handlers would keep the program running) and the first dialog.
    TProgramTermination termination;
    InstallScreenLook();
    // The libraries hand their handlers (rights, printing, filters, update-error dialogs, forms by
    // class) to the layers below them before anything runs; the shell installs the components first.
    InstallShellLibrary();
    InstallRecordsLibrary();
    InstallEntryLibrary();
    InstallActivitiesLibrary();
    InstallReferralLibrary();
    InstallCommsLibrary();
    InstallQueryWriterLibrary();
    InstallReportsLibrary();
    InstallIntegrationsLibrary();
    InstallNewMemberDialogs();
    InstallReceiptMailer(std::make_shared<TCommsReceiptMailer>());
    // The arrears, billing and payroll-deduction screens reach the report viewer, which their library
    // cannot name.
    static TViewerArrearsReports arrearsReports(MainWindowReportViewer);
    InstallArrearsReports(&arrearsReports);
    static TViewerPayrollReports payrollReports(MainWindowReportViewer);
    InstallPayrollReports(&payrollReports);
    static TViewerTaxStatement taxStatement(MainWindowReportViewer);
    InstallTaxStatementReport(&taxStatement);
    // The automatic activity errors' report, which the activities library cannot name.
    static TViewerAutoActivityErrors autoActivityErrors(MainWindowReportViewer);
    activities::InstallAutoActivityErrorReport(&autoActivityErrors);
    InstallRegistrationMailer(std::make_shared<TCommsRegistrationMailer>());
    // The job slip of a dispatch: its report through the viewer, its mail through the mail component.
    InstallJobSlipReports(std::make_shared<TViewerJobSlipReports>(MainWindowReportViewer));
    InstallJobSlipMailer(std::make_shared<TCommsJobSlipMailer>());
    // The record screens read the options of the running program's store (with the edition's values
    // in place of stored ones); the shell cannot name the records layer, so the binding is made here.
    SetRecordsOptionReader([](const QString& name) {
        if (GlobalOptionForm())
            if (TtvnOptionItem* item = FindOption(name))
                return item->AsString();
        TDataForm* data = DataForm();
        return data ? data->Options().Value(name) : QString();
    });

    // A second copy of the same program brings the first to the front and ends, saying so: a
    // desktop may refuse a window of a program in the background the front.
    TSingleInstanceGuard instance(QCoreApplication::applicationFilePath());
    if (!instance.Acquire()) {
        Report(AlreadyRunningText());
        return 0;
    }

    try {
        PrepareProgramFiles(QStringLiteral(OSTRIVO_CONFIG_DIR "/secrets.defaults.ini"));
        if (termination.Requested())
            return termination.ExitStatus();
    } catch (const TSchemaError& e) {
        Report(QStringLiteral("The practice database could not be created.\n\n%1").arg(e.Message()));
        return 1;
    } catch (const std::exception& e) {
        Report(QStringLiteral("The database could not be prepared.\n\n%1").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }

    TProgramStartup startup;
    startup.MainFormClass = QStringLiteral("TMainForm");
    try {
        const bool started = startup.Start();
        // The login was cancelled by the signal: the start ends without a word.
        if (termination.Requested()) {
            startup.ShutDown();
            return termination.ExitStatus();
        }
        if (!started) {
            if (!startup.FailureMessage().isEmpty())
                std::fprintf(stderr, "%s\n", startup.FailureMessage().toLocal8Bit().constData());
            return 1;
        }
    } catch (const std::exception& e) {
        if (termination.Requested())
            return termination.ExitStatus();
        Report(QString::fromLocal8Bit(e.what()));
        return 1;
    }

    // The main window finishes the start-up when it first shows (its modal steps among it); closing
    // it ends the loop. A signal during those steps ends the program before the loop runs.
    QPointer<QWidget> mainWindow = startup.MainForm();
    int result = 0;
    if (mainWindow) {
        mainWindow->show();
        if (!termination.Requested()) {
            termination.EnterMainLoop();
            result = app.exec();
        }
    }
    startup.ShutDown();
    return termination.Requested() ? termination.ExitStatus() : result;
}
