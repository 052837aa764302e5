// The login dialog as a real widget, and the application connection's login through it on the
// embedded engine: who is accepted, under which account the connection then runs, the role list,
// user names with quotes, the start-up cancel, and the refusals the program makes itself because the
// embedded engine checks no passwords.
#include "framework/login/LoginFixture.h"

#include "db/crypto/HashUtils.h"
#include "db/login/ServiceAccount.h"
#include "framework/scaling/DPIUtil.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/StringListValues.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QFile>
#include <QSet>

namespace {

const QString FactoryAdminPassword = QStringLiteral("pondglass");  // the shipped default
const QString AdminPassword = QStringLiteral("office-admin-1");     // the one this office chose

// Each test gets its own database, reached through the alias OVTEST, and an administrator password
// that differs from the factory one, so the request to replace it stays away unless a test asks
// for it.
class EmbeddedLogin : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        UseOfficeSecrets(AdminPassword);
        // The database is created before the alias, which needs its path, and before the options
        // table, which is made inside it.
        db_ = std::make_unique<TestDatabase>();
        WriteAlias(QStringLiteral("OVTEST"), db_->Path());
        EnsureOptionTable();
    }
    void TearDown() override {
        LoginFixture::TearDown();
        // The database goes only after the base class has cleaned up, so it still exists while
        // that runs.
        db_.reset();
    }
    // The options table belongs to the option store; the login only reads it.
    void EnsureOptionTable() {
        // The engine stores unquoted names in upper case, so the catalogue is searched for the
        // upper-case name. The table is made only if it is not there yet.
        if (db_->Scalar(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'OPTION_VALUE'")).toInt() == 0)
            db_->Exec(QStringLiteral("create table OPTION_VALUE (OPTION_CODE varchar(64) not null, "
                                     "OPTION_VALUE varchar(255), USER_CAN_OVERRIDE char(1))"));
    }
    void SetOption(const QString& code, const QString& value) {
        db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?)"), {code, value});
    }
    // The password is stored encrypted, in the form the staff check compares with, and the user
    // name in upper case.
    void AddStaff(const QString& code, const QString& password) {
        db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, LOGIN_PASSWORD) values (?, ?, ?)"),
                  {code, code.toUpper(), EncryptWithAppKey(password)});
    }
    // Every attachment of the database from now on, by user, as a database trigger records them.
    void RecordAttachments() {
        // The trigger runs with the rights of the user who connects. Without the grant to public
        // its insert would fail for an ordinary user, and an error in a connect trigger refuses
        // the connection itself, so the grant has to come before the trigger.
        db_->Exec(QStringLiteral("create table ATTACHED_AS (USER_NAME varchar(63))"));
        db_->Exec(QStringLiteral("grant insert on ATTACHED_AS to public"));
        db_->Exec(QStringLiteral("create trigger RECORD_ATTACHMENT on connect as begin "
                                 "insert into ATTACHED_AS (USER_NAME) values (current_user); end"));
    }
    // Reading also empties the table, so each call reports the attachments since the previous one.
    // Repeats are removed and the names sorted, so expected lists must be in alphabetical order
    // and say nothing about how often or in what order users attached.
    QStringList AttachedUsers() {
        QStringList users;
        for (const auto& row : db_->Rows(QStringLiteral("select USER_NAME from ATTACHED_AS")))
            users << row[0].toString().trimmed();
        db_->Exec(QStringLiteral("delete from ATTACHED_AS"));
        users.removeDuplicates();
        users.sort();
        return users;
    }
    // Opens the connection; false when the login was cancelled (the silent abort).
    bool Login(TtvnDatabase& db) {
        // Only the silent abort counts as a cancelled login. Any other exception passes through
        // and fails the test, so a database error is not taken for a refusal.
        try {
            db.Open();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }

    std::unique_ptr<TestDatabase> db_;
    TDialogTestScope dialogs_;
};

}  // namespace

