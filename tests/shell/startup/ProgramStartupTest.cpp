// The program's start on a machine that has never run it: the practice database is made, the splash
// and the global data module come up, and the login dialog is shown (grabbed here as the person sees
// it); the default user gets in and the utilities and the lookup module follow. A database that
// cannot be opened ends the start with the composed message and every form freed. The program itself,
// started on a fresh home folder, gets as far as its login dialog.
#include "shell/startup/ProgramStartup.h"

#include "db/connection/tvnDatabase.h"
#include "framework/dialogs/Splash.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "framework/properties/MasterPropertySaver.h"
#include "framework/registry/Formutil.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "shell/ShellLibrary.h"
#include "shell/datamodule/data.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/startup/INIForm.h"
#include "shell/startup/PracticeDatabase.h"
#include "support/FactorySecrets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the start sequence inside the test process, with the registry, the data folder and both
// data settings files moved into a temporary home. Answer() installs a driver that plays the
// person at the login dialog, and the dialog hook collects the message boxes. The login happens
// inside Start(), so a test sets the driver first and afterwards reads dialogs_, grab_ and
// messages_ to learn what was shown. FormsAreFreed() then looks at the global form instances,
// after ShutDown() as well as after a start that failed.
class ProgramStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallShellLibrary();
        UseFactorySecrets();
        TRegistry::SetStoreFolder(home_.filePath("registry"));
        // Kept for TearDown(): the variable belongs to the whole process and would otherwise point
        // later tests at a folder that is gone.
        savedData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath("data")));
        dataFile_ = home_.filePath("ostrivo_data.ini");
        TDatabase::SetDataFilePath(dataFile_);
        TDatabase::SetUserDataFilePath(UserFile());
        MasterProperties().Active = false;
        // Each box is answered with mrOk and its text kept, so a test can prove what was shown
        // and, by an empty list, that nothing was.
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}});
        });
    }
    void TearDown() override {
        // The driver captures this fixture, so it is dropped before the fixture goes away.
        TtvnPasswordDlg::SetTestDriver({});
        TDatabase::SetDataFilePath(QString());
        TDatabase::SetUserDataFilePath(QString());
        TRegistry::SetStoreFolder(QString());
        qputenv("XDG_DATA_HOME", savedData_);
        // One test writes the practice mode into this file; left in place, it would decide the
        // mode of the next start.
        QFile::remove(MasterProperties().IniFileName(pstMachine));
        MasterProperties().Active = false;
    }
    QString UserFile() const { return home_.filePath("config/ostrivo_data.ini"); }
    // The picture is taken before any input, so it shows the dialog as it opens. User and password
    // are captured by value because the driver runs later, inside Start(), when the arguments of
    // this call no longer exist.
    void Answer(const QString& user, const QString& password, bool cancel = false) {
        TtvnPasswordDlg::SetTestDriver([this, user, password, cancel](TtvnPasswordDlg& dlg) {
            ++dialogs_;
            grab_ = dlg.grab().toImage();
            dialogTitle_ = dlg.windowTitle();
            if (cancel) {
                dlg.Cancelbitbtn->click();
                return;
            }
            dlg.UserEdit->setText(user);
            dlg.PasswordEdit->setText(password);
            dlg.BitBtn1->click();
            // A dialog that is still visible has refused the login. Cancelling it lets Start()
            // return, so wrong credentials fail the test and do not leave it waiting.
            if (dlg.isVisible())
                dlg.Cancelbitbtn->click();
        });
    }
    // Looks in two places, the Instance() pointers and the form list of TFormUtility, so a form
    // that is gone from one but still known to the other is noticed too.
    static bool FormsAreFreed() {
        return !TDataForm::Instance() && !TINIForm::Instance() && !TDMLookup::Instance() &&
               !TFormUtility::GetForm("TDataForm") && !TFormUtility::GetForm("TSplashForm");
    }

    // The test framework builds a new fixture for each test, so each one begins with an empty
    // home, like a machine that has never run the program.
    QTemporaryDir home_;
    QByteArray savedData_;
    QString dataFile_;
    QStringList messages_;
    int dialogs_ = 0;
    QImage grab_;
    QString dialogTitle_;
    TDialogTestScope dialogScope_;
};

