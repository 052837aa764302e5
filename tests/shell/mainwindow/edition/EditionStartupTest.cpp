// The edition's start-up as the program runs it: the default user's forced password change, the
// first-time choices of an empty production database, who counts as an administrator, the version
// and database-modification gates, the switch between practice and production, the ZIP look-up with
// its dialog, the switch to the database owner around maintenance, and the status service.
#include "support/shell/MainWindowFixture.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "framework/dialogs/ZipLookupForm.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ini/IniFile.h"
#include "shell/administration/AdminSql.h"
#include "shell/datamodule/data.h"
#include "shell/firsttime/FirstTimeForm.h"
#include "support/LocalResponder.h"
#include "shell/options/OVXMainOption.h"
#include "shell/options/OptionAccessor.h"
#include "shell/options/MainOption.h"
#include "shell/startup/INIForm.h"
#include "support/ModalDialogDriver.h"
#include "shell/startup/VersionChecker.h"
#include "shell/support/ServiceEndpoints.h"
#include "shell/version/VersionCheckClient.h"

#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTcpServer>
#include <QPushButton>

namespace {

// Base for the main window tests. Each runs the program's start against a test database through
// Start and Stop, with the window's outside calls replaced by hooks. Database rows, the hooks and
// the counter below outlive a Stop, so a test can start the program several times and see what one
// run left for the next.
class EditionStartupTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The lambda reads the fixture's members when it runs, not when it is set, so a test may
        // change `prepare_` or `versionReply_` between two starts. `prepare_` comes last, which
        // lets a test replace the defaults set here, as the administrator test does with
        // VersionService.
        beforeShow_ = [this](TMainForm& main) {
            // Only counted, so that the test goes on after the program would have ended and can
            // check the database.
            main.EndProgramAtOnce = [this] { ++endedAtOnce_; };
            main.VersionService = [this](const TVersionCheckRequest&, const QString&) { return versionReply_; };
            if (prepare_)
                prepare_(main);
        };
    }
    // An upsert keyed on OPTION_CODE: setting the same option again replaces its value instead of
    // adding a second row. It writes to the database, not to the options already loaded, so the
    // tests call it before Start.
    void SetOption(const char* name, const QString& value) {
        db_->Exec(QStringLiteral("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?) matching (OPTION_CODE)"),
                  {QString::fromLatin1(name), value});
    }
    // Whether the user's stored password is `password`, as the login checks it.
    bool StoredPasswordIs(const char* user, const QString& password) {
        // The column does not hold the password as typed, so it cannot be compared with it
        // directly. Only Matches is used; whatever else the check reports is dropped.
        return CheckStaffPassword(password, db_->Scalar(QStringLiteral("select LOGIN_PASSWORD from STAFF where USERNAME = ?"),
                                                        {QString::fromLatin1(user)})
                                                .toString())
            .Matches;
    }

    // Adds up over all starts of one test and is not reset by Stop, so a later check expects the
    // sum.
    int endedAtOnce_ = 0;
    // Left at its default it is a reply that reports no update; the default hook returns a copy of
    // it on each call.
    TVersionCheckResult versionReply_;
    // Stays in force for later starts until it is replaced or cleared. A lambda that refers to
    // locals of a loop pass therefore has to be cleared before they go out of scope.
    std::function<void(TMainForm&)> prepare_;
};

