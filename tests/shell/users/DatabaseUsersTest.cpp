// Database users and the administrator switch. On the embedded engine there are no users to manage;
// against a Firebird server of the test's own, which checks passwords, users are created and logged
// in, passwords changed and refused, the switch to SYSDBA goes and comes back, and a failed switch
// leaves the program under the login it had.
#include "shell/administration/AdminFixture.h"
#include "db/login/ServiceAccount.h"
#include "shell/users/DatabaseUsers.h"
#include "shell/users/SysdbaPassword.h"
#include "shell/users/UserPasswordDialog.h"
#include "support/ModalDialogDriver.h"

#include <QLineEdit>

namespace {


const QString kIllegalName = QStringLiteral(
    "Illegal user name. User names cannot be larger than 31 characters and cannot contain spaces or special characters.");

using EmbeddedUsers = AdminFixture;
using ServerUsers = ServerAdminFixture;

}  // namespace

TEST_F(EmbeddedUsers, TheUserCommandsSayTheyNeedAServer) {
    Connect();
    TDatabaseUsers users(context_);
    EXPECT_EQ(ErrorOf([&] { users.AddUser(QStringLiteral("NEWBIE"), QStringLiteral("pw")); }), UserManagementNeedsServerMessage());
    EXPECT_EQ(ErrorOf([&] { users.ChangeOwnPassword(QStringLiteral("a"), QStringLiteral("b")); }), UserManagementNeedsServerMessage());
    EXPECT_EQ(ErrorOf([&] { users.ChangePasswordForUser(QStringLiteral("BOB"), QStringLiteral("b")); }),
              UserManagementNeedsServerMessage());
    // A bad name is refused first, whatever the engine.
    EXPECT_EQ(ErrorOf([&] { users.AddUser(QStringLiteral("O'Neil"), QStringLiteral("pw")); }), kIllegalName);
    EXPECT_TRUE(Db().Connected());
}

TEST_F(EmbeddedUsers, TheSwitchAcceptsOnlyTheConfiguredAdministratorPasswordAndComesBack) {
    Connect(ServiceUserName(), ServiceUserPassword(), QStringLiteral("OVTEST"), QStringLiteral("ANN"));
    context_.options[QStringLiteral("LocalNumber")] = QStringLiteral("0042");
    TDatabaseUsers users(context_);
    ASSERT_TRUE(users.SwitchToSYSDBA());
    EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(Db().CurrentPassword(), DatabaseAdminPassword());
    // The first candidate (derived from the local number) did not pass; the one that did is remembered.
    QString remembered;
    ReadProtectedIniValue(UtilitiesIniFolder(), UtilitiesIniFileName(), remembered);
    EXPECT_EQ(remembered, DatabaseAdminPassword());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    users.SwitchLoginBack(QStringLiteral("ANN"), QString(), ServiceUserName(), ServiceUserPassword());
    EXPECT_EQ(AttachedUser(), ServiceUserName());
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("ANN"));
    EXPECT_EQ(context_.optionReloads, 1);
}

TEST_F(EmbeddedUsers, RefreshingPermissionsGrantsEveryRoleTheNewObjects) {
    db_->Exec(QStringLiteral("create role CLERK"));
    db_->Exec(QStringLiteral("create table LATE_TABLE (ID integer)"));
    Connect();
    TDatabaseUsers users(context_);
    TDialogTestHook::Push(mrCancel);
    users.RefreshDatabasePermissions();
    auto grants = [this] {
        return db_->Scalar(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'CLERK' and "
                                          "RDB$RELATION_NAME = 'LATE_TABLE'")).toInt();
    };
    EXPECT_EQ(grants(), 0);
    EXPECT_EQ(context_.screensClosed, 0);

    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    users.RefreshDatabasePermissions();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Permissions were refreshed."));
    EXPECT_EQ(context_.screensClosed, 1);
    EXPECT_EQ(grants(), 5);   // select, insert, update, delete, references
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'CLERK' and "
                                         "RDB$RELATION_NAME = 'GET_REUSE' and RDB$PRIVILEGE = 'X'")).toInt(), 1);
    // The server's own roles get nothing.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'RDB$ADMIN' and "
                                         "RDB$RELATION_NAME = 'LATE_TABLE'")).toInt(), 0);
    EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
}