TEST_F(ProgramStartupTest, AFreshMachineReachesTheLoginDialogAndTheDefaultUserGetsIn) {
    // Called ahead of Start() to learn the path. The file has to exist under the temporary data
    // folder, and its alias has to be in the user's settings file.
    const QString connection = EnsurePracticeDatabase();
    EXPECT_TRUE(connection.startsWith(home_.filePath("data"))) << connection.toStdString();
    EXPECT_TRUE(QFile::exists(connection));
    EXPECT_EQ(TIniFile(UserFile()).ReadString("Aliases", "PRACTICE_OVORVU", QString()), connection);
    EXPECT_FALSE(QFile::exists(dataFile_)) << "the shared data file is only read";
    EXPECT_EQ(EnsurePracticeDatabase(), connection) << "the second start finds it";

    Answer("ovexp", "QZRAN");
    TProgramStartup startup;
    ASSERT_TRUE(startup.Start()) << startup.FailureMessage().toStdString() << messages_.join(" | ").toStdString();
    ASSERT_EQ(dialogs_, 1) << "the login dialog was shown";
    EXPECT_FALSE(grab_.isNull());
    EXPECT_GT(grab_.width(), 100);
    EXPECT_GT(grab_.height(), 50);
    EXPECT_TRUE(startup.Splash()->isVisible()) << "the splash stays until the main window takes over";
    EXPECT_EQ(startup.Splash()->windowTitle(), "Welcome");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Ostrivo");

    TCustDataForm* data = startup.DataModule();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, TDataForm::Instance());
    EXPECT_EQ(data->objectName(), "DataForm");
    EXPECT_TRUE(data->Database().Connected());
    // The name was typed as "ovexp"; after the login the settings hold it in capitals.
    EXPECT_EQ(startup.Settings()->UserName, "OVEXP");
    EXPECT_EQ(dynamic_cast<TDataForm*>(data)->DefaultUserFlag(), 1) << "the default user must choose a password";
    ASSERT_NE(startup.Lookup(), nullptr);
    EXPECT_EQ(TDMLookup::Instance(), startup.Lookup());
    ASSERT_NE(FormUtility(), nullptr);
    EXPECT_EQ(FormUtility()->windowTitle(), "Form Utility");
    EXPECT_TRUE(MasterProperties().Active) << "the data module switched the property saver on";
    // Called by hand so that the forms are checked while the startup object still exists, which
    // shows that ShutDown() frees them and not the destructor.
    startup.ShutDown();
    EXPECT_TRUE(FormsAreFreed());
}

TEST_F(ProgramStartupTest, ADatabaseThatCannotBeOpenedEndsTheStartWithItsModeAndFreesEveryForm) {
    struct Case {
        bool practice;
        const char* message;
    };
    // The same failure is run in both modes. The message names the database that was looked for,
    // so it also shows that the stored mode reached the choice of alias: "0" gives the production
    // text and "1" the practice text.
    for (const Case& c : {Case{false, "Cannot determine location of production database. Please contact Tessaline for assistance."},
                          Case{true, "Cannot determine location of practice database. Please contact Tessaline for assistance."}}) {
        SCOPED_TRACE(c.practice);
        // The list belongs to the fixture and lasts through both rounds, while the comparison
        // below expects exactly one message per round.
        messages_.clear();
        // Both aliases lead into a folder that was never made, so opening fails whichever of them
        // the mode selects.
        TIniFile(dataFile_).WriteString("Aliases", "OVORVU", home_.filePath("missing/production.fdb"));
        TIniFile(dataFile_).WriteString("Aliases", "PRACTICE_OVORVU", home_.filePath("missing/practice.fdb"));
        // The data module switches the property saver on before the settings form reads: the mode lies
        // in the workstation settings file.
        TIniFile(MasterProperties().IniFileName(pstMachine))
            .WriteString("PracticeMode", "Enabled", c.practice ? "1" : "0");
        Answer("ovexp", "QZRAN");
        TProgramStartup startup;
        EXPECT_FALSE(startup.Start());
        EXPECT_EQ(startup.FailureMessage(), c.message);
        EXPECT_EQ(messages_, QStringList{c.message}) << "shown in a plain message box";
        EXPECT_TRUE(FormsAreFreed());
        // After a failed start the accessors give null and not pointers to forms that have been
        // freed.
        EXPECT_EQ(startup.DataModule(), nullptr);
        EXPECT_EQ(startup.Splash(), nullptr);
    }
}