TEST_F(EditionStartupTest, TheDefaultUserMustReplaceTheInitialPasswordBeforeAnythingElse) {
    AddStaff(QStringLiteral("OVEXP"), QStringLiteral("QZRAN"), {});
    // One answer for each time the prompt is expected: cancelled, the default password in small
    // letters, one with a quote character, and a good one. "qzran" against "QZRAN" shows that the
    // comparison with the default ignores case.
    QStringList answers = {QStringLiteral("<cancel>"), QStringLiteral("qzran"), QStringLiteral("it's-Fine-99"),
                           QStringLiteral("heron-Quill-58")};
    prepare_ = [&answers](TMainForm& main) {
        // Stands in for the password dialog: true means OK, false means cancelled. It takes from
        // the list by reference, so the list shows how many prompts there were and can be refilled
        // for a later start.
        main.DefaultPasswordPrompt = [&answers](QString& password) {
            password = answers.takeFirst();
            return password != QLatin1String("<cancel>");
        };
    };
    ASSERT_TRUE(Start(QStringLiteral("OVEXP"), QStringLiteral("QZRAN")));
    EXPECT_TRUE(answers.isEmpty()) << "asked again after each refusal, answered Yes";
    const QStringList messages = TakeMessages();
    // Stops the test here if the count is wrong, because the lines below index the list.
    ASSERT_EQ(messages.size(), 4) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("You will not be able to use the program until a new password is entered.")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("The new password cannot be the default password.")));
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("The new password cannot contain any quote characters.")));
    EXPECT_EQ(messages[3], QStringLiteral("Password successfully changed."));
    EXPECT_TRUE(StoredPasswordIs("OVEXP", QStringLiteral("heron-Quill-58")));
    EXPECT_EQ(endedAtOnce_, 0);
    Stop();

    // Refusing to try again ends the program at once and changes nothing. The user logs in with the
    // password set above, so the rule does not run: put the initial one back.
    db_->Exec(QStringLiteral("update STAFF set LOGIN_PASSWORD = ? where USERNAME = 'OVEXP'"), {EncryptWithAppKey(QStringLiteral("QZRAN"))});
    // The hook from the first start is still installed and refers to this list, so refilling it is
    // enough. With a single entry there is nothing left for a second prompt, which must not come
    // after No.
    answers = {QStringLiteral("<cancel>")};
    // A pushed answer is used for the next question. The first start pushed none, and its
    // questions whether to try again were answered Yes.
    TDialogTestHook::Push(mrNo);
    Start(QStringLiteral("OVEXP"), QStringLiteral("QZRAN"));
    EXPECT_EQ(endedAtOnce_, 1);
    // The initial password was put back encrypted under the application key instead of as a
    // digest; the login and this check accept that form too.
    EXPECT_TRUE(StoredPasswordIs("OVEXP", QStringLiteral("QZRAN")));
}

// A password the administrator set lets its user in once: the user must choose an own one (at least 8
// characters, not the one given) before anything else, and the next login needs the new one.
TEST_F(EditionStartupTest, AUserWithThePasswordTheAdministratorSetMustReplaceIt) {
    AddStaff(QStringLiteral("OVEXP"), QStringLiteral("heron-Quill-58"), {});
    AddStaff(QStringLiteral("ANN"), QStringLiteral("unused"), {});
    // Overwrites the password AddStaff stored. The `true` given to the digest is what marks it as
    // set by an administrator, and so brings up the forced change.
    db_->Exec(QStringLiteral("update STAFF set LOGIN_PASSWORD = ? where USERNAME = 'ANN'"),
              {StaffPasswordDigest(QStringLiteral("given-Pass-11"), true)});
    // "short" has 5 characters and fails the minimum of 8; "given-Pass-11" has 13 and passes it
    // but is the password given; "own-Pass-22" has 11 and differs, so it is taken. That makes two
    // refusals and one success, the three messages below.
    QStringList answers = {QStringLiteral("short"), QStringLiteral("given-Pass-11"), QStringLiteral("own-Pass-22")};
    prepare_ = [&answers](TMainForm& main) {
        main.DefaultPasswordPrompt = [&answers](QString& password) {
            password = answers.takeFirst();
            return true;
        };
    };
    ASSERT_TRUE(Start(QStringLiteral("ANN"), QStringLiteral("given-Pass-11")));
    EXPECT_TRUE(answers.isEmpty());
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 3) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The new password must be a minimum of 8 characters.")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("The new password cannot be the password you were given.")));
    EXPECT_EQ(messages[2], QStringLiteral("Password successfully changed."));
    EXPECT_TRUE(StoredPasswordIs("ANN", QStringLiteral("own-Pass-22")));
    // Checked as well as the new one, because the given password must stop working once it is
    // replaced.
    EXPECT_FALSE(StoredPasswordIs("ANN", QStringLiteral("given-Pass-11")));
    EXPECT_EQ(endedAtOnce_, 0);
    Stop();

    // The own password asks nothing more.
    answers.clear();
    // The prompt hook is still in place with no answers left. The new password was stored without
    // the administrator's mark, so the prompt must not appear.
    ASSERT_TRUE(Start(QStringLiteral("ANN"), QStringLiteral("own-Pass-22")));
    EXPECT_EQ(TakeMessages(), QStringList());
    Stop();
}

