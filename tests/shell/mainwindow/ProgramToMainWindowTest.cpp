// The program's start through to the main window on a fresh database: the login answered through the
// dialog's test driver, the window grabbed as the person sees it, the menus filtered by the user's
// levels, and closing the window ending the program cleanly.
#include "support/shell/MainWindowFixture.h"

#include "db/crypto/StaffPasswordDigest.h"

#include "framework/options/OptionLookup.h"
#include "shell/datamodule/CustData.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/startup/PracticeDatabase.h"
#include "shell/administration/AdminSql.h"
#include "shell/practice/PracticeData.h"
#include <QFileInfo>
#include "shell/mainwindow/reports/ReportKinds.h"

#include <QDir>
#include <QImage>
#include <QMdiArea>

namespace {

// Runs the whole program inside the test: a staff row or a practice database is prepared, Start
// logs in and brings up the main window, and Main() and Item() reach the running window and its
// menu items. TakeMessages returns the messages collected so far and empties the list, so a check
// covers only what came since the last call. Stop ends the run, after which the same test may call
// Start again. Staff rows and stored settings outlast Stop within a test, which is how the layout
// test compares two runs.
class ProgramToMainWindowTest : public MainWindowFixture {};

TEST_F(ProgramToMainWindowTest, TheUserLogsInAndTheMainWindowFinishesTheStartUp) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    // The account is stored as ADMIN1 and typed here as admin1, so this login also proves that the
    // case of the user name does not matter. It is an assert because everything below reaches into
    // the running window.
    ASSERT_TRUE(Start(QStringLiteral("admin1"), QStringLiteral("wren-Ledger-7"))) << messages_.join(" | ").toStdString();

    EXPECT_EQ(TakeMessages(), QStringList()) << "a fresh database starts without a message";
    EXPECT_EQ(TCustomMainForm::Instance(), &Main());
    EXPECT_EQ(ApplicationMainForm(), &Main()) << "the framework finds the main window";
    EXPECT_TRUE(Main().windowTitle().startsWith(QStringLiteral("Ostrivo\u00AE Express - User: ADMIN1"))) << Main().windowTitle().toStdString();
    EXPECT_NE(GlobalOptionForm(), nullptr) << "the show made the global option form and loaded the store";
    // The form is looked up by its class name, so the test needs no pointer to a splash that
    // should already be gone.
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TSplashForm")), nullptr) << "the splash went once the window showed";
    EXPECT_EQ(Main().StaffName, QStringLiteral("ADMIN1 Staff"));
    EXPECT_FALSE(Main().Timer1->isActive()) << "the start-up timer ran once";
    EXPECT_TRUE(Main().PeriodStartupOK);
    EXPECT_TRUE(Item("Reports1")->isVisible());
    EXPECT_FALSE(Main().StandardToolbar->isVisible()) << "the edition starts with the standard toolbar hidden";
    EXPECT_TRUE(Main().FormsToolbar->isVisible());
    EXPECT_EQ(Main().LoginMode, QStringLiteral("PRODUCTION_NORMAL"));
    EXPECT_TRUE(Main().IsAdministrator) << "full system rights make an administrator";
    EXPECT_EQ(Main().ClientArea->subWindowList().size(), 0);
    // The connection's password is never written to the options table.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from OPTION_VALUE where OPTION_CODE = 'IDEDUZDL'")).toInt(), 0);

    // The pictures go to a folder beside the one holding the test program. mkpath also succeeds
    // when the folder is already there, so repeated runs simply overwrite the picture.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output");
    QDir().mkpath(folder);
    Main().resize(1276, 773);
    // The new size has to reach the child widgets before the window is grabbed, or the picture
    // would show the old layout.
    Settle();
    const QImage picture = Main().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/main-window.png")));

    // Closing the window ends the program's loop the ordinary way: the window goes, the forms follow.
    QPointer<TMainForm> main = &Main();
    // close() returns true only when the window accepts the close event. The object itself is
    // still alive here, which is why the next line may still ask it whether it is visible.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(main->isVisible());
    Stop();
    // A QPointer turns null when its object is destroyed, so this proves that Stop deleted the
    // window and did not merely hide it.
    EXPECT_TRUE(main.isNull());
    EXPECT_EQ(TCustomMainForm::Instance(), nullptr);
    EXPECT_EQ(TDMLookup::Instance(), nullptr);
}