TEST_F(EmbeddedLogin, DialogShowsItsCaptionsAndRendersThem) {
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrivo"));
    TtvnPasswordDlg dlg;
    // With all four options on, every panel is visible and the height below can be worked out from
    // four rows.
    dlg.NewLoginOptions = TLoginOptions(loName) | loPassword | loRole | loPeriod;
    dlg.show();
    // Lets the pending show and layout events run, so the sizes measured below are the final ones.
    QApplication::processEvents();

    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ostrivo Login"));
    EXPECT_EQ(dlg.NameLabel->text(), QStringLiteral("Name:"));
    EXPECT_EQ(dlg.PasswordLabel->text(), QStringLiteral("Password:"));
    EXPECT_EQ(dlg.RoleLabel->text(), QStringLiteral("Role:"));
    EXPECT_EQ(dlg.PeriodLabel->text(), QStringLiteral("Period:"));
    EXPECT_EQ(dlg.BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_EQ(dlg.Cancelbitbtn->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dlg.UserEdit->toolTip(), QStringLiteral("Enter User Name"));
    EXPECT_EQ(dlg.PasswordEdit->toolTip(), QStringLiteral("Enter Password"));
    EXPECT_EQ(dlg.PasswordEdit->echoMode(), QLineEdit::Password);
    // The role panel starts with its edit field; the list appears only when there are several
    // roles to choose from.
    EXPECT_TRUE(dlg.RoleComboBox->isHidden());
    EXPECT_EQ(dlg.property("HelpContext").toInt(), 10130);
    // Four panels of 35 pixels, the progress bar and status memo (4 pixels apart, 8 from the
    // dialog's edges), and the gap of 10.
    EXPECT_EQ(dlg.width(), 368);
    EXPECT_EQ(dlg.height(), ScaleToZoom(10) + dlg.ProgressBar1->height() + 4 + dlg.StatusLabel->height() + 8 + 4 * 35);
    // QRect::right() is left plus width minus 1, so the margin needs another minus 1: a panel 352
    // wide at 8 ends at 359, and 368 - 359 - 1 is 8.
    const QRect status(dlg.StatusPanel->geometry());
    EXPECT_EQ(status.left(), 8);
    EXPECT_EQ(dlg.width() - status.right() - 1, 8);
    EXPECT_EQ(dlg.height() - status.bottom() - 1, 8);
    for (QWidget* panel : {dlg.NamePanel, dlg.PasswordPanel, dlg.RolePanel, dlg.PeriodPanel})
        EXPECT_TRUE(panel->isVisible()) << panel->objectName().toStdString();

    QString png = registryDir_.filePath(QStringLiteral("login-dialog.png"));
    // The picture is saved and loaded again, so the check covers what a reader of the file would
    // see.
    ASSERT_TRUE(dlg.grab().save(png));
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    // A grabbed picture is measured in device pixels, so on a screen with ratio 2 it is twice as
    // wide as the dialog.
    EXPECT_EQ(image.width(), dlg.width() * int(dlg.devicePixelRatioF()));
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough for the whole dialog. The small label
    // further down is read in full, because thin letters could fall between the samples.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << "the grabbed dialog is blank";
    // The caption text itself reached the pixels: a label grabbed alone is not a plain rectangle.
    QImage label = dlg.NameLabel->grab().toImage();
    QSet<QRgb> labelColours;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            labelColours.insert(label.pixel(x, y));
    EXPECT_GT(labelColours.size(), 1) << "the Name: label drew no text";

    // With the program's options only name and password show, and the dialog is shorter.
    TtvnPasswordDlg two;
    two.show();
    EXPECT_TRUE(two.RolePanel->isHidden());
    EXPECT_TRUE(two.PeriodPanel->isHidden());
    // Two rows take only 70 pixels, so the computed height may fall below the dialog's minimum;
    // the larger of the two applies.
    EXPECT_EQ(two.height(), std::max(ScaleToZoom(10) + two.ProgressBar1->height() + 4 + two.StatusLabel->height() + 8 +
                                         2 * 35,
                                     ScaleToZoom(118)));
}

TEST_F(EmbeddedLogin, TypingClearsTheStatusAndWarnsOfCapsLock) {
    TtvnPasswordDlg dlg;
    dlg.show();
    // A status is set first, so the test can see that typing replaces it.
    dlg.SetStatusLabel(dlg.StatusRefused);
    // An upper-case letter without the Shift modifier is how the dialog recognises Caps Lock. The
    // same kind of letter with Shift, sent further down, must not warn.
    QKeyEvent upperWithoutShift(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    // sendEvent delivers the key before it returns, so the status can be read on the next line.
    QApplication::sendEvent(dlg.UserEdit, &upperWithoutShift);
    EXPECT_EQ(dlg.StatusLabel->toPlainText(), QStringLiteral("Warning: CAPS Lock is on."));
    QKeyEvent lower(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(dlg.PasswordEdit, &lower);
    EXPECT_EQ(dlg.StatusLabel->toPlainText(), QString());
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_C, Qt::ShiftModifier, QStringLiteral("C"));
    QApplication::sendEvent(dlg.UserEdit, &shifted);
    EXPECT_EQ(dlg.StatusLabel->toPlainText(), QString());
    // The role is kept in upper case as it is typed.
    dlg.RolePanel->show();
    // The panel had to be shown first, because the dialog's default options leave the role out.
    QKeyEvent role(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    QApplication::sendEvent(dlg.RoleEdit, &role);
    EXPECT_EQ(dlg.RoleEdit->text(), QStringLiteral("R"));
}

TEST_F(EmbeddedLogin, StaffUserConnectsThroughTheServiceAccount) {
    AddStaff(QStringLiteral("BOB"), QStringLiteral("Secret1"));
    // The option is written as month, day and year, and comes back below as 31 March 2020.
    SetOption(QStringLiteral("FirstOpenPeriod"), QStringLiteral("03/31/2020"));
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
    int completions = 0;
    // Counts the calls, because the completion event must come exactly once for one login.
    db.OnLoginComplete = [&](TDatabase* sender) {
        EXPECT_EQ(sender, &db);
        ++completions;
    };
    // The attempts have to be laid down before the connection is opened: the dialog runs inside
    // Open, and the script plays the user there.
    Script({{QStringLiteral("bob"), QStringLiteral("Secret1")}});
    // The list of outcomes is empty if the dialog did not appear at all, so it is checked before
    // its last entry is used for the message.
    ASSERT_TRUE(Login(db)) << (outcomes_.empty() ? std::string() : outcomes_.back().status.toStdString());
    EXPECT_EQ(completions, 1);

    EXPECT_TRUE(db.Connected());
    EXPECT_TRUE(db.LoginOK());
    EXPECT_EQ(db.CurrentUserID(), QStringLiteral("BOB"));
    // The shell's completion: the role carries the user's name, the first open period is the
    // working period.
    EXPECT_EQ(db.CurrentRole(), QStringLiteral("BOB"));
    EXPECT_EQ(db.WorkingPeriod, QDate(2020, 3, 31));
    // The typed password never reaches the application connection: it runs as the service account.
    EXPECT_EQ(AttachedUser(), QStringLiteral("DIZA"));
    // After the login the parameters hold the service account's password, in lower case, in place
    // of the one the user typed.
    EXPECT_EQ(ValueOfName(db.Params, QStringLiteral("PASSWORD")), ServiceUserPassword().toLower());
    EXPECT_FALSE(db.Params.join(u'\n').contains(QStringLiteral("Secret1")));
    // As DIZA under RDB$ADMIN the connection reads the program's tables.
    TLiteQuery staff;
    staff.SetDatabaseName(TestDatabaseName());
    staff.SetSQLText(QStringLiteral("select count(*) from STAFF"));
    staff.Open();
    EXPECT_EQ(staff.Fields()[0]->AsInteger(), 1);
    // The connection no longer holds a dialog once the login is over.
    EXPECT_EQ(db.LoginDialog(), nullptr);

    // The name as typed is remembered for the next login.
    TRegistry registry;
    // The key is opened without permission to create it, so this succeeds only if the login itself
    // wrote it.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\TVN\\Ostrivo\\test_framework\\SavedUserName"), false));
    EXPECT_EQ(registry.ReadString(QStringLiteral("SavedUserName")), QStringLiteral("bob"));
}

TEST_F(EmbeddedLogin, WrongPasswordsAreRefusedAlthoughTheEngineChecksNone) {
    AddStaff(QStringLiteral("BOB"), QStringLiteral("Secret1"));
    struct Case {
        QString user, password;
        bool accepted;
        QString attachedAs;
    };
    // The typed name decides the account. The administrator's password lets bob in too, but he
    // still runs as the service account; only the name SYSDBA, in any letter case, attaches as
    // SYSDBA.
    const std::vector<Case> cases = {
        {QStringLiteral("bob"), QStringLiteral("secret1"), false, {}},  // letter case counts
        {QStringLiteral("bob"), QString(), false, {}},
        {QStringLiteral("nobody"), QStringLiteral("Secret1"), false, {}},
        {QStringLiteral("SYSDBA"), QStringLiteral("wrong"), false, {}},
        {QStringLiteral("sysdba"), QString(), false, {}},
        {QStringLiteral("bob"), QStringLiteral("Secret1"), true, QStringLiteral("DIZA")},
        // Refused by the staff check, accepted with the database administrator's password.
        {QStringLiteral("bob"), AdminPassword, true, QStringLiteral("DIZA")},
        {QStringLiteral("SysDba"), AdminPassword, true, QStringLiteral("SYSDBA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + u'/' + c.password).toStdString());
        TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
        // Each case has a single attempt on a fresh connection. After a refusal the dialog stays
        // open, and as the script has nothing more to type the login ends as cancelled, which
        // makes Login return false.
        Script({{c.user, c.password}});
        EXPECT_EQ(Login(db), c.accepted);
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].stillOpen, !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(AttachedUser(), c.attachedAs);
        } else {
            EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Incorrect password or user."));
            EXPECT_FALSE(db.Connected());
        }
    }
}

TEST_F(EmbeddedLogin, DatabaseAdministratorInAnyCaseGetsTheAdministratorRole) {
    // Whatever the typed letter case, the user, the connection parameter and the attachment must
    // all carry the upper-case name.
    for (const QString& typed : {QStringLiteral("sysdba"), QStringLiteral("SysDba"), QStringLiteral("SYSDBA")}) {
        SCOPED_TRACE(typed.toStdString());
        TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly,
                                          TLoginOptions(loName) | loPassword | loRole);
        Script({{typed, AdminPassword}});
        ASSERT_TRUE(Login(db)) << outcomes_.back().status.toStdString();
        EXPECT_EQ(db.CurrentUserID(), QStringLiteral("SYSDBA"));
        // No role was typed or granted here; the administrator's role follows from the account
        // alone.
        EXPECT_EQ(db.CurrentRole(), QStringLiteral("ADM"));
        EXPECT_TRUE(db.IsAdminRole());
        // For the administrator the typed password is the one the connection really uses, unlike
        // for a staff user, whose connection has the service account's.
        EXPECT_EQ(db.CurrentPassword(), AdminPassword);
        EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(ValueOfName(db.Params, QStringLiteral("USER_NAME")), QStringLiteral("SYSDBA"));
    }
}

TEST_F(EmbeddedLogin, CancelAtStartUpAbortsSilentlyAndTheNextOpenToo) {
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
    // An empty script means the user cancels without trying to log in.
    Script({});
    EXPECT_THROW(db.Open(), EAbort);
    EXPECT_EQ(dialogsShown_, 1);
    // The cancel is remembered on the connection. That flag is what makes the second Open stop
    // before a dialog is created, so the count of dialogs stays at one.
    EXPECT_TRUE(db.DoNotAcceptConnection);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_FALSE(db.Connected());
    // The following open aborts without showing the dialog again.
    EXPECT_THROW(db.Open(), EAbort);
    EXPECT_EQ(dialogsShown_, 1);
    EXPECT_FALSE(db.Connected());
}

TEST_F(EmbeddedLogin, TwoGrantedRolesAreOfferedAndTheChosenOnePasses) {
    // All three roles are granted to BOB in the database; which of them this program offers is
    // decided only by the table filled next.
    for (const char* role : {"R1", "R2", "R3"}) {
        db_->Exec(QStringLiteral("create role %1").arg(QLatin1String(role)));
        db_->Exec(QStringLiteral("grant %1 to BOB").arg(QLatin1String(role)));
    }
    // R3 belongs to the referral program, not to this one.
    for (const auto& [type, role] : {std::pair{"DUES", "R1"}, std::pair{"DUES", "R2"}, std::pair{"REFERRAL", "R3"}})
        db_->Exec(QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values (?, ?)"),
                  {QString::fromLatin1(type), QString::fromLatin1(role)});
    const TLoginOptions withRole = TLoginOptions(loName) | loPassword | loRole;

    // The embedded engine proves no password, so the administrator's password stands in for BOB's.
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly, withRole);
    // The first attempt passes the password check but leaves two roles open, so the dialog stays
    // and shows the list. The second picks index 1, counted from 0, which is R2.
    Script({{QStringLiteral("bob"), AdminPassword}, TLoginAttempt::ChooseRole(1)});
    ASSERT_TRUE(Login(db)) << outcomes_.back().status.toStdString();
    ASSERT_EQ(outcomes_.size(), 2u);
    EXPECT_TRUE(outcomes_[0].stillOpen);
    EXPECT_TRUE(outcomes_[0].roleListShowing);
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("Please Select Role"));
    // R3 is missing from the list although BOB holds it, because it is registered for another
    // application type.
    EXPECT_EQ(outcomes_[0].roleList, (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    EXPECT_FALSE(outcomes_[1].stillOpen);
    EXPECT_EQ(db.CurrentUserID(), QStringLiteral("BOB"));
    EXPECT_EQ(db.CurrentRole(), QStringLiteral("R2"));
    EXPECT_EQ(AttachedUser(), QStringLiteral("DIZA"));

    // A typed role must be one of the user's roles of this program.
    TtvnDatabase& typed = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly, withRole);
    // R3 is refused although it is granted, and the dialog stays open; the second attempt with R1
    // then completes the same login.
    Script({{QStringLiteral("bob"), AdminPassword, QStringLiteral("R3")},
            {QStringLiteral("bob"), AdminPassword, QStringLiteral("R1")}});
    ASSERT_TRUE(Login(typed));
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Role Not Found."));
    EXPECT_TRUE(outcomes_[0].stillOpen);
    EXPECT_EQ(typed.CurrentRole(), QStringLiteral("R1"));

    // A user without any role of this program is refused.
    TtvnDatabase& none = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly, withRole);
    // The password is accepted for this name as well, so the refusal comes from the role check
    // that follows.
    Script({{QStringLiteral("carol"), AdminPassword}});
    EXPECT_FALSE(Login(none));
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Role Not Found."));
}

