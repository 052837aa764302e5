// The security form's rules on a real database: the flag bits of a rights row, roles registered per
// application type, names refused before any statement, and the confirmation texts.
#include "shell/administration/AdminFixture.h"
#include "shell/security/RightFlags.h"
#include "shell/security/RoleAdministration.h"

namespace {


// The refusal is compared word for word in several tests, so a change to its wording in the role
// administration has to be repeated here.
const QString kIllegalRole = QStringLiteral(
    "Illegal role name. Roles cannot be larger than 31 characters and cannot contain spaces or special characters.");

}  // namespace

TEST(RightFlagBits, ABoxChangeRebuildsFlagsFromTheFifteenBoxes) {
    struct Case {
        int flags;
        QString box;
        bool ticked;
        int expected;
    };
    // Each case gives the stored flags, the box changed, its new state and the result. A rebuild
    // keeps the bits that belong to a box and drops the others: 1024 | 2 with Hidden ticked keeps
    // 2, adds 1 and loses 1024, giving 3. Unticking NoInsert in 8 | 16 | 32 takes away 16 and
    // leaves 40.
    const std::vector<Case> cases = {
        {1024, QStringLiteral("TabHidden"), true, 1 << 29},          // the menu's auto start is dropped
        {1024 | 2, QStringLiteral("Hidden"), true, 3},
        {8 | 16 | 32, QStringLiteral("NoInsert"), false, 8 | 32},
        {0, QStringLiteral("ClosedPeriodBatch"), true, 1 << 22},
        {(1 << 6) | (1 << 9) | (1 << 31), QStringLiteral("Disabled"), true, 128},   // unknown bits go
        {(1 << 27) | (1 << 28), QStringLiteral("MultiplePeriods"), false, 1 << 28},
        {1 << 30, QStringLiteral("SearchControls"), true, (1 << 30) | 256},
    };
    for (const Case& c : cases) {
        const TRightFlagBox* box = RightFlagBoxNamed(c.box);
        // The box is dereferenced on the next line, so an unknown name has to end the test here.
        ASSERT_NE(box, nullptr) << c.box.toStdString();
        EXPECT_EQ(RebuiltRightFlags(c.flags, box->bit, c.ticked), c.expected) << c.box.toStdString() << ' ' << c.flags;
    }
    // The number of boxes decides which stored bits survive a change, so adding or removing one
    // alters the meaning of existing rows and must be a deliberate step.
    EXPECT_EQ(RightFlagBoxes().size(), 15);
    // 8 + 16 + 32, the same starting value the form test finds in a newly added Forms row.
    EXPECT_EQ(RightsPageNamed(QStringLiteral("Forms")).newRowFlags, 56);
}