TEST_F(EmbeddedUsers, TheAddUserDialogRefusesBlanksAndKeepsItselfOpen) {
    Connect();
    TDatabaseUsers users(context_);
    modal_dialogs::WhenModal<TUserPasswordDialog>([](TUserPasswordDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add New User"));
        QList<QLineEdit*> entries = dialog->findChildren<QLineEdit*>();
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[1]->echoMode(), QLineEdit::Password);
        TDialogTestHook::Push(mrOk);
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        entries[0]->setText(QStringLiteral("newbie"));
        TDialogTestHook::Push(mrOk);
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        entries[1]->setText(QStringLiteral("secret"));
        dialog->accept();
    });
    try {
        users.AddUser1Click();
        FAIL() << "the embedded engine created a user";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), UserManagementNeedsServerMessage());
    }
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Username cannot be blank"));
    EXPECT_EQ(TDialogTestHook::Shown()[1].text, QStringLiteral("Password cannot be blank"));
}

TEST_F(EmbeddedUsers, TheSSNConversionIsAskedForOnlyWhenRequiredAndACancelEndsTheProgram) {
    Connect();
    TDatabaseUsers users(context_);
    users.CheckSSNDataConversion(false);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    context_.options[QStringLiteral("EncryptedSSN")] = QStringLiteral("True");
    context_.options[QStringLiteral("SSNDataConversionRequired")] = QStringLiteral("True");
    EXPECT_TRUE(users.SSNDataConversionRequired());
    TDialogTestHook::Push(mrCancel);
    users.CheckSSNDataConversion(false);
    EXPECT_EQ(context_.programEnded, 1);
    EXPECT_EQ(context_.OptionValue(QStringLiteral("SSNDataConversionRequired")), QStringLiteral("True"));
    // The menu command knows when it has nothing to do.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    users.ConvertEncryptedSSNClick();
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("SSNs have already been encrypted. Exiting process.  Please "
                                                               "contact TVR support for more info."));
}

TEST_F(ServerUsers, AnAddedUserLogsInAndATakenNameIsReported) {
    CreateServiceAccount(ServiceUserPassword());
    ConnectAsService(QStringLiteral("ANN"));
    TDatabaseUsers users(context_);
    const QString password = QStringLiteral("it's \"quoted\" : too");
    EXPECT_EQ(users.AddUser(QStringLiteral("newbie"), password), QStringLiteral("New user created."));
    EXPECT_TRUE(CanLogIn(QStringLiteral("NEWBIE"), password));
    EXPECT_FALSE(CanLogIn(QStringLiteral("NEWBIE"), QStringLiteral("it's")));
    EXPECT_EQ(AttachedUser(), ServiceUserName());
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("ANN"));

    EXPECT_EQ(ErrorOf([&] { users.AddUser(QStringLiteral("NEWBIE"), QStringLiteral("other")); }),
              QStringLiteral("Cannot create user: user account already exists."));
    EXPECT_EQ(AttachedUser(), ServiceUserName());

    // Names that would change the statement never reach it: the connection is not even reopened.
    const qint64 attachment = AttachmentId();
    for (const QString& name : {QStringLiteral("bob'x"), QStringLiteral("bob x"), QString(), QStringLiteral("x;drop"),
                                QStringLiteral("a\"b"), QString(32, u'a')})
        EXPECT_EQ(ErrorOf([&] { users.AddUser(name, QStringLiteral("pw")); }), kIllegalName) << name.toStdString();
    EXPECT_EQ(ErrorOf([&] { users.AddUser(QStringLiteral("CTRL"), QStringLiteral("a\nb")); }),
              QStringLiteral("Passwords cannot contain control characters."));
    EXPECT_EQ(AttachmentId(), attachment);
}