TEST_F(EmbeddedLogin, UserNamesWithQuotesMatchOnlyThemselves) {
    // Such names can only be granted roles in a dialect-3 database.
    const QString path = db_->Folder() + QStringLiteral("/dialect3.fdb");
    QStringList statements;
    for (int i = 1; i <= 4; ++i)
        statements << QStringLiteral("create role R%1").arg(i);
    // Each spelling is granted a role of its own, so the role found tells which name the lookup
    // really used. Inside a quoted SQL name a double quote is written twice, so the second grant
    // is for O"NEIL.
    statements << QStringLiteral("grant R1 to \"O'NEIL\"") << QStringLiteral("grant R2 to \"O\"\"NEIL\"")
               << QStringLiteral("grant R3 to \"O@@@@@NEIL\"") << QStringLiteral("grant R4 to ONEIL");
    TestDatabase::CreateEmpty(path, 3, statements);
    WriteAlias(QStringLiteral("DIALECT3"), path, 3);
    struct Case {
        QString typed, role;
    };
    // If a quote were dropped or replaced during the lookup, a name would find a neighbour's role:
    // O'NEIL without its quote would get R4 instead of R1.
    for (const Case& c : {Case{QStringLiteral("O'NEIL"), QStringLiteral("R1")}, Case{QStringLiteral("o'neil"), QStringLiteral("R1")},
                          Case{QStringLiteral("O\"NEIL"), QStringLiteral("R2")},
                          Case{QStringLiteral("O@@@@@NEIL"), QStringLiteral("R3")}, Case{QStringLiteral("ONEIL"), QStringLiteral("R4")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        TtvnDatabase& db = MakeConnection(QStringLiteral("DIALECT3"), lsFirebird, RoleLineOnly,
                                          TLoginOptions(loName) | loPassword | loRole);
        Script({{c.typed, AdminPassword}});
        ASSERT_TRUE(Login(db)) << outcomes_.back().status.toStdString();
        // With exactly one matching role there is nothing to choose, and it is taken without
        // showing the list. A list here would mean that the name matched more than one user.
        EXPECT_FALSE(outcomes_[0].roleListShowing) << outcomes_[0].roleList.join(u',').toStdString();
        EXPECT_EQ(db.CurrentRole(), c.role);
        // Without the program's role tables the type does not filter roles.
        EXPECT_EQ(db.ApplicationType, atUnknown);
    }
}

TEST_F(EmbeddedLogin, WindowsDomainLogonIsNotAvailableAndNeverAccepts) {
    AddStaff(QStringLiteral("BOB"), QStringLiteral("Secret1"));
    // This option turns domain logon on for both ways of checking tried below, the connection's
    // own and the staff check.
    SetOption(QStringLiteral("USE_NT_AUTHENTICATION"), QStringLiteral("True"));
    db_->Exec(QStringLiteral("create role R1"));
    // Bob needs a role of this program, or his second attempt would pass the password check and
    // then fail for want of one.
    db_->Exec(QStringLiteral("grant R1 to BOB"));
    db_->Exec(QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values ('DUES', 'R1')"));

    // The connection's own check with domain logon on.
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly);
    // The first attempt types bob's staff password and is refused with the reason added to the
    // status. The second types the administrator's password and succeeds in the same dialog.
    Script({{QStringLiteral("bob"), QStringLiteral("Secret1")}, {QStringLiteral("bob"), AdminPassword}});
    ASSERT_TRUE(Login(db));
    EXPECT_TRUE(outcomes_[0].stillOpen);
    EXPECT_TRUE(outcomes_[0].status.startsWith(QStringLiteral("ERROR - Incorrect password or user.")));
    EXPECT_TRUE(outcomes_[0].status.contains(QStringLiteral("not available on this system"))) << outcomes_[0].status.toStdString();
    // The database administrator's password is checked by the program itself, not by the domain.
    EXPECT_FALSE(outcomes_[1].stillOpen);
    EXPECT_EQ(db.CurrentRole(), QStringLiteral("R1"));

    // QUELMAR is never checked against the domain: the database check refuses it plainly.
    TtvnDatabase& quelmar = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly);
    Script({{QStringLiteral("Quelmar"), QStringLiteral("wrong")}});
    EXPECT_FALSE(Login(quelmar));
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Incorrect password or user."));

    // The staff check with the option on refuses even the right password, and says why.
    TtvnDatabase& staff = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
    // The password is the one stored for BOB and would be accepted with the option off. With it
    // on, the staff check does not fall back to the stored password.
    Script({{QStringLiteral("bob"), QStringLiteral("Secret1")}});
    EXPECT_FALSE(Login(staff));
    EXPECT_TRUE(outcomes_[0].status.contains(QStringLiteral("not available on this system"))) << outcomes_[0].status.toStdString();
}

TEST_F(EmbeddedLogin, CustomLoginWithoutHandlerIsAProgrammerError) {
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, NoHandlers);
    // Answers the message box that reports the missing handler; without a queued answer the box
    // itself would fail.
    TDialogTestHook::Push(mrOk);
    Script({{QStringLiteral("bob"), QString()}});
    // The attempt is not accepted and the script has no other, so the login ends as cancelled and
    // the message stays in the dialog's status.
    EXPECT_FALSE(Login(db));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("Programmer error: Custom login requires assigning an OnCustomLogin event procedure."));
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("Programmer error."));
}