// Either name can make a row special. TMemberForm is special with $FORM but not with SSNEdit, so
// its object name alone does not decide it, while Members1 is special under TMainForm although it
// has no dollar sign.
TEST(RightFlagBits, TheObjectsPageHidesTheSpecialRows) {
    EXPECT_TRUE(IsSpecialRightsRow(QStringLiteral("TMemberForm"), QStringLiteral("$FORM")));
    EXPECT_TRUE(IsSpecialRightsRow(QStringLiteral("TMainForm"), QStringLiteral("Members1")));
    EXPECT_TRUE(IsSpecialRightsRow(QStringLiteral("OPTION"), QStringLiteral("$SHUTDOWN")));
    EXPECT_TRUE(IsSpecialRightsRow(QStringLiteral("TAttendance"), QStringLiteral("$ATTENDN")));
    EXPECT_FALSE(IsSpecialRightsRow(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")));
}

TEST(RoleQuestions, TheUserCountIsNamedFromTwoUsersOn) {
    // The tail begins with two spaces because it directly follows a sentence in both forms of the
    // question.
    const QString tail = QStringLiteral("  Please note, a different button on this panel (\"Delete user from role\") should be "
                                        "used for removing a single user.  Continue?");
    EXPECT_EQ(TRoleAdministration::DeleteRoleQuestion(QStringLiteral("CLERK"), 1),
              QStringLiteral("Warning: You are about to permanently delete an entire Role \"CLERK\".") + tail);
    // No users and one user give the same short text; with 3 the count and the login warning are
    // inserted before the tail.
    EXPECT_EQ(TRoleAdministration::DeleteRoleQuestion(QStringLiteral("CLERK"), 0),
              QStringLiteral("Warning: You are about to permanently delete an entire Role \"CLERK\".") + tail);
    EXPECT_EQ(TRoleAdministration::DeleteRoleQuestion(QStringLiteral("CLERK"), 3),
              QStringLiteral("Warning: You are about to permanently delete an entire Role \"CLERK\" and 3 associated users.  "
                             "If these users are not assigned to any other roles, they will no longer be able to log into "
                             "the program.") + tail);
}

// Starts without roles of its own: each test connects and builds an administration object for the
// type it needs. Results are counted through db_, not through the class under test.
class RoleRegistration : public AdminFixture {
protected:
    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }
    // Looks in the server's own role table, so it tells whether the role exists, whatever
    // TVN_APP_ROLE says. The comparison is with the upper-case name, as the server stores an
    // unquoted one.
    bool RoleExists(const QString& role) {
        return Count(QStringLiteral("select count(*) from RDB$ROLES where RDB$ROLE_NAME = '%1'").arg(role)) == 1;
    }
};

TEST_F(RoleRegistration, ARoleIsCreatedAndRegisteredOncePerType) {
    Connect();
    TRoleAdministration dues(Db(), QStringLiteral("DUES"), QStringLiteral("SYSDBA"));
    // An empty string means success. The lower-case name is stored as CLERK, which the next two
    // checks look for.
    EXPECT_EQ(dues.AddRole(QStringLiteral("clerk")), QString());
    EXPECT_TRUE(RoleExists(QStringLiteral("CLERK")));
    EXPECT_EQ(dues.Roles(), QStringList{QStringLiteral("CLERK")});
    // Again: the role is there already, and so is its registration.
    EXPECT_EQ(dues.AddRole(QStringLiteral("CLERK")), QStringLiteral("This role already exists."));
    TRoleAdministration referral(Db(), QStringLiteral("REFERRAL"), QStringLiteral("SYSDBA"));
    // The role exists already, but not for this type. Creation is passed over and only the
    // registration is added, which makes two rows in TVN_APP_ROLE.
    EXPECT_EQ(referral.AddRole(QStringLiteral("CLERK")), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TVN_APP_ROLE where ROLE_NAME = 'CLERK'")), 2);
    // An unknown type registers nothing and lists every role.
    TRoleAdministration any(Db(), QString(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(any.AddRole(QStringLiteral("AUDITOR")), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TVN_APP_ROLE where ROLE_NAME = 'AUDITOR'")), 0);
    EXPECT_TRUE(any.Roles().contains(QStringLiteral("AUDITOR")));
    // AUDITOR exists as a role but has no registration, so a list bound to DUES leaves it out.
    EXPECT_FALSE(dues.Roles().contains(QStringLiteral("AUDITOR")));
}

TEST_F(RoleRegistration, DeletingARoleRegisteredForTwoTypesKeepsTheRole) {
    Connect();
    TRoleAdministration dues(Db(), QStringLiteral("DUES"), QStringLiteral("SYSDBA"));
    TRoleAdministration referral(Db(), QStringLiteral("REFERRAL"), QStringLiteral("SYSDBA"));
    dues.AddRole(QStringLiteral("CLERK"));
    referral.AddRole(QStringLiteral("CLERK"));
    // The result tells whether the role itself was dropped. Here only the DUES registration goes,
    // since REFERRAL still has one.
    EXPECT_FALSE(dues.DeleteRole(QStringLiteral("CLERK")));
    EXPECT_TRUE(RoleExists(QStringLiteral("CLERK")));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TVN_APP_ROLE where ROLE_NAME = 'CLERK' and APPLICATION_TYPE = 'DUES'")), 0);
    // With the last registration gone, the role is dropped as well and the result is true.
    EXPECT_TRUE(referral.DeleteRole(QStringLiteral("CLERK")));
    EXPECT_FALSE(RoleExists(QStringLiteral("CLERK")));
}

TEST_F(RoleRegistration, NamesThatWouldChangeTheStatementAreRefusedBeforeIt) {
    Connect();
    TRoleAdministration dues(Db(), QStringLiteral("DUES"), QStringLiteral("SYSDBA"));
    // Counted first because the server can have built-in roles, so the later check compares with
    // this number and not with zero.
    const int roles = Count(QStringLiteral("select count(*) from RDB$ROLES"));
    // The names cover a space, both kinds of quote, a semicolon, 32 characters (one over the
    // limit) and an empty name. They would be spliced into DDL, where no parameter can be used.
    for (const QString& name : {QStringLiteral("my role"), QStringLiteral("x'y"), QStringLiteral("a\"b"),
                                QStringLiteral("r;drop table STAFF"), QString(32, u'R'), QString()})
        EXPECT_EQ(ErrorOf([&] { dues.AddRole(name); }), kIllegalRole) << name.toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RDB$ROLES")), roles);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TVN_APP_ROLE")), 0);
    // The role now exists, so the refusal that follows can only be about the user name.
    dues.AddRole(QStringLiteral("CLERK"));
    EXPECT_EQ(ErrorOf([&] { dues.AddUserToRole(QStringLiteral("CLERK"), QStringLiteral("bob smith")); }),
              QStringLiteral("Illegal user name. User names cannot be larger than 31 characters and cannot contain spaces "
                             "or special characters."));
    // Here the user name is fine and the role name is not; the message tells which of the two was
    // refused.
    EXPECT_EQ(ErrorOf([&] { dues.AddUserToRole(QStringLiteral("CLERK'"), QStringLiteral("BOB")); }), kIllegalRole);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$RELATION_NAME = 'CLERK'")), 0);
}

TEST_F(RoleRegistration, SubRolesNameTheirParent) {
    Connect();
    TRoleAdministration roles(Db(), QString(), QStringLiteral("SYSDBA"));
    // No AddRole comes first: the parent and its sub-role are linked without either being
    // registered here.
    roles.AddSubRole(QStringLiteral("CLERK"), QStringLiteral("CLERK_PT"));
    roles.AddSubRole(QStringLiteral("CLERK"), QStringLiteral("CLERK_AM"));
    // CLERK_PT was added first but comes second, so the list is ordered by name.
    EXPECT_EQ(roles.SubRoles(QStringLiteral("CLERK")), (QStringList{QStringLiteral("CLERK_AM"), QStringLiteral("CLERK_PT")}));
    EXPECT_EQ(roles.ParentOf(QStringLiteral("CLERK_PT")), QStringLiteral("CLERK"));
    // A role without a parent gives an empty string, not an error.
    EXPECT_EQ(roles.ParentOf(QStringLiteral("CLERK")), QString());
    // DEFAULT stands for the rows shared by all roles and is refused as a sub-role.
    EXPECT_FALSE(ErrorOf([&] { roles.AddSubRole(QStringLiteral("CLERK"), QStringLiteral("DEFAULT")); }).isEmpty());
    roles.DeleteSubRole(QStringLiteral("CLERK"), QStringLiteral("CLERK_AM"));
    EXPECT_EQ(roles.SubRoles(QStringLiteral("CLERK")), QStringList{QStringLiteral("CLERK_PT")});
}

using ServerGrants = ServerAdminFixture;

TEST_F(ServerGrants, GrantsAndRevokesReachTheServersPrivilegeTable) {
    CreateServiceAccount(ServiceUserPassword());
    AsAdministrator({QStringLiteral("create user BOB password 'bob-pw' using plugin Srp"),
                     QStringLiteral("create user CAROL password 'carol-pw' using plugin Srp")});
    auto grantor = [this](const QString& user) {
        SecondAttachment attachment(connectionString_, PrivateFirebirdServer::SysdbaUser(), server_->SysdbaPassword());
        const QVariant grantor = attachment.Scalar(QStringLiteral("select RDB$GRANTOR from RDB$USER_PRIVILEGES where RDB$PRIVILEGE = "
                                                                  "'M' and RDB$RELATION_NAME = 'CLERK' and RDB$USER = ?"),
                                                   {user});
        return grantor.isValid() ? grantor.toString().trimmed() : QStringLiteral("<none>");
    };

    // As the service account (the administrator role of the database).
    ConnectAsService(QStringLiteral("ANN"));
    TRoleAdministration asService(Db(), QStringLiteral("DUES"), QStringLiteral("ANN"));
    for (const QString& name : {QStringLiteral("CLERK'S"), QStringLiteral("CLERK S")}) {
        EXPECT_EQ(ErrorOf([&] { asService.AddRole(name); }), kIllegalRole);
        // The same names are refused as users too; here only the presence of an error is checked,
        // since its text differs from the role message.
        EXPECT_FALSE(ErrorOf([&] { asService.AddUserToRole(QStringLiteral("CLERK"), name); }).isEmpty());
    }
    asService.AddRole(QStringLiteral("CLERK"));
    asService.AddUserToRole(QStringLiteral("CLERK"), QStringLiteral("bob"));
    // The operator is ANN, but the server records the account that is connected, so the grantor is
    // the service account.
    EXPECT_EQ(grantor(QStringLiteral("BOB")), ServiceUserName());
    ASSERT_EQ(asService.Members(QStringLiteral("CLERK")).size(), 1);
    EXPECT_EQ(asService.Members(QStringLiteral("CLERK"))[0].GrantorText(), QStringLiteral("ADM user"));
    // BOB may now use the role.
    {
        // The server accepts a login with a role that was not granted and leaves the role unset,
        // so the current role is asked for; a successful connection alone would prove nothing.
        SecondAttachment bob(connectionString_, QStringLiteral("BOB"), QStringLiteral("bob-pw"), QStringLiteral("CLERK"));
        EXPECT_EQ(bob.Scalar(QStringLiteral("select current_role from rdb$database")).toString().trimmed(), QStringLiteral("CLERK"));
    }

    // As SYSDBA the service account is named as the grantor, and its grants are revoked as such.
    ConnectAsAdministrator();
    TRoleAdministration asSysdba(Db(), QStringLiteral("DUES"), QStringLiteral("SYSDBA"));
    asSysdba.AddUserToRole(QStringLiteral("CLERK"), QStringLiteral("CAROL"));
    EXPECT_EQ(grantor(QStringLiteral("CAROL")), ServiceUserName());
    // A revoke only removes a grant made by the named grantor, so the grantor is passed along with
    // the role and the user.
    asSysdba.DeleteUserFromRole(QStringLiteral("CLERK"), QStringLiteral("BOB"), ServiceUserName());
    EXPECT_EQ(grantor(QStringLiteral("BOB")), QStringLiteral("<none>"));
    EXPECT_EQ(asSysdba.Members(QStringLiteral("CLERK")).size(), 1);
    ConnectAsService(QStringLiteral("ANN"));
    // The opposite direction: a grant made by SYSDBA in the service account's name can be revoked
    // by the service account.
    TRoleAdministration(Db(), QStringLiteral("DUES"), QStringLiteral("ANN")).DeleteUserFromRole(QStringLiteral("CLERK"), QStringLiteral("CAROL"), ServiceUserName());
    EXPECT_EQ(grantor(QStringLiteral("CAROL")), QStringLiteral("<none>"));
}
