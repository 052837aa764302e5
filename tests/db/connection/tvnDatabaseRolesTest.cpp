// Loading the role rights at login and looking them up: the login role's own rows (for a sub-role),
// the master role's, then "DEFAULT"; the administrator role; the application-type filter.
#include "support/RoleRightsFixture.h"
#include "db/login/tvnRoleRights.h"

namespace {

using RoleRightsLoading = RoleRightsFixture;

// 58 is 32+16+8+2, so bits 1, 3, 4 and 5 are set and bit 0 is not. -1 has all its bits set and
// still reports bit 31 as clear.
TEST(RoleRightFlags, BitsZeroToThirtyCountBitThirtyOneNever) {
    EXPECT_TRUE(IsFlagSet(58, 1));
    EXPECT_TRUE(IsFlagSet(58, 5));
    EXPECT_FALSE(IsFlagSet(58, 0));
    EXPECT_TRUE(IsFlagSet(1 << 30, 30));
    EXPECT_FALSE(IsFlagSet(-1, 31));
    EXPECT_TRUE(IsFlagSet(-1, 7));
    int flags = 0;
    SetFlag(flags, 4);
    // Setting a bit twice leaves 16, where adding would give 32, and setting bit 31 changes
    // nothing.
    SetFlag(flags, 4);
    SetFlag(flags, 31);
    EXPECT_EQ(flags, 16);
    // Small tags are moved up by 16, so 0 becomes 16 and 7 becomes 23. Tag 29 stays as it is:
    // moved, it would be 45, beyond the bits of an int.
    EXPECT_EQ(RightTagBit(0), 16u);
    EXPECT_EQ(RightTagBit(7), 23u);
    EXPECT_EQ(RightTagBit(29), 29u);
}

TEST_F(RoleRightsLoading, WithoutSubRolesTheLoginRoleServesAsMasterThenDefault) {
    DropSubRoleTable();
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 1);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 128);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMemberForm"), QStringLiteral("NotesMemo"), 2);
    AddRight(QStringLiteral("OTHER"), QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit"), 1);
    EXPECT_EQ(Login(QStringLiteral("CLERK")), QStringLiteral("CLERK"));
    EXPECT_FALSE(Db().HasSubRoleTable());
    EXPECT_TRUE(Db().RightsLoaded());
    // The first role with a row decides and values are not merged: CLERK's 1 is returned, not
    // DEFAULT's 128 or the two together. Form and control names are found whatever their case.
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("tmemberform"), QStringLiteral("ssnedit")), 1);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("NotesMemo")), 2);
    // -1 stands for no row at all. The row belongs to OTHER, which is neither the login role nor
    // DEFAULT.
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit")), -1);
    EXPECT_FALSE(Db().IsAdminRole());
}

TEST_F(RoleRightsLoading, ASubRoleFindsItsOwnRowsThenItsMastersThenDefault) {
    MakeSubRoleTable();
    AddSubRole(QStringLiteral("CLERK2"), QStringLiteral("CLERK"));
    AddRight(QStringLiteral("CLERK2"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 2);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 1);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit"), 128);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit"), 1);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMemberForm"), QStringLiteral("NotesMemo"), 3);
    // Login returns the master role, here the one CLERK2 is listed under.
    EXPECT_EQ(Login(QStringLiteral("CLERK2")), QStringLiteral("CLERK"));
    EXPECT_TRUE(Db().HasSubRoleTable());
    // Each of the three look-ups stops at a different level: 2 from CLERK2's own row, 128 from its
    // master CLERK, and 3 from DEFAULT.
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")), 2);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit")), 128);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("NotesMemo")), 3);

    // A role that is no sub-role has no master; its own rows are read as the sub-role rows.
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("NotesMemo"), 1);
    // Rights are read at login, so the row just added needs a new one. It then comes before
    // DEFAULT, and NotesMemo changes from 3 to 1.
    EXPECT_EQ(Login(QStringLiteral("CLERK")), QString());
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")), 1);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("NotesMemo")), 1);
}

// An administrator's own rows still apply, as the 2 shows. A control with a row only under DEFAULT
// gives -1, so default restrictions do not reach this role.
TEST_F(RoleRightsLoading, TheAdministratorNeverFallsBackToDefault) {
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 1);
    AddRight(QStringLiteral("ADM"), QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit"), 2);
    Login(QStringLiteral("ADM"));
    EXPECT_TRUE(Db().IsAdminRole());
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")), -1);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit")), 2);
}

