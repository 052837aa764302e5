// Ostrivo: one copy per program file; the practice database made on first run; the splash, the
// global data module and the login; then, until the main window exists, what the program opened.
#include "components/ComponentLibrary.h"
#include "db/connection/DatabaseClient.h"
#include "db/connection/tvnDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/look/ScreenLook.h"
#include "platform/process/TerminationSignals.h"
#include "records/RecordsLibrary.h"
#include "shell/ShellLibrary.h"
#include "shell/datamodule/CustData.h"
#include "shell/startup/PracticeDatabase.h"
#include "shell/startup/ProgramStartup.h"
#include "shell/startup/SingleInstance.h"
#include "shell/startup/StartUp.h"

#include <QApplication>
#include <QMessageBox>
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

}  // namespace

int main(int argc, char** argv) {
    // Declared first: the database client shuts down after every connection below has closed.
    TDatabaseClientShutdown databaseClient;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrivo"));
    InstallScreenLook();
    // The libraries hand their handlers (rights, printing, filters, update-error dialogs, forms by
    // class) to the layers below them before anything runs.
    InstallComponentLibrary();
    InstallShellLibrary();
    InstallRecordsLibrary();

    // A second copy of the same program brings the first to the front and ends.
    TSingleInstanceGuard instance(QCoreApplication::applicationFilePath());
    if (!instance.Acquire())
        return 0;

    try {
        PrepareProgramFiles(QStringLiteral(OSTRIVO_CONFIG_DIR "/secrets.defaults.ini"));
    } catch (const TSchemaError& e) {
        Report(QStringLiteral("The practice database could not be created.\n\n%1").arg(e.Message()));
        return 1;
    } catch (const std::exception& e) {
        Report(QStringLiteral("The database could not be prepared.\n\n%1").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }

    TProgramStartup startup;
    try {
        if (!startup.Start()) {
            if (!startup.FailureMessage().isEmpty())
                std::fprintf(stderr, "%s\n", startup.FailureMessage().toLocal8Bit().constData());
            return 1;
        }
    } catch (const std::exception& e) {
        Report(QString::fromLocal8Bit(e.what()));
        return 1;
    }

    // A logout or kill ends the program the ordinary way: windows close, the connection closes.
    TTerminationSignals termination([](int) {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });

    TtvnDatabase& database = startup.DataModule()->Database();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Ostrivo"),
                    QStringLiteral("%1 is logged in to the %2 database\n(alias %3, Firebird engine %4).\n\n"
                                   "The main window is not built yet, so there is nothing more to do here.")
                        .arg(database.CurrentUserID(), database.AliasName == QLatin1String(kPracticeAlias)
                                                           ? QStringLiteral("practice")
                                                           : QStringLiteral("production"),
                             database.AliasName)
                        .arg(database.FBVersion()),
                    QMessageBox::Close);
    box.exec();
    startup.ShutDown();
    return 0;
}
