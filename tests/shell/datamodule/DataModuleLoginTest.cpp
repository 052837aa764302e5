// The global data module's database component and its staff login on the embedded engine, through
// the real login dialog: who is let in, the default user's flag, what is recorded after the login,
// and the component as the program designs it.
#include "support/shell/DataModuleFixture.h"

#include "framework/properties/MasterPropertySaver.h"
#include "shell/audit/OVAudit.h"
#include "framework/registry/Formutil.h"
#include "platform/StringListValues.h"
#include "platform/settings/SecretSettings.h"
#include "support/TestDatabaseName.h"

namespace {

// Runs the data module's staff login and its database component on the embedded engine. Tests that
// log in first add STAFF rows, call Login, then read the outcome from its return value, from
// status_ and from form_. The connection stays open after an accepted login, so a test that logs
// in again closes it first. The last two tests free form_ themselves, to watch what the registry
// and the property saver do without it.
class DataModuleLogin : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        UseEmbeddedDatabase();
    }
};

TEST_F(DataModuleLogin, StaffPasswordsAreCheckedExactlyAndNamesInAnyCase) {
    AddStaff("BOB", "Secret1");
    AddStaff("TWIN", "Twin-pw", "TWIN");
    AddStaff("TWIN2", "Twin-pw", "TWIN");  // two rows for one login name
    struct Case {
        const char* user;
        const char* password;
        bool accepted;
    };
    // The refused cases go wrong in one way at a time: the password's case, an empty password, an
    // unknown name, and a login name held by two rows. 'twin' comes with the right password and is
    // still refused, because the name has to lead to a single STAFF row.
    for (const Case& c : {Case{"BOB", "secret1", false}, Case{"BOB", "", false}, Case{"nobody", "Secret1", false},
                          Case{"twin", "Twin-pw", false}, Case{"bob", "Secret1", true}, Case{"Bob", "Secret1", true}}) {
        SCOPED_TRACE(::testing::Message() << c.user << "/" << c.password);
        form_->Database().Close();
        EXPECT_EQ(Login(c.user, c.password), c.accepted) << status_.toStdString();
        if (c.accepted) {
            EXPECT_EQ(form_->CurrentUserID(), "BOB");
            EXPECT_EQ(AttachedUser(), "DIZA") << "every staff user works through the service account";
        } else {
            EXPECT_EQ(status_, "ERROR - Incorrect password or user.");
            EXPECT_FALSE(form_->Database().Connected());
        }
    }
}

TEST_F(DataModuleLogin, TheDefaultUserIsFlaggedWhileItKeepsItsInitialPassword) {
    AddStaff("OVEXP", "QZRAN");
    ASSERT_TRUE(Login("ovexp", "QZRAN")) << status_.toStdString();
    EXPECT_EQ(form_->DefaultUserFlag(), 1);
    form_->Database().Close();
    // LOGIN_PASSWORD holds the password encrypted with the application key, so a direct update has
    // to encrypt the new one in the same way.
    db_->Exec("update STAFF set LOGIN_PASSWORD = ? where STAFF_CODE = 'OVEXP'", {EncryptWithAppKey("Changed-9")});
    ASSERT_TRUE(Login("OVEXP", "Changed-9"));
    EXPECT_EQ(form_->DefaultUserFlag(), 0);
    form_->Database().Close();
    // CLERK gets the very password that raised the flag for OVEXP, so the 0 below can come from
    // nothing but the name.
    AddStaff("CLERK", "QZRAN");
    ASSERT_TRUE(Login("clerk", "QZRAN"));
    EXPECT_EQ(form_->DefaultUserFlag(), 0) << "only the default user's name counts";
}

TEST_F(DataModuleLogin, AfterTheLoginTheRoleIsTheUserAndTheWorkingPeriodTheFirstOpenPeriod) {
    AddStaff("ANN", "Ann-pw");
    // The option is text in month/day/year order. A year as far off as 2999 cannot be mistaken for
    // a period worked out from today's date.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '12/31/2999')");
    ASSERT_TRUE(Login("ann", "Ann-pw"));
    TtvnDatabase& db = form_->Database();
    EXPECT_EQ(db.CurrentRole(), "ANN");
    EXPECT_EQ(db.WorkingPeriod, QDate(2999, 12, 31));
    // The property saver works for the logged-in user.
    EXPECT_TRUE(form_->MasterPropertySaver->Active());
    EXPECT_EQ(MasterProperties().CurrentUserID(), "ANN");
}

TEST_F(DataModuleLogin, TheDatabaseComponentIsSetUpAsDesigned) {
    TtvnDatabase& db = form_->Database();
    EXPECT_EQ(form_->objectName(), "DataForm");
    EXPECT_EQ(db.DatabaseName, TestDatabaseName());
    EXPECT_EQ(db.AliasName, "OVORVU");
    EXPECT_TRUE(db.UseNewLogin);
    EXPECT_EQ(db.LoginSystem, lsCustom);
    EXPECT_EQ(db.SecurityType, stCustom);
    EXPECT_EQ(db.ApplicationType, atDues);
    EXPECT_TRUE(db.QuickConnectCheck);
    EXPECT_EQ(db.NewLoginOptions, TLoginOptions(loName) | loPassword);
    // The administrator's password of the designed parameters is the installation's setting.
    EXPECT_TRUE(db.BDEParams.contains("PASSWORD=" + TSecretSettings::Value("DatabaseAdminPassword")));
    EXPECT_TRUE(db.BDEParams.contains("USER NAME=SYSDBA"));
    // Before every connect the service account's role is named.
    db.BeforeConnect(&db);
    EXPECT_EQ(ValueOfName(db.Params, "RoleName"), "RDB$ADMIN");
    // Equal addresses show that AuditForm() hands out one lasting object and does not make a new
    // one per call.
    EXPECT_EQ(&form_->AuditForm(), &form_->AuditForm());
    EXPECT_EQ(form_->AuditForm().Caption(), "Ostrivo Audit Form");
}

TEST_F(DataModuleLogin, TheRegistryMakesTheDataModuleByItsClassName) {
    // The fixture's module goes first, so the lookups below can be met only by the one the
    // registry makes.
    form_.reset();
    std::unique_ptr<QWidget> made(TFormUtility::CreateOrReadForm("TDataForm"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), "DataForm");
    EXPECT_EQ(TFormUtility::GetForm("TDataForm"), made.get());
    EXPECT_EQ(DataForm(), made.get());
    EXPECT_FALSE(made->isVisible()) << "a data module is never shown";
}

TEST_F(DataModuleLogin, ADataModuleThatIsGoneLeavesThePropertySaverQuiet) {
    AddStaff("ANN", "Ann-pw");
    ASSERT_TRUE(Login("ann", "Ann-pw"));
    EXPECT_EQ(MasterProperties().CurrentUserID(), "ANN");
    // The saver outlives the module it asks for the user. If it kept its link, the next
    // CurrentUserID() would run into freed memory.
    form_.reset();
    EXPECT_FALSE(MasterProperties().Active);
    EXPECT_EQ(MasterProperties().CurrentUserID(), "") << "no call into the module that was freed";
}

}  // namespace
