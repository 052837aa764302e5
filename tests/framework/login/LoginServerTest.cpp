// The login against a Firebird server of the test's own, which checks passwords: wrong ones are
// refused by the server itself, real users get their granted roles, everyone but the administrator
// connects as the service account, and a server without the service account is reported.
#include "framework/login/LoginFixture.h"

#include "db/crypto/HashUtils.h"
#include "db/login/ServiceAccount.h"
#include "platform/StringListValues.h"
#include "support/PrivateFirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QFile>

namespace {

// Each test gets its own server and its own copy of the template database, so the users, roles and
// rows one test creates never reach another. The alias SERVED leads to that copy.
class ServerLogin : public LoginFixture {
protected:
    void SetUp() override {
        // The base runs first because it sets dataFile_, the INI that WriteAlias writes to below.
        LoginFixture::SetUp();
        // A failed assertion here returns from SetUp and skips the test body, but TearDown still
        // runs, with server_ null; resetting it then does nothing.
        ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
        server_ = std::make_unique<PrivateFirebirdServer>();
        const QString path = server_->DataFolder() + QStringLiteral("/served.fdb");
        QFile::copy(TestDatabase::TemplatePath(false), path);
        // QFile::copy carries over the template's permissions, so read and write access for owner
        // and group is set explicitly.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        connectionString_ = server_->ConnectionString(path);
        WriteAlias(QStringLiteral("SERVED"), connectionString_);
    }
    void TearDown() override {
        // The base drops connection_ here, while the server is still running; stopping the server
        // first would cut off an attached connection.
        LoginFixture::TearDown();
        server_.reset();
    }

