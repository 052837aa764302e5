// The program's start as a program of its own, for the start-up tests.
//
// first_start_probe DATA_INI runs the program's start-up steps without a window, with DATA_INI as the
// data file beside the program, prints "opened <connection>" and "lock <engine lock folder>" and ends
// 0; on an error it prints the message and ends 1.
//
// first_start_probe --login USER PASSWORD [NEW_PASSWORD] DATA_INI starts the whole program as
// `make run` does (the splash, the data module, the main window, the login) on the platform Qt was
// given, types USER and PASSWORD into the login dialog and NEW_PASSWORD where the default user must
// choose a new one, answers every message (OK, else Yes) and prints it as "message: <text>", waits
// for the main window to finish its start-up, prints "status: <status bar text>" and "started",
// closes the window and ends 0. A start that ends before its main window shows ends 1. NEW_PASSWORD
// "--kill" kills the program where the new password is asked, as a person ends a program whose
// dialog takes no keys. With OSTRIVO_PROBE_KILL_AT set, the program is killed OSTRIVO_PROBE_KILL_AFTER_MS
// milliseconds after a please-wait window with that text shows, as a machine that goes down half-way.
#include "shell/startup/StartUp.h"

#include "db/connection/DatabaseClient.h"
#include "components/progress/PleaseWait.h"
#include "db/access/NoBDEDatabase.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/look/ScreenLook.h"
#include "shell/ShellLibrary.h"
#include "shell/mainwindow/MAIN.h"
#include "shell/startup/ProgramStartup.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

namespace {

const char* const kDefaultsFile = OSTRIVO_CONFIG_DIR "/secrets.defaults.ini";

void Print(const QString& line) {
    QString text = line;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(u'\r', QStringLiteral(" / ")).replace(u'\n', QStringLiteral(" / "));
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

int OpenOnly(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ostrivo"));
    TDatabase::SetDataFilePath(QString::fromLocal8Bit(argv[1]));
    try {
        TDatabase database;
        const QString connection = OpenApplicationDatabase(database, QString::fromLatin1(kDefaultsFile));
        std::printf("opened %s\nlock %s\n", connection.toLocal8Bit().constData(), qgetenv("FIREBIRD_LOCK").constData());
        database.Close();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// Kills the program a while after a please-wait window with the given text shows.
class TKillAtWait : public QObject {
public:
    TKillAtWait(QString text, int milliseconds) : text_(std::move(text)), milliseconds_(milliseconds) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !armed_)
            if (auto* wait = qobject_cast<TPleaseWaitDlg*>(watched); wait && wait->WaitMessageLabel->text() == text_) {
                armed_ = true;
                Print(QStringLiteral("killing at: ") + text_);
                std::thread([ms = milliseconds_] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                    raise(SIGKILL);
                }).detach();
            }
        return false;
    }

private:
    QString text_;
    int milliseconds_;
    bool armed_ = false;
};

// Lets the event loop run until `done` holds or the time is up.
bool RunUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QApplication::processEvents();
    return done();
}

int LogIn(int argc, char** argv, const QString& user, const QString& password, const QString& newPassword,
          const QString& dataFile) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrivo"));
    InstallScreenLook();
    InstallShellLibrary();
    TDatabase::SetDataFilePath(dataFile);
    TKillAtWait killAt(qEnvironmentVariable("OSTRIVO_PROBE_KILL_AT"), qEnvironmentVariableIntValue("OSTRIVO_PROBE_KILL_AFTER_MS"));
    if (!qEnvironmentVariableIsEmpty("OSTRIVO_PROBE_KILL_AT"))
        app.installEventFilter(&killAt);
    TDialogTestHook::SetHandler([](const TDialogRequest& request) {
        Print(QStringLiteral("message: ") + request.text);
        TDialogAnswer answer;
        answer.result = request.buttons.testFlag(mbOK) ? mrOk : request.buttons.testFlag(mbYes) ? mrYes : mrCancel;
        answer.value = request.value;
        return std::optional<TDialogAnswer>(answer);
    });
    TtvnPasswordDlg::SetTestDriver([user, password](TtvnPasswordDlg& dialog) {
        dialog.UserEdit->setText(user);
        dialog.PasswordEdit->setText(password);
        dialog.BitBtn1->click();
        if (dialog.isVisible()) {
            Print(QStringLiteral("refused: ") + dialog.StatusLabel->toPlainText());
            dialog.Cancelbitbtn->click();
        }
    });
    try {
        PrepareProgramFiles(QString::fromLatin1(kDefaultsFile));
        TProgramStartup startup;
        startup.MainFormClass = QStringLiteral("TMainForm");
        if (!startup.Start()) {
            Print(QStringLiteral("not started: ") + startup.FailureMessage());
            return 1;
        }
        auto* main = qobject_cast<TMainForm*>(startup.MainForm());
        if (!main) {
            Print(QStringLiteral("no main window"));
            return 1;
        }
        main->DefaultPasswordPrompt = [newPassword](QString& chosen) {
            Print(QStringLiteral("new password asked"));
            if (newPassword == QLatin1String("--kill"))
                raise(SIGKILL);
            chosen = newPassword;
            return !newPassword.isEmpty();
        };
        QPointer<TMainForm> window = main;
        window->show();
        const bool started = RunUntil([&] { return !window || !window->isVisible() || !window->Timer1->isActive(); }, 120000);
        if (!window || !window->isVisible() || !started) {
            Print(QStringLiteral("not started: the main window closed during its start-up"));
            startup.ShutDown();
            return 1;
        }
        Print(QStringLiteral("status: ") + window->statusBar()->currentMessage());
        Print(QStringLiteral("started"));
        window->close();
        RunUntil([] { return false; }, 20);
        startup.ShutDown();
        return 0;
    } catch (const std::exception& e) {
        Print(QStringLiteral("error: ") + QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    TDatabaseClientShutdown databaseClient;
    if (argc == 2)
        return OpenOnly(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--login") && (argc == 5 || argc == 6)) {
        const QString newPassword = argc == 6 ? QString::fromLocal8Bit(argv[4]) : QString();
        return LogIn(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), newPassword,
                     QString::fromLocal8Bit(argv[argc - 1]));
    }
    std::fprintf(stderr, "usage: first_start_probe DATA_INI\n"
                         "       first_start_probe --login USER PASSWORD [NEW_PASSWORD] DATA_INI\n");
    return 2;
}