TEST_F(EditionStartupTest, AnEmptyProductionDatabaseOffersTheFirstTimeChoices) {
    // `action` is what the first-time dialog gives back, `windowStays` what Start should return,
    // and `message` the text expected afterwards, or null when none is checked.
    struct Case {
        const char* action;
        bool windowStays;
        const char* message;
    };
    for (const Case& c : {Case{"CLOSE_PROGRAM", false, nullptr},
                          Case{"MASTER_FILE", true, "The screen \"IO Master File Import\" (TOVImportForm) is not in this build yet."}}) {
        SCOPED_TRACE(c.action);
        // Compared with its value after the start, not with false, so that a flag already set
        // before this pass does not disturb the check.
        const bool restartBefore = RestartOnExit();
        // No employer row is what makes the program treat production as new and log in as
        // PRODUCTION_FIRST. It has to be gone before Start.
        db_->Exec(QStringLiteral("delete from EMPLOYER"));
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
        int dialogs = 0;
        // The hooks outlive this pass of the loop in the fixture: they hold the case's action by value.
        const QString action = QString::fromLatin1(c.action);
        prepare_ = [&dialogs, action](TMainForm& main) {
            // Replaces running the dialog: the form is already built when it arrives here, and the
            // returned text takes the place of the button the user would press.
            main.RunFirstTimeDialog = [&dialogs, action](TFirstTimeForm& dialog) {
                ++dialogs;
                EXPECT_FALSE(dialog.bbMasterFile == nullptr);
                return action;
            };
        };
        // Kept instead of asserted, since for CLOSE_PROGRAM the window is expected not to stay.
        const bool shown = Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"));
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(Main().LoginMode, QStringLiteral("PRODUCTION_FIRST"));
        EXPECT_EQ(Main().FirstTimeAction, QString::fromLatin1(c.action));
        EXPECT_EQ(shown, c.windowStays);
        if (c.message) {
            EXPECT_TRUE(TakeMessages().contains(QString::fromLatin1(c.message)));
            EXPECT_FALSE(Item("IOMasterFileImport1")->isChecked()) << "the import's mode mark is taken off again";
        }
        EXPECT_EQ(RestartOnExit(), restartBefore) << "only the switch of mode restarts";
        Stop();
        // The hook still refers to this pass's `dialogs`, which is about to go out of scope.
        prepare_ = nullptr;
        // Both passes add the same ADMIN1, so the row has to go before the next one.
        db_->Exec(QStringLiteral("delete from STAFF"));
    }
}