    // Runs statements as SYSDBA on the served database, each committed.
    void AsAdministrator(const QStringList& statements, const std::vector<std::vector<QVariant>>& params = {}) {
        // The parameter lists go by position: the first list fills the placeholders of the first
        // statement. Statements without placeholders need none.
        TestDatabase::ExecAs(connectionString_, PrivateFirebirdServer::SysdbaUser(), server_->SysdbaPassword(),
                             statements, params);
    }
    void CreateServiceAccount() {
        // Srp passwords are case-sensitive, so the lower-casing decides which spelling the server
        // accepts for this account.
        AsAdministrator({QStringLiteral("create user DIZA password '%1' using plugin Srp").arg(ServiceUserPassword().toLower())});
    }
    // A refused attempt leaves the dialog open, the script then presses Cancel, and Open raises
    // EAbort, which becomes false here. Other exceptions pass through and fail the test, so a
    // configuration error can't be mistaken for a refusal.
    bool Login(TtvnDatabase& db) {
        try {
            db.Open();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }

    std::unique_ptr<PrivateFirebirdServer> server_;
    QString connectionString_;
    TDialogTestScope dialogs_;
};

}  // namespace

TEST_F(ServerLogin, TheServerRefusesWrongPasswordsAndAcceptsTheRightOnes) {
    CreateServiceAccount();
    // The DUES row matches the atDues application type that MakeConnection sets. With a single
    // granted role the login completes in one attempt, without a choice from the list.
    AsAdministrator({QStringLiteral("create user BOB password 'bob-pw' using plugin Srp"), QStringLiteral("create role R1"),
                     QStringLiteral("grant R1 to BOB"),
                     QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values ('DUES', 'R1')")});
    // attachedAs is the database user behind the connection and role the expected CurrentRole.
    // Both are read only for accepted cases, so refused ones leave them empty.
    struct Case {
        QString user, password;
        bool accepted;
        QString attachedAs, role;
    };
    // The refused rows cover wrong, empty and wrongly cased passwords and an unknown user. For
    // example, bob with BOB-PW fails while bob with bob-pw attaches as DIZA under R1.
    const std::vector<Case> cases = {
        {QStringLiteral("SYSDBA"), QStringLiteral("pondglass"), false, {}, {}},  // the factory value is not this server's
        {QStringLiteral("sysdba"), QString(), false, {}, {}},
        {QStringLiteral("bob"), QStringLiteral("BOB-PW"), false, {}, {}},
        {QStringLiteral("bob"), QString(), false, {}, {}},
        {QStringLiteral("nobody"), QStringLiteral("bob-pw"), false, {}, {}},
        {QStringLiteral("sysdba"), server_->SysdbaPassword(), true, QStringLiteral("SYSDBA"), QStringLiteral("ADM")},
        {QStringLiteral("bob"), QStringLiteral("bob-pw"), true, QStringLiteral("DIZA"), QStringLiteral("R1")},
        // Any name with the administrator's password passes the password check.
        {QStringLiteral("bob"), server_->SysdbaPassword(), true, QStringLiteral("DIZA"), QStringLiteral("R1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + u'/' + c.password).toStdString());
        // MakeConnection destroys the previous connection, so each case starts afresh and the
        // reference is valid only until the next call.
        TtvnDatabase& db = MakeConnection(QStringLiteral("SERVED"), lsFirebird, RoleLineOnly,
                                          TLoginOptions(loName) | loPassword | loRole);
        Script({{c.user, c.password}});
        // If no dialog was shown, outcomes_ is empty, so the failure message checks that before
        // indexing.
        EXPECT_EQ(Login(db), c.accepted) << (outcomes_.empty() ? std::string() : outcomes_[0].status.toStdString());
        // This has to be fatal, because the refused branch below reads outcomes_[0].
        ASSERT_EQ(outcomes_.size(), 1u);
        if (c.accepted) {
            EXPECT_EQ(AttachedUser(), c.attachedAs);
            EXPECT_EQ(db.CurrentRole(), c.role);
        } else {
            EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Incorrect password or user."));
            EXPECT_FALSE(db.Connected());
        }
    }
}

TEST_F(ServerLogin, AUserWithTwoRolesChoosesOneAndConnectsAsTheServiceAccount) {
    CreateServiceAccount();
    AsAdministrator({QStringLiteral("create user BOB password 'bob-pw' using plugin Srp"), QStringLiteral("create role R1"),
                     QStringLiteral("create role R2"), QStringLiteral("grant R1 to BOB"), QStringLiteral("grant R2 to BOB"),
                     QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values ('DUES', 'R1')"),
                     QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values ('DUES', 'R2')")});
    TtvnDatabase& db = MakeConnection(QStringLiteral("SERVED"), lsFirebird, RoleLineOnly, TLoginOptions(loName) | loPassword | loRole);
    // The list index is zero-based: 0 is R1 and 1 is R2. If the list were hidden, the second
    // attempt would type blank fields instead of choosing.
    Script({{QStringLiteral("bob"), QStringLiteral("bob-pw")}, TLoginAttempt::ChooseRole(1)});
    ASSERT_TRUE(Login(db)) << outcomes_.back().status.toStdString();
    // The outcome is recorded after OK is pressed, so the first one already holds the list that
    // the second attempt chooses from.
    EXPECT_EQ(outcomes_[0].roleList, (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("Please Select Role"));
    EXPECT_EQ(db.CurrentRole(), QStringLiteral("R2"));
    // The typed "bob" is reported as BOB, while the database attachment belongs to the service
    // account.
    EXPECT_EQ(db.CurrentUserID(), QStringLiteral("BOB"));
    EXPECT_EQ(AttachedUser(), QStringLiteral("DIZA"));
}

TEST_F(ServerLogin, StaffLoginRunsUnderTheServiceAccountsAdministratorRole) {
    CreateServiceAccount();
    const QString russian = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");  // Привет
    AsAdministrator({QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, LOGIN_PASSWORD) values ('ANN', 'ANN', ?)"),
                     QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, LOGIN_PASSWORD) values ('IVAN', 'IVAN', ?)")},
                    {{EncryptWithAppKey(QStringLiteral("Ann-pw"))}, {EncryptWithAppKey(russian)}});
    // A wrong staff password: the retry as administrator is refused by the server too. "??????" is
    // no spelling of "Привет".
    for (const auto& [user, password] : {std::pair{QStringLiteral("ann"), QStringLiteral("wrong")},
                                         std::pair{QStringLiteral("ivan"), QStringLiteral("??????")}}) {
        // AllHandlers keeps OnCustomLogin, which the other shell choices clear.
        TtvnDatabase& refused = MakeConnection(QStringLiteral("SERVED"), lsCustom, AllHandlers);
        Script({{user, password}});
        EXPECT_FALSE(Login(refused)) << user.toStdString();
        EXPECT_EQ(outcomes_[0].status, QStringLiteral("ERROR - Incorrect password or user."));
    }
    TtvnDatabase& ivan = MakeConnection(QStringLiteral("SERVED"), lsCustom, AllHandlers);
    Script({{QStringLiteral("ivan"), russian}});
    ASSERT_TRUE(Login(ivan)) << outcomes_.back().status.toStdString();
    EXPECT_EQ(ivan.CurrentUserID(), QStringLiteral("IVAN"));

    // This call destroys the connection that ivan refers to, so ivan must not be used from here
    // on.
    TtvnDatabase& db = MakeConnection(QStringLiteral("SERVED"), lsCustom, AllHandlers);
    Script({{QStringLiteral("ann"), QStringLiteral("Ann-pw")}});
    ASSERT_TRUE(Login(db)) << outcomes_.back().status.toStdString();
    // No database user ANN exists on this server; she is only a row in STAFF.
    EXPECT_EQ(AttachedUser(), QStringLiteral("DIZA"));
    TLiteQuery staff;
    staff.SetDatabaseName(TestDatabaseName());
    staff.SetSQLText(QStringLiteral("select current_role, count(*) from STAFF"));
    staff.Open();
    EXPECT_EQ(staff.Fields()[0]->AsString().trimmed(), QStringLiteral("RDB$ADMIN"));
    // The two rows are ANN and IVAN inserted above, so the count holds only while the template
    // brings no STAFF rows of its own.
    EXPECT_EQ(staff.Fields()[1]->AsInteger(), 2);
}

TEST_F(ServerLogin, AServerWithoutTheServiceAccountIsReported) {
    // Before any login: the connection checks that the service account can connect.
    {
        // The administrator's credentials are valid, so the failure comes from the service account
        // check and not from a refused password. The block destroys this connection before the
        // next one takes the same DatabaseName.
        TtvnDatabase db(&owner_);
        db.AliasName = QStringLiteral("SERVED");
        db.DatabaseName = TestDatabaseName();
        SetValueOfName(db.Params, QStringLiteral("User_Name"), PrivateFirebirdServer::SysdbaUser());
        SetValueOfName(db.Params, QStringLiteral("Password"), server_->SysdbaPassword());
        try {
            db.Open();
            FAIL() << "opened without the service account";
        } catch (const EDatabaseError& e) {
            // Only the start and end of the message are compared; the text between them may vary.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Configuration Error. You have connected to the database")))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Alien user issue")));
        }
        EXPECT_FALSE(db.Connected());
    }
    // The login's own check under the service account ends the login.
    TtvnDatabase& db = MakeConnection(QStringLiteral("SERVED"), lsCustom, AllHandlers);
    Script({{QStringLiteral("ann"), QStringLiteral("x")}});
    // Login() isn't used because it catches only EAbort, and here the error's message has to be
    // checked.
    try {
        db.Open();
        FAIL() << "the login went on without the service account";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ostrivo security is misconfigured, please call Tessaline."));
    }
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].status, QStringLiteral("Security configuration problem"));
    // The dialog closed on OK, so the script had no need to press Cancel and the error arrives as
    // EDatabaseError instead of EAbort.
    EXPECT_FALSE(outcomes_[0].stillOpen);
    EXPECT_FALSE(db.Connected());
}