TEST_F(ProgramToMainWindowTest, AFreshMachineOpensTheMainWindowOnItsNewPracticeDatabase) {
    // No database named: the first start makes the practice database with its default user, and the
    // workstation, having no production database, works in practice mode.
    TIniFile(dataFile_).EraseSection(QStringLiteral("Aliases"));
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    // Set before the practice database is made and kept through Start, so both steps see the same
    // data folder under the test's own home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("data"))));
    EnsurePracticeDatabase();
    QStringList prompts;
    // The hook has to be in place before Start, because the prompt comes up during the start
    // itself. It takes the place of a dialog that would otherwise wait for a person.
    beforeShow_ = [&prompts](TMainForm& main) {
        // The default user logged in with the initial password must choose another first.
        main.DefaultPasswordPrompt = [&prompts](QString& password) {
            // One entry is added per call, so the size checked below tells how often the program
            // asked.
            prompts << QStringLiteral("prompt");
            password = QStringLiteral("kestrel-Ledger-42");
            return true;
        };
    };
    const bool started = Start(QStringLiteral("ovexp"), QStringLiteral("QZRAN"));
    // Restored before the assert, because a failing ASSERT_TRUE leaves the test at once and later
    // tests would inherit the redirected folder.
    qputenv("XDG_DATA_HOME", savedData);
    ASSERT_TRUE(started) << messages_.join(" | ").toStdString();
    EXPECT_EQ(prompts.size(), 1);
    // The empty practice database was filled, then moved to the present.
    EXPECT_EQ(Main().LoginMode, QStringLiteral("PRACTICE_FIRST"));
    // The whole list is compared, so the order counts as well: the password is changed before the
    // dates are moved, and no third message may appear.
    EXPECT_EQ(TakeMessages(), (QStringList{QStringLiteral("Password successfully changed."),
                                           QStringLiteral("Date update complete. Data is now consistent with the current "
                                                          "calendar month.")}));
    EXPECT_TRUE(Main().PracticeModeOn());
    EXPECT_TRUE(Main().windowTitle().startsWith(QStringLiteral("PRACTICE DATABASE ONLY!"))) << Main().windowTitle().toStdString();
    EXPECT_EQ(Item("PracticeMode1")->text(), QStringLiteral("Switch to Production Mode"));
    EXPECT_TRUE(Item("RecreatePracticeData1")->isVisible());
    EXPECT_TRUE(Item("Reports1")->isVisible());
    EXPECT_TRUE(Item("MemberForms")->isVisible());
    const QString staffPassword =
        SelectOne(Database(), QStringLiteral("select LOGIN_PASSWORD from STAFF where USERNAME = 'OVEXP'")).toString();
    // The column is not compared with the typed text; CheckStaffPassword decides whether the new
    // password matches what was stored.
    EXPECT_TRUE(CheckStaffPassword(QStringLiteral("kestrel-Ledger-42"), staffPassword).Matches);

    // The practice statements (when this build carries them) filled the database with sample members.
    if (QFileInfo::exists(QDir(StatementFilesFolder()).filePath(QString::fromLatin1(kSampleDataFileName)))) {
        EXPECT_GT(SelectOne(Database(), QStringLiteral("select count(*) from MEMBER")).toInt(), 0);
    }

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output");
    QDir().mkpath(folder);
    Main().resize(1276, 773);
    Settle();
    EXPECT_TRUE(Main().grab().toImage().save(folder + QStringLiteral("/practice-main-window.png")));
}

TEST_F(ProgramToMainWindowTest, AUserWithoutReportRightsDoesNotSeeTheReportsMenu) {
    struct Case {
        const char* user;
        std::map<QString, int> levels;
        bool reportsShown;
    };
    // An empty level map leaves the user with full rights, as ADMIN2 shows, while level 0 for
    // REPORTS takes the menu away from CLERK1.
    for (const Case& c : {Case{"CLERK1", {{"REPORTS", 0}, {"COMMUNICATIONS", 0}}, false}, Case{"ADMIN2", {}, true}}) {
        SCOPED_TRACE(c.user);
        AddStaff(QString::fromLatin1(c.user), QStringLiteral("heron-Tally-3"), c.levels);
        ASSERT_TRUE(Start(QString::fromLatin1(c.user), QStringLiteral("heron-Tally-3")));
        EXPECT_EQ(Item("Reports1")->isVisible(), c.reportsShown);
        EXPECT_EQ(Item("StandardReports1")->isVisible(), c.reportsShown);
        EXPECT_EQ(Item("StdReportsTBItem")->isVisible(), c.reportsShown) << "the toolbar button follows its menu";
        // Holds for both users, so the missing reports menu comes from its own level and not from
        // a menu bar that is hidden altogether.
        EXPECT_TRUE(Item("MemberForms")->isVisible());
        // Each pass needs a program of its own, because the menus are checked right after a login.
        Stop();
    }
}

TEST_F(ProgramToMainWindowTest, TheToolbarLayoutAndTheLastReportsComeBackAtTheNextStart) {
    AddStaff(QStringLiteral("CLERK2"), QStringLiteral("ibis-Margin-8"), {});
    ASSERT_TRUE(Start(QStringLiteral("CLERK2"), QStringLiteral("ibis-Margin-8")));
    // Without this the later check would prove nothing, as a toolbar that never showed would also
    // be hidden after the restart.
    ASSERT_TRUE(Main().FormsToolbar->isVisible());
    Main().FormsToolbar->hide();
    Main().AddToLastReports(QStringLiteral("/reports/roster.mrw"), raPreview, false);
    // Ends the first run completely, so what the second window shows can only come from what was
    // stored.
    Stop();

    ASSERT_TRUE(Start(QStringLiteral("CLERK2"), QStringLiteral("ibis-Margin-8")));
    EXPECT_FALSE(Main().FormsToolbar->isVisible()) << "the layout saved in the registry store came back";
    EXPECT_FALSE(Main().StandardToolbar->isVisible()) << "the edition hides it at every start";
    // The one report added fills the first slot; the second slot has nothing to show and stays
    // hidden.
    EXPECT_EQ(Item("LastReport1")->text(), QStringLiteral("/reports/roster.mrw"));
    EXPECT_TRUE(Item("LastReport1")->isVisible());
    EXPECT_FALSE(Item("LastReport2")->isVisible());

}

}  // namespace