TEST_F(EditionStartupTest, FullSystemRightsMakeAnAdministratorBeforeTheGatesRun) {
    // The version service says an update is required: only an administrator, and only while the
    // office does not bypass it, is told; the start goes on either way.
    versionReply_.result = true;
    versionReply_.updateRequired = true;
    versionReply_.releaseVersion = QStringLiteral("3.7");
    struct Case {
        const char* user;
        int systemLevel;
        bool bypass;
        bool administrator;
        bool told;
    };
    // Only SYSTEM level 2 makes an administrator; levels 1 and 0 do not. FULL2 has the same level
    // as FULL1 but runs with the bypass on, so it is an administrator who is not told.
    for (const Case& c : {Case{"FULL1", 2, false, true, true}, Case{"VIEW1", 1, false, false, false},
                          Case{"NONE1", 0, false, false, false}, Case{"FULL2", 2, true, true, false}}) {
        SCOPED_TRACE(c.user);
        // Written in both directions on each pass, so that no pass inherits the value of the one
        // before.
        SetOption("BypassForcedUpgrade", c.bypass ? QStringLiteral("True") : QStringLiteral("False"));
        AddStaff(QString::fromLatin1(c.user), QStringLiteral("tern-Docket-4"), {{QStringLiteral("SYSTEM"), c.systemLevel}});
        // Set only inside the version service hook. It stays false when the service is not asked,
        // which is why FULL2 is expected to give false here although IsAdministrator is true.
        bool administratorAtTheGates = false;
        prepare_ = [&](TMainForm& main) {
            // Takes the place of the default hook from SetUp for this pass, to catch the rights as
            // they stand at the moment the service is asked.
            main.VersionService = [&](const TVersionCheckRequest& request, const QString&) {
                administratorAtTheGates = main.IsAdministrator;
                EXPECT_EQ(request.programCode, QStringLiteral("OVX"));
                EXPECT_EQ(request.unionCode, QStringLiteral("ORVU"));
                return versionReply_;
            };
        };
        ASSERT_TRUE(Start(QString::fromLatin1(c.user), QStringLiteral("tern-Docket-4")));
        EXPECT_EQ(Main().IsAdministrator, c.administrator);
        EXPECT_EQ(administratorAtTheGates, c.told) << "the gate asked only for an administrator";
        const QStringList messages = TakeMessages();
        EXPECT_EQ(messages.filter(QStringLiteral("There is a new version of")).size(), c.told ? 1 : 0)
            << messages.join(" | ").toStdString();
        Stop();
        // The hook holds this pass's locals: it must not reach the start after the loop.
        prepare_ = nullptr;
    }
    // A failed call tells nobody.
    versionReply_ = TVersionCheckResult{};
    AddStaff(QStringLiteral("FULL3"), QStringLiteral("tern-Docket-4"), {});
    // The last pass left the bypass on. Without switching it off, the silence below would come
    // from the bypass and not from the failed call.
    SetOption("BypassForcedUpgrade", QStringLiteral("False"));
    ASSERT_TRUE(Start(QStringLiteral("FULL3"), QStringLiteral("tern-Docket-4")));
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(EditionStartupTest, PendingDatabaseModificationsStopWhoeverCannotRunThem) {
    SetOption("DBVersion", QStringLiteral("3.00"));
    // No rights over the tools: told, and the window goes.
    AddStaff(QStringLiteral("CLERK9"), QStringLiteral("rook-Ledger-5"), {{QStringLiteral("SYSTEM"), 0}});
    // The result is not asserted; the message and the count of ends are what show that the user
    // was turned away.
    Start(QStringLiteral("CLERK9"), QStringLiteral("rook-Ledger-5"));
    EXPECT_TRUE(TakeMessages().contains(
        QStringLiteral("There has been a progam update.\r\n\r\nYou cannot log in until an administrator updates the database.")));
    EXPECT_EQ(endedAtOnce_, 1);
    Stop();

    // An administrator who does not go on ends the program at once.
    AddStaff(QStringLiteral("ADMIN9"), QStringLiteral("rook-Ledger-5"), {});
    TDialogTestHook::Push(mrCancel);   // "The ... database requires modifications. ..."
    Start(QStringLiteral("ADMIN9"), QStringLiteral("rook-Ledger-5"));
    // One from the clerk above and one from this start, as the counter runs on over both.
    EXPECT_EQ(endedAtOnce_, 2);
    EXPECT_EQ(Database().CurrentUserID().toUpper(), QStringLiteral("ADMIN9")) << "no switch to the owner, no maintenance";
    Stop();

    // At the release's version nothing is asked.
    SetOption("DBVersion", QString::number(RequiredDatabaseVersion(), 'f', 2));
    // The version was stored with two decimals, the way "3.00" was, so 3.7 would be written as
    // "3.70". ADMIN9 is still in the table from the start before and is not added again.
    ASSERT_TRUE(Start(QStringLiteral("ADMIN9"), QStringLiteral("rook-Ledger-5")));
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(endedAtOnce_, 2);
}

TEST_F(EditionStartupTest, OfficersAreCheckedForAnAdministratorOfALocalOutsideDebugMode) {
    // A required office without its president: the check has something to say whenever it runs.
    db_->Exec(QStringLiteral("insert into OFFICE (OFFICE_CODE, DESCRIPTION, NO_OCCUPANTS, SORT_ORDER, IO_REQUIRED) "
                             "values ('PRES', 'President', 1, 1, 'T')"));
    // `checked` tells whether the message about the office without its president is expected for
    // this user and local number.
    struct Case {
        const char* user;
        int systemLevel;
        const char* localNumber;
        bool checked;
    };
    // The first case meets both conditions, and each of the others drops one: VIEW1 has only level
    // 1, and ADMIN2 has level 2 but an empty local number.
    for (const Case& c : {Case{"ADMIN1", 2, "2401", true}, Case{"VIEW1", 1, "2401", false}, Case{"ADMIN2", 2, "", false}}) {
        SCOPED_TRACE(c.user);
        SetOption("LocalNumber", QString::fromLatin1(c.localNumber));
        AddStaff(QString::fromLatin1(c.user), QStringLiteral("wren-Ledger-7"), {{QStringLiteral("SYSTEM"), c.systemLevel}});
        ASSERT_TRUE(Start(QString::fromLatin1(c.user), QStringLiteral("wren-Ledger-7")));
        const QStringList messages = TakeMessages();
        // Only the presence of the president's line is compared, so other messages of the start do
        // not matter.
        EXPECT_EQ(!messages.filter(QStringLiteral("Office: President - Number entered (0)")).isEmpty(), c.checked)
            << messages.join(" | ").toStdString();
        Stop();
    }
}

TEST_F(EditionStartupTest, TheLocalSettingsFileCanPutProductionInTestMode) {
    // The folder of the database file, with a closing slash. The program must arrive at the same
    // folder by itself, which the check of OVMainDir below confirms.
    const QString mainDir = QFileInfo(db_->Path()).absolutePath() + u'/';
    QDir().mkpath(mainDir + QStringLiteral("Admin"));
    // Has to be written before Start, since the mode is taken up while the program starts.
    TIniFile(mainDir + QStringLiteral("Admin/OVORVUEXP_local.ini")).WriteBool(QStringLiteral("Settings"), QStringLiteral("TestMode"), true);
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));
    EXPECT_EQ(Main().OVMainDir, mainDir);
    EXPECT_TRUE(Main().TestMode);
    EXPECT_TRUE(Main().windowTitle().contains(QStringLiteral("TEST MODE ONLY"))) << Main().windowTitle().toStdString();
    EXPECT_TRUE(Item("ImportKDQData1")->isVisible());
    // Month end warns first that only this program's periods can be processed.
    TakeMessages();
    // The messages of the start were taken just before, so the two counted below come from this
    // menu item alone.
    Item("MonthEnd1")->trigger();
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("is in test mode.  Month-end processing is limited")));
    EXPECT_EQ(messages[1], QStringLiteral("The screen \"Month End\" (TPerCapitaPrepForm) is not in this build yet."));
    // The file lies next to the database. Left there, it would put any later start from the same
    // folder in test mode.
    QFile::remove(mainDir + QStringLiteral("Admin/OVORVUEXP_local.ini"));
}