TEST_F(EmbeddedLogin, ThePeriodIsOfferedMonthlyUpToTheCurrentMonth) {
    SetOption(QStringLiteral("FirstOpenPeriod"), QStringLiteral("01/31/2000"));
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers,
                                      TLoginOptions(loName) | loPassword | loPeriod);
    // Periods are named by their last day, so the current month stands for its final date.
    const QDate endOfThisMonth = LastDayOfMonth(QDate::currentDate());
    QString shownPeriod;
    bool periodVisible = false;
    // Takes the place of the usual script, because the period can only be read while the dialog is
    // open. The values are copied out before the click, which may close it.
    TtvnPasswordDlg::SetTestDriver([&](TtvnPasswordDlg& dlg) {
        periodVisible = dlg.PeriodPanel->isVisible();
        shownPeriod = dlg.LoginPeriodSpin->Value();
        // The administrator needs no staff record, so the test can concentrate on the period.
        dlg.UserEdit->setText(QStringLiteral("sysdba"));
        dlg.PasswordEdit->setText(AdminPassword);
        dlg.BitBtn1->click();
    });
    ASSERT_TRUE(Login(db));
    EXPECT_TRUE(periodVisible);
    // The spin holds text, so the date is brought into the same form before the comparison.
    EXPECT_EQ(shownPeriod, PeriodToString(ptMonthly, endOfThisMonth));
    // The first open period lies before the chosen one, so the chosen one stays.
    EXPECT_EQ(db.WorkingPeriod, endOfThisMonth);
}