TEST_F(RoleRightsLoading, ARoleWithTheAdministratorOptionIsAnAdministratorRole) {
    // The value is 0 on purpose: the presence of the row makes the role an administrator, not its
    // bits.
    AddRight(QStringLiteral("MANAGER"), QStringLiteral("OPTION"), QStringLiteral("$ADMINOPTION"), 0);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("OPTION"), QStringLiteral("$ADMINOPTION"), 0);
    Login(QStringLiteral("MANAGER"));
    EXPECT_TRUE(Db().IsAdminRole());
    // The default rows do not make every role an administrator.
    Login(QStringLiteral("CLERK"));
    EXPECT_FALSE(Db().IsAdminRole());
}

// A quote in a role name is part of the name. Each role finds just the rows stored under exactly
// its text, so O'NEIL logs in without an SQL error and does not see the row of the other name.
TEST_F(RoleRightsLoading, RolesAreParametersNotSqlText) {
    AddRight(QStringLiteral("O'NEIL"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 1);
    AddRight(QStringLiteral("X' or '1'='1"), QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit"), 1);
    Login(QStringLiteral("O'NEIL"));
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")), 1);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit")), -1);
}

TEST_F(RoleRightsLoading, AnApplicationTypeFiltersTheRowsWhileTheTablesForItExist) {
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 1, QStringLiteral("DUES"));
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit"), 1, QStringLiteral("REFERRAL"));
    Login(QStringLiteral("CLERK"), atDues);
    EXPECT_EQ(Db().ApplicationType, atDues);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")), 1);
    // The row exists for the right role but carries another application type, so it is not loaded.
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit")), -1);

    // The connection is let go first, because Firebird refuses to drop a table that an attachment
    // has in use.
    connection_.reset();
    Exec(QStringLiteral("drop table TVN_APP_ROLE"));
    Login(QStringLiteral("CLERK"), atDues);
    // Without the table the type falls back to atUnknown and the filter goes with it, so the
    // REFERRAL row is now found.
    EXPECT_EQ(Db().ApplicationType, atUnknown);
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit")), 1);
}

// The login itself still succeeds and returns the role. Only the rights stay empty, and
// RightsLoaded tells this apart from a role that merely has no rows.
TEST_F(RoleRightsLoading, ADatabaseWithoutTheRightsTableLoadsNoRights) {
    Exec(QStringLiteral("drop table TVN_ROLE_DATA"));
    EXPECT_EQ(Login(QStringLiteral("CLERK")), QStringLiteral("CLERK"));
    EXPECT_FALSE(Db().RightsLoaded());
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")), -1);
    EXPECT_FALSE(Db().IsAdminRole());
}

TEST_F(RoleRightsLoading, CustomSecurityHandsScreensAndMenusToTheDataModule) {
    Login(QStringLiteral("CLERK"));
    Db().SecurityType = stCustom;
    QWidget* seenForm = nullptr;
    bool seenClear = false;
    QObject* seenMenu = nullptr;
    // Both handlers capture locals by reference while the connection belongs to the fixture, so
    // they must not be called once this body has ended.
    Db().OnCustomSetDataControls = [&](QWidget* form, bool clearAll) {
        seenForm = form;
        seenClear = clearAll;
    };
    Db().OnCustomResetMenu = [&](QObject* menu) { seenMenu = menu; };
    QWidget form;
    QObject menu;
    Db().SetDataControls(&form, true, false);
    Db().ResetMenu(&menu);
    EXPECT_EQ(seenForm, &form);
    EXPECT_TRUE(seenClear);
    EXPECT_EQ(seenMenu, &menu);

    // The administrator is left alone unless rights are being debugged.
    seenForm = nullptr;
    // The role is read from Params at the time of the call. Changing it here takes effect without
    // another login.
    SetValueOfName(Db().Params, QStringLiteral("RoleName"), QStringLiteral("ADM"));
    Db().SetDataControls(&form);
    EXPECT_EQ(seenForm, nullptr);
    Db().InDebug = true;
    Db().SetDataControls(&form);
    EXPECT_EQ(seenForm, &form);
}

}  // namespace