TEST_F(EditionStartupTest, LookupTablesFollowTheUsersCodeLevel) {
    struct Case {
        const char* user;
        int codeLevel;
        bool allowed;
        bool readOnly;
    };
    // Level 0 refuses, level 1 allows looking only, and level 2 allows changes. The refusal is
    // expected to report read-only as false, not true.
    for (const Case& c : {Case{"CODE0", 0, false, false}, Case{"CODE1", 1, true, true}, Case{"CODE2", 2, true, false}}) {
        SCOPED_TRACE(c.user);
        AddStaff(QString::fromLatin1(c.user), QStringLiteral("wren-Ledger-7"), {{QStringLiteral("CODE"), c.codeLevel}});
        ASSERT_TRUE(Start(QString::fromLatin1(c.user), QStringLiteral("wren-Ledger-7")));
        // Starts as the opposite of what is expected, so the check passes only if the call sets
        // it. For CODE0 it goes in as true and must come back false, even though the call refuses.
        bool readOnly = !c.readOnly;
        EXPECT_EQ(Main().OKToEditLookups(readOnly), c.allowed);
        EXPECT_EQ(readOnly, c.readOnly);
        Stop();
    }
}

TEST_F(EditionStartupTest, TheOptionStoreTakesTheEditionsValues) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    // Set before the start, so that it is in place when the edition hands its values to the option
    // store.
    SetOption("IsCanada", QStringLiteral("True"));
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));
    EXPECT_EQ(FindOption(QStringLiteral("MemberIDMask"))->AsString(), QStringLiteral("{### ### ###,###-##-####,000 00# ###}"));
    const QString mainDir = Main().OVMainDir;
    // With an empty folder the paths below would be relative and would be looked up in the working
    // directory, so the test stops here.
    ASSERT_FALSE(mainDir.isEmpty());
    EXPECT_EQ(FindOption(QStringLiteral("StandardReportDirectory"))->AsString(), mainDir + QStringLiteral("Reports/Standard/"));
    EXPECT_TRUE(QDir(mainDir + QStringLiteral("Reports/Standard")).exists()) << "the folder the option names is there";
    for (const char* report : {"DispatchSlip.mrw", "RegList.mrw", "Request.mrw"})
        EXPECT_TRUE(QFile::exists(mainDir + QStringLiteral("Reports/Standard/") + QString::fromLatin1(report)))
            << report << ": the reports shipped with the program are copied there";
    EXPECT_EQ(DataForm()->MainFormSettings().MainDirectory, mainDir);
}

TEST_F(EditionStartupTest, TheUsersZoomComesBackAtTheNextStart) {
    AddStaff(QStringLiteral("CLERK3"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("CLERK3"), QStringLiteral("wren-Ledger-7")));
    // Fetched while the program runs and kept as a string, because it is needed again after Stop.
    const QString settingsFile = GlobalOptionForm()->Options->GetUserINIFileName();
    EXPECT_TRUE(settingsFile.startsWith(Main().OVMainDir + QStringLiteral("Users/"))) << settingsFile.toStdString();
    Main().ZoomEdit->setValue(125);
    // Carries the value from the zoom box into the option and into the user's settings file; the
    // next three checks look at both.
    Main().SaveZoom();
    EXPECT_EQ(FindOption(QStringLiteral("ZoomPercent"))->AsInteger(), 125);
    EXPECT_TRUE(QFileInfo::exists(settingsFile)) << settingsFile.toStdString();
    Stop();
    ASSERT_TRUE(Start(QStringLiteral("CLERK3"), QStringLiteral("wren-Ledger-7")));
    // Read after a full Stop and Start, so the 125 has to come from what was saved and not from
    // the first window.
    EXPECT_EQ(FindOption(QStringLiteral("ZoomPercent"))->AsInteger(), 125);
    EXPECT_TRUE(QFileInfo::exists(settingsFile));
}