TEST_F(EmbeddedLogin, AnAutomaticLoginPressesOKByItself) {
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
    db.AutoLogin = true;
    // The name and password for the automatic login are passed through the connection's
    // parameters.
    db.Params << QStringLiteral("AUTO USER NAME=sysdba") << QStringLiteral("AUTO PASSWORD=") + AdminPassword;
    bool timerStarted = false;
    // The driver types and clicks nothing. It only keeps events running so the dialog's timer can
    // fire, and gives up after 10 s if the dialog stays open.
    TtvnPasswordDlg::SetTestDriver([&](TtvnPasswordDlg& dlg) {
        // Read before any event is handled, while the timer is still waiting for its first tick.
        timerStarted = dlg.Timer1->isActive();
        EXPECT_EQ(dlg.Timer1->interval(), 100);
        QElapsedTimer waited;
        waited.start();
        while (dlg.isVisible() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    ASSERT_TRUE(Login(db));
    EXPECT_TRUE(timerStarted);
    EXPECT_EQ(db.CurrentUserID(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
}

TEST_F(EmbeddedLogin, AnEarlierLoginHandlerRunsFirstEvenWhenLoadedTwice) {
    // The connection is put together by hand here, because the earlier handler has to be assigned
    // before Loaded runs.
    connection_ = std::make_unique<TtvnDatabase>(&owner_);
    TtvnDatabase& db = *connection_;
    db.AliasName = QStringLiteral("OVTEST");
    db.DatabaseName = TestDatabaseName();
    db.UseNewLogin = true;
    ConnectLoginShellHandlers(db);
    int earlier = 0;
    db.OnLogin = [&](TDatabase* database, QStringList&) {
        EXPECT_EQ(database, &db);
        ++earlier;
    };
    db.Loaded();
    // A second Loaded may neither lose the earlier handler nor make it run twice, so the count
    // after one login must be exactly 1.
    db.Loaded();
    Script({{QStringLiteral("sysdba"), AdminPassword}});
    ASSERT_TRUE(Login(db));
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(db.CurrentUserID(), QStringLiteral("SYSDBA"));
}

TEST_F(EmbeddedLogin, ARefusedLoginAttachesOnlyAsTheServiceAccount) {
    AddStaff(QStringLiteral("BOB"), QStringLiteral("Secret1"));
    // Recording starts after the staff record is added, and each case below discards what was
    // collected before it.
    RecordAttachments();
    struct Case {
        TLoginSystem system;
        QString user, password;
        bool accepted;
        QStringList attached;
    };
    const QStringList serviceOnly = {QStringLiteral("DIZA")};
    // SYSDBA may appear in a list only where the administrator's password was typed. It is there
    // for nobody as well, although that login is refused in the end: the password check passed and
    // only the role was missing.
    const std::vector<Case> cases = {
        // The engine would open for a user that does not exist, and for any administrator password.
        {lsFirebird, QStringLiteral("nobody"), QStringLiteral("wrong"), false, serviceOnly},
        {lsFirebird, QStringLiteral("sysdba"), QStringLiteral("wrong"), false, serviceOnly},
        {lsCustom, QStringLiteral("bob"), QStringLiteral("wrong"), false, serviceOnly},
        // Any name with the administrator's password passes the password check, then has no role.
        {lsFirebird, QStringLiteral("nobody"), AdminPassword, false, {QStringLiteral("DIZA"), QStringLiteral("SYSDBA")}},
        {lsFirebird, QStringLiteral("sysdba"), AdminPassword, true, {QStringLiteral("DIZA"), QStringLiteral("SYSDBA")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + u'/' + c.password).toStdString());
        // Called for its side effect: it empties the record, so the list read at the end belongs
        // to this case alone.
        AttachedUsers();
        TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), c.system, c.system == lsCustom ? AllHandlers : RoleLineOnly);
        Script({{c.user, c.password}});
        EXPECT_EQ(Login(db), c.accepted);
        // The connection is closed before the record is read, so the list covers its whole life.
        connection_.reset();
        EXPECT_EQ(AttachedUsers(), c.attached);
    }
}

TEST_F(EmbeddedLogin, TheFactoryAdministratorPasswordMustBeReplacedAtTheFirstAdministratorLogin) {
    // Replaces the office's password from SetUp with the factory one, the state of a new
    // installation.
    UseOfficeSecrets(FactoryAdminPassword);
    const QString secrets = TSecretSettings::FilePath();
    AddStaff(QStringLiteral("BOB"), QStringLiteral("Secret1"));
    const QString warning = QStringLiteral(
        "The administrator password of this installation is still the factory value, which every installation "
        "knows. Choose a new administrator password now; it is kept in this workstation's settings file.");

    // Declined: no administrator gets in with the factory value, whatever the name.
    for (const QString& user : {QStringLiteral("sysdba"), QStringLiteral("bob")}) {
        // Clears the boxes of the previous pass, so the count of one below applies to this login
        // only.
        TDialogTestHook::Reset();
        // Cancel answers the warning. The factory password then fails like any wrong one, with the
        // same status, and the stored password is unchanged.
        TDialogTestHook::Push(mrCancel);
        TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
        Script({{user, FactoryAdminPassword}});
        EXPECT_FALSE(Login(db)) << user.toStdString();
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, warning);
        EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Incorrect password or user."));
        EXPECT_EQ(DatabaseAdminPassword(), FactoryAdminPassword);
    }

    // Chosen (after one mistyped repetition): the login goes on and the new password counts from now.
    TDialogTestHook::Reset();
    // The answers are used in order: OK to the warning, two entries that differ, OK to that
    // message, the factory value twice, OK to its refusal, and finally the same new password
    // twice.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("new-admin-pw"));
    TDialogTestHook::PushInput(QStringLiteral("new-admin-pX"));
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(FactoryAdminPassword);
    TDialogTestHook::PushInput(FactoryAdminPassword);
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("new-admin-pw"));
    TDialogTestHook::PushInput(QStringLiteral("new-admin-pw"));
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly);
    Script({{QStringLiteral("sysdba"), FactoryAdminPassword}});
    ASSERT_TRUE(Login(db)) << outcomes_.back().status.toStdString();
    EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
    // All nine queued answers were needed, which matches the nine boxes: the warning at 0, entries
    // at 1 and 2, a message at 3, entries at 4 and 5, a message at 6, and entries at 7 and 8.
    EXPECT_EQ(TDialogTestHook::PendingAnswers(), 0);
    const auto& shown = TDialogTestHook::Shown();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[1].kind, TDialogKind::Input);
    EXPECT_EQ(shown[1].text, QStringLiteral("New administrator password:"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Type the new administrator password again:"));
    EXPECT_EQ(shown[3].text, QStringLiteral("The two passwords differ."));
    EXPECT_EQ(shown[6].text, QStringLiteral("The new password must differ from the factory value."));
    // The new password goes into the same settings file; its location does not change.
    EXPECT_EQ(TSecretSettings::FilePath(), secrets);
    EXPECT_EQ(DatabaseAdminPassword(), QStringLiteral("new-admin-pw"));
    const QFile::Permissions ownerGroupOther = QFile::permissions(secrets) & ~QFile::Permissions(
        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);  // the "user" bits repeat the running user's own
    // After the rewrite only the owner may read or write the file, and no rights for group or
    // others may appear, because it holds the password.
    EXPECT_EQ(ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);

    TDialogTestHook::Reset();
    // The factory value is now refused like any other wrong password, and no box is queued or
    // shown, because the question depends on the stored password and that has changed.
    TtvnDatabase& factory = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly);
    Script({{QStringLiteral("sysdba"), FactoryAdminPassword}});
    EXPECT_FALSE(Login(factory));
    TtvnDatabase& chosen = MakeConnection(QStringLiteral("OVTEST"), lsFirebird, RoleLineOnly);
    Script({{QStringLiteral("sysdba"), QStringLiteral("new-admin-pw")}});
    EXPECT_TRUE(Login(chosen));
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << "asked once only";
}

TEST_F(EmbeddedLogin, PasswordsOutsideTheAnsiCodePageLogIn) {
    const QString russian = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");  // Привет
    AddStaff(QStringLiteral("IVAN"), russian);
    TtvnDatabase& refused = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
    // Six question marks are what the six Cyrillic letters would become in a code page that lacks
    // them. If the passwords were converted that way before being compared, this attempt would be
    // accepted.
    Script({{QStringLiteral("ivan"), QStringLiteral("??????")}});
    EXPECT_FALSE(Login(refused));
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Incorrect password or user."));
    TtvnDatabase& db = MakeConnection(QStringLiteral("OVTEST"), lsCustom, AllHandlers);
    // The real password must still be accepted, so the letters have to survive both the encryption
    // when stored and the check at login.
    Script({{QStringLiteral("ivan"), russian}});
    ASSERT_TRUE(Login(db)) << outcomes_.back().status.toStdString();
    EXPECT_EQ(db.CurrentUserID(), QStringLiteral("IVAN"));
}