TEST_F(ServerUsers, ChangingTheOwnPasswordNeedsTheOldOneAndRefusesItAfterwards) {
    CreateServiceAccount(ServiceUserPassword());
    AsAdministrator({QStringLiteral("create user BOB password 'bob-pw-1' using plugin Srp")});
    ConnectAsService(QStringLiteral("BOB"));
    TDatabaseUsers users(context_);
    EXPECT_EQ(ErrorOf([&] { users.ChangeOwnPassword(QStringLiteral("wrong"), QStringLiteral("bob-pw-2")); }),
              QStringLiteral("Error changing password.  Please contact support"));
    EXPECT_EQ(AttachedUser(), ServiceUserName());
    EXPECT_EQ(users.ChangeOwnPassword(QStringLiteral("bob-pw-1"), QStringLiteral("bob-pw-2")),
              QStringLiteral("Password change successful."));
    EXPECT_TRUE(CanLogIn(QStringLiteral("BOB"), QStringLiteral("bob-pw-2")));
    EXPECT_FALSE(CanLogIn(QStringLiteral("BOB"), QStringLiteral("bob-pw-1")));
    EXPECT_EQ(AttachedUser(), ServiceUserName());
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("BOB"));
}

TEST_F(ServerUsers, AnAdministratorChangesAnotherUsersPassword) {
    CreateServiceAccount(ServiceUserPassword());
    AsAdministrator({QStringLiteral("create user BOB password 'bob-pw-1' using plugin Srp"), QStringLiteral("create role CLERK"),
                     QStringLiteral("grant CLERK to BOB")});
    ConnectAsAdministrator();
    // This office gave the service account the user-administration password.
    AsAdministrator({QStringLiteral("alter user DIZA password '%1'").arg(TSecretSettings::Value(QStringLiteral("UserAdminPassword")))});
    TDatabaseUsers users(context_);
    EXPECT_EQ(users.DatabaseUserNames(), QStringList{QStringLiteral("BOB")});
    EXPECT_EQ(users.ChangePasswordForUser(QStringLiteral("bob"), QStringLiteral("bob-pw-3")),
              QStringLiteral("Password change successful."));
    EXPECT_TRUE(CanLogIn(QStringLiteral("BOB"), QStringLiteral("bob-pw-3")));
    EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
}

TEST_F(ServerUsers, TheSwitchToSysdbaGoesAndComesBackAndAFailedOneLeavesTheLoginAsItWas) {
    CreateServiceAccount(ServiceUserPassword());
    db_->CloseAttachment();
    ConnectAsService(QStringLiteral("ANN"));
    context_.options[QStringLiteral("LocalNumber")] = QStringLiteral("0042");
    TDatabaseUsers users(context_);

    // Neither the derived nor the built-in password is this server's: the third attempt asks.
    TDialogTestHook::PushInput(server_->SysdbaPassword());
    ASSERT_TRUE(users.SwitchToSYSDBA());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("This action requires a System Administrator Password"));
    EXPECT_EQ(AttachedUser(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("SYSDBA"));
    users.SwitchLoginBack(QStringLiteral("ANN"), QString(), ServiceUserName(), ServiceUserPassword());
    EXPECT_EQ(AttachedUser(), ServiceUserName());
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("ANN"));

    // The password that worked is remembered: the permission refresh switches without asking and
    // comes back.
    AsAdministrator({QStringLiteral("create role CLERK")});
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    users.RefreshDatabasePermissions();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Permissions were refreshed."));
    EXPECT_EQ(AttachedUser(), ServiceUserName());
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("ANN"));

    // Nothing remembered and the prompt cancelled: the switch fails and the service login is back.
    WriteProtectedIniValue(QString(), UtilitiesIniFolder(), UtilitiesIniFileName());
    TDialogTestHook::Reset();
    TDialogTestHook::PushInputCancel();
    EXPECT_FALSE(users.SwitchToSYSDBA());
    EXPECT_TRUE(Db().Connected());
    EXPECT_EQ(AttachedUser(), ServiceUserName());
    EXPECT_EQ(Db().CurrentUserID(), QStringLiteral("ANN"));
}