TEST_F(EditionStartupTest, SwitchingModeAsksThenRestartsInTheOtherMode) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));
    // The caption and the question below depend on the mode the program is in, so the test goes on
    // only from production.
    ASSERT_FALSE(TINIForm::Instance()->PracticeMode);
    EXPECT_EQ(Item("PracticeMode1")->text(), QStringLiteral("Switch to Practice Mode"));
    TDialogTestHook::Push(mrCancel);
    Item("PracticeMode1")->trigger();
    EXPECT_TRUE(Main().isVisible());
    EXPECT_FALSE(TINIForm::Instance()->PracticeMode);

    // Throws away what the cancelled attempt left, so that the first message below belongs to the
    // second attempt.
    TakeMessages();
    // No answer is pushed this time, so the question gets its default, which lets the switch go
    // on.
    Item("PracticeMode1")->trigger();
    Settle();
    EXPECT_TRUE(TakeMessages().first().endsWith(QStringLiteral("it will be in practice mode. Continue?")));
    EXPECT_TRUE(TINIForm::Instance()->PracticeMode) << "written back when the program ends";
    EXPECT_TRUE(RestartOnExit());
    EXPECT_FALSE(Main().isVisible());
}

TEST_F(EditionStartupTest, ProductionDataIsDeletedOnlyAfterABackupOrNotAtAll) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));
    // Switched off in the options: refused with its message.
    Item("RecreatePracticeData1")->trigger();
    EXPECT_TRUE(TakeMessages().contains(
        QStringLiteral("Re-creation of practice data is temporarily disabled.  Please call support.")));
    // Changed in the loaded options, so the running window follows it without a new start.
    FindOption(QStringLiteral("AllowRecreatePracticeData"))->SetAsBoolean(true);

    // The person goes on, then refuses the backup: nothing is deleted and the program stays.
    TDialogTestHook::Push(mrOk);       // "You have chosen to delete all data in your production database ..."
    // The pushed answers are used in order: OK goes to the warning about deleting, and this one to
    // the backup question.
    TDialogTestHook::Push(mrCancel);   // "You are about to create a database backup. ..."
    Item("RecreatePracticeData1")->trigger();
    Settle();
    EXPECT_TRUE(Main().isVisible());
    // The single employer row is still there, which shows that the refusal came before any
    // deletion.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from EMPLOYER")).toInt(), 1);
}

TEST_F(EditionStartupTest, ReferralAdminOpensTheOptionsInReferralAdminModeForTheirTimeOnly) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));
    // The global options form is held by its base type. The cast gives null if it is not this
    // edition's form, the one that carries ReferralAdminMode.
    auto* options = dynamic_cast<TOVXMainOptionForm*>(GlobalMainOptionForm());
    ASSERT_NE(options, nullptr);
    bool inReferralMode = false;
    // Has to be set up before the menu item is triggered, because the trigger returns only once
    // the modal form is closed. The form is rejected here for that reason, after the two flags are
    // read while it is open.
    modal_dialogs::WhenModal<TMainOptionForm>([&](TMainOptionForm* form) {
        inReferralMode = options->ReferralAdminMode && form->StartupInAdminMode;
        form->reject();
    });
    Item("Admin1")->trigger();
    EXPECT_TRUE(inReferralMode);
    EXPECT_FALSE(options->ReferralAdminMode);
}