TEST_F(ProgramStartupTest, ACancelledLoginEndsTheStartSilently) {
    // Made beforehand so that the cancelled login is the only reason for the start to fail.
    EnsurePracticeDatabase();
    Answer(QString(), QString(), true);
    TProgramStartup startup;
    EXPECT_FALSE(startup.Start());
    // This is how a caller tells the two kinds of false apart: a cancelled login leaves the
    // failure message empty, a database that cannot be opened fills it.
    EXPECT_TRUE(startup.FailureMessage().isEmpty());
    EXPECT_TRUE(messages_.isEmpty()) << "a silent abort shows nothing";
    EXPECT_TRUE(FormsAreFreed());
}

TEST_F(ProgramStartupTest, TheProgramOnAFreshHomeFolderGetsToItsLoginDialog) {
    const QString program = QCoreApplication::applicationDirPath() + "/ostrivo";
    if (!QFile::exists(program))
        GTEST_SKIP() << "the program is not built beside the tests";
    QTemporaryDir fresh;
    QProcess run;
    // The child gets a copy of this process's environment in which the home and XDG folders are
    // replaced, so it neither finds nor changes the settings of the person running the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", fresh.path());
    environment.insert("XDG_CONFIG_HOME", fresh.filePath("config"));
    environment.insert("XDG_DATA_HOME", fresh.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", fresh.path());
    // Qt's offscreen platform needs no display, so the program can start on a build machine; it
    // also leads to the error text expected below.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Firebird keeps its lock files in the folder named here, which gives the child a set of its
    // own.
    environment.insert("FIREBIRD_LOCK", fresh.filePath("lock"));
    // Taken out of the copied environment so that a secrets file chosen for the test run does not
    // reach the child; the last check expects secrets.ini in the fresh config folder.
    environment.remove("OSTRIVO_SECRETS_FILE");
    run.setProcessEnvironment(environment);
    // The data settings file lies beside the program: a copy of the program in the fresh folder
    // keeps the build's own untouched.
    const QString copy = fresh.filePath("bin/ostrivo");
    QDir().mkpath(fresh.filePath("bin"));
    ASSERT_TRUE(QFile::copy(program, copy));
    QFile::setPermissions(copy, QFile::permissions(program));
    // Recreates the bin and lib layout around the copy, so that what the program looks for in
    // ../lib is found from its new place.
    QFile::link(QCoreApplication::applicationDirPath() + "/../lib", fresh.filePath("lib"));
    run.start(copy, {});
    // The limit is 120000 ms, two minutes. A program that could not be launched is reported here
    // as well, because waitForFinished() then also returns false.
    ASSERT_TRUE(run.waitForFinished(120000)) << "the program did not end";
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
    // On a platform without a screen nobody can answer the login dialog: the program says so and ends.
    EXPECT_TRUE(errors.contains("The login dialog was shown with no test driver to answer it.")) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(fresh.filePath("data/Ostrivo/practice.fdb"))) << "the practice database was made";
    EXPECT_TRUE(QFile::exists(fresh.filePath("config/ostrivo/secrets.ini"))) << "the factory settings were installed";
}

}  // namespace