TEST_F(EditionStartupTest, TheZipLookUpTakesAnExistingRowWhenTheNewOneIsADuplicate) {
    // 96701 belongs to one city and has an island code; 96813 gets two cities below and is
    // therefore ambiguous.
    db_->Exec(QStringLiteral("insert into CITY_STATE_ZIP (ZIP, CITY, STATE, COUNTRY, ISLAND_CODE) values "
                             "('96701', 'AIEA', 'HI', 'USA', 'OA')"));
    db_->Exec(QStringLiteral("insert into CITY_STATE_ZIP (ZIP, CITY, STATE, COUNTRY) values ('96813', 'HONOLULU', 'HI', 'USA')"));
    db_->Exec(QStringLiteral("insert into CITY_STATE_ZIP (ZIP, CITY, STATE, COUNTRY) values ('96813', 'KAKAAKO', 'HI', 'USA')"));
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));

    // An address record held in memory only, with one text field for each value the look-up fills
    // in. It is posted with just its ZIP, so the record is not in edit mode when the look-up gets
    // it.
    TClientDataSet address;
    for (const char* field : {"ZIP", "PLUS4", "CITY", "STATE", "COUNTRY", "ISLAND"})
        address.FieldDefs().Add(QString::fromLatin1(field), TFieldType::ftString, 35);
    address.CreateDataSet();
    address.Append();
    address.FieldByName(QStringLiteral("ZIP"))->SetAsString(QStringLiteral("96701"));
    address.Post();
    auto field = [&](const char* name) { return address.FieldByName(QString::fromLatin1(name)); };

    // Without the dialog only a ZIP of one city is taken; a ZIP that two cities share copies nothing.
    EXPECT_FALSE(Main().GetZipLookupValue(QStringLiteral("96813"), {}, &address, field("ZIP"), field("PLUS4"), field("CITY"),
                                          field("STATE"), field("COUNTRY"), field("ISLAND"), false));
    EXPECT_EQ(field("CITY")->AsString(), QString());
    // A single row matches, so its values are copied. The record was posted before, so the look-up
    // itself must put it in edit mode, which is checked below.
    EXPECT_TRUE(Main().GetZipLookupValue(QStringLiteral("96701"), {}, &address, field("ZIP"), field("PLUS4"), field("CITY"),
                                         field("STATE"), field("COUNTRY"), field("ISLAND"), false));
    EXPECT_EQ(field("CITY")->AsString(), QStringLiteral("AIEA"));
    EXPECT_EQ(field("ISLAND")->AsString(), QStringLiteral("OA"));
    EXPECT_TRUE(address.IsEditing()) << "left for the caller to post";
    // Drops the copied values. CITY and ISLAND are empty again, so what the dialog brings next
    // cannot be left over from this call.
    address.Cancel();

    // In the dialog the user adds a ZIP and city that are there already: that row is the one chosen.
    TakeMessages();
    // The hook runs as the dialog is shown, so the clicks are queued for its event loop instead of
    // being made here. Giving the dialog as the timer's context drops the call if the dialog is
    // gone by then, which keeps the captured reference valid.
    Main().OnZipDialogShown = [](TZipLookupDlg& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.bbNewZip()->click();
            dialog.ZipEdit()->setText(QStringLiteral("96701"));
            dialog.CityEdit()->setText(QStringLiteral("AIEA"));
            dialog.StateEdit()->setText(QStringLiteral("HI"));
            dialog.bbOKNewZip()->click();
        });
    };
    EXPECT_TRUE(Main().GetZipLookupValue(QStringLiteral("96701-4321"), {}, &address, field("ZIP"), field("PLUS4"), field("CITY"),
                                         field("STATE"), field("COUNTRY"), field("ISLAND"), true));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("This Zip and City combination already existed")});
    // No island was typed for the new row, so "OA" can only have come from the row that was there.
    EXPECT_EQ(field("ISLAND")->AsString(), QStringLiteral("OA")) << "the existing row, not the new one";
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from CITY_STATE_ZIP where ZIP = '96701'")).toInt(), 1);
}

TEST_F(EditionStartupTest, MaintenanceAsTheDatabaseOwnerAlwaysSwitchesBack) {
    // Supplies the password the switch to the database owner needs, before the program starts.
    UseOfficeSecrets(QStringLiteral("masterkey"));
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));
    // The connection's parameters by name (their names in any letter case) with their values.
    const auto params = [&] {
        // Puts only the names in capitals. The value is everything after the first equals sign, so
        // "a=b=c" becomes "A=b=c" and a value that contains one is kept whole.
        QStringList lines;
        for (const QString& line : Database().Params)
            lines << line.section(u'=', 0, 0).toUpper() + u'=' + line.section(u'=', 1);
        return lines;
    };
    const QStringList paramsBefore = params();
    // Back means the same login on the connection itself: the same attached user and role, which may
    // read the options as before (a wrong user name is accepted by the embedded engine and then has
    // no rights at all).
    const auto attached = [&] {
        // Asks the engine who is attached, since the connection's parameters could read the same
        // while the login behind them differs.
        return SelectOne(Database(), QStringLiteral("select CURRENT_USER || ' ' || CURRENT_ROLE from RDB$DATABASE"))
            .toString();
    };
    const QString attachedBefore = attached();
    // Run after each way out of the switch: the user, the open connection, the parameters, the
    // attached login and its right to read the options must all be as before.
    const auto expectBack = [&](const char* way) {
        SCOPED_TRACE(way);
        EXPECT_EQ(Database().CurrentUserID().toUpper(), QStringLiteral("ADMIN1"));
        EXPECT_TRUE(Database().Connected());
        EXPECT_EQ(params(), paramsBefore);
        EXPECT_EQ(attached(), attachedBefore);
        EXPECT_NO_THROW(SelectOne(Database(), QStringLiteral("select count(*) from OPTION_VALUE")));
    };

    // Filled inside the command, because by the time the call returns the login has been switched
    // back.
    QString asWhom;
    EXPECT_TRUE(Main().RunAsDatabaseOwner([&] { asWhom = Database().CurrentUserID(); }));
    EXPECT_EQ(asWhom.toUpper(), QStringLiteral("SYSDBA"));
    expectBack("after the command");

    // The error must reach the caller unchanged in type, and the switch back must have happened on
    // the way.
    EXPECT_THROW(Main().RunAsDatabaseOwner([&] { throw EDatabaseError(QStringLiteral("the run failed")); }), EDatabaseError);
    expectBack("although the command raised");

    // Tools › Refresh Database Permissions runs as the owner too, after its question.
    TDialogTestHook::Push(mrOk);
    Main().Item(QStringLiteral("RefreshDatabasePermissions1"))->trigger();
    // Stops the test before `back()` is called on an empty list.
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Permissions were refreshed."));
    expectBack("after the permissions were refreshed");

    // With screens open the close-all question comes first; No leaves the login alone.
    TDialogTestHook::Push(mrNo);
    // Not deleted here: the MDI area takes the widget over when it is added.
    auto* screen = new QWidget;
    Main().ClientArea->addSubWindow(screen)->show();
    bool ran = false;
    // False means the command was not run at all; `ran` confirms it.
    EXPECT_FALSE(Main().RunAsDatabaseOwner([&] { ran = true; }));
    EXPECT_FALSE(ran);
    expectBack("after No");
}

TEST(EditionStatusService, TheStatusAddressIsTheInternationalOfficesRootOfTheServiceSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TIniFile settings(dir.filePath(QStringLiteral("data.ini")));
    // The file does not exist yet, so the root is empty, and the address built from it must be
    // empty too instead of a bare path.
    TServiceEndpoints endpoints = TServiceEndpoints::Read(settings);
    // Takes a pointer to the local object, so `endpoints` has to live until the pointer is taken
    // back at the end of the test.
    TServiceEndpoints::SetCurrent(&endpoints);
    EXPECT_EQ(TORVUMainForm::ImdStatusUrl(), QString()) << "not set";
    {
        // As an administrator types it into the file, blanks and all.
        QFile file(dir.filePath(QStringLiteral("data.ini")));
        // The inner block ends the QFile's life, which flushes and closes the file before the
        // settings are read again.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Services]\nInternationalOfficeRoot= https://io.example.test// \n");
    }
    // Read gives the values as they were at that moment, so the changed file has to be read anew.
    endpoints = TServiceEndpoints::Read(settings);
    TServiceEndpoints::SetCurrent(&endpoints);
    // The blank in front, the two slashes and the blank at the end are all removed before
    // "/OVX/ImdStatus" is added.
    EXPECT_EQ(TORVUMainForm::ImdStatusUrl(), QStringLiteral("https://io.example.test/OVX/ImdStatus"));
    // Takes the pointer back before the object it points to goes out of scope.
    TServiceEndpoints::SetCurrent(nullptr);
}

TEST(EditionStatusService, TheInternationalOfficesStatusIsReadFromItsReply) {
    TLocalResponder responder;
    const QString url = responder.Root() + QStringLiteral("/OVX/ImdStatus");
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool live;
    };
    // The 503 case carries the same body as the live one, so there the status code alone must
    // decide. In the last case the reply is well formed but lacks the member, which counts as not
    // live.
    for (const Case& c : {Case{"live", 200, R"({"data":{"isImdLive":true}})", true},
                          Case{"not 200", 503, R"({"data":{"isImdLive":true}})", false},
                          Case{"member missing", 200, R"({"data":{"other":1}})", false}}) {
        SCOPED_TRACE(c.name);
        responder.Reply(TScriptedReply{c.status, QStringLiteral("application/json; charset=utf-8"), QByteArray(c.body)});
        EXPECT_EQ(TORVUMainForm::IMDIsLiveAt(url), c.live);
    }
    // The last recorded request stands for the three, since they are made in the same way.
    EXPECT_EQ(responder.Requests().back().path, QStringLiteral("/OVX/ImdStatus"));
    EXPECT_EQ(responder.Requests().back().method, QStringLiteral("GET"));
    // No server there, and no address at all: not live, and nothing raised.
    QTcpServer closed;
    // With no port given the system picks a free one. Closing the server again leaves a local port
    // with nobody listening, so the connection should be refused without waiting for a time-out.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_FALSE(TORVUMainForm::IMDIsLiveAt(QStringLiteral("http://127.0.0.1:%1/OVX/ImdStatus").arg(port)));
    // An empty address is what ImdStatusUrl gives when no root is set, so that result can be
    // passed on without a check.
    EXPECT_FALSE(TORVUMainForm::IMDIsLiveAt(QString()));
}

}  // namespace
