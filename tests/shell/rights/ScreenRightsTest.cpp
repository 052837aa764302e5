// Screens of an area made read-only for a user who may only look at it, and the role's per-control
// rights applied when the office asks for them.
#include "shell/rights/ScreenRights.h"
#include "shell/rights/StaffSecurity.h"

#include "db/datasets/tvnSQLDataset.h"
#include "framework/forms/FormDataComponents.h"
#include "support/shell/ShellFixture.h"

#include <QPushButton>
#include <QWidget>

// Screens carrying the class names the rights know, each with the buttons the rights name.
class TScreenBase : public QWidget {
    Q_OBJECT
public:
    // The object names are what Shown and Enabled search by. The buttons are children of the form,
    // which deletes them.
    TScreenBase() {
        for (const char* name : {"NewTransButton", "QuickPaySetupButton", "RemoveOneButton", "RemoveAllButton",
                                 "ModifyButton", "InsertButton", "DeleteButton", "CancelButton", "RevertButton",
                                 "SaveButton", "PrintButton"}) {
            auto* button = new QPushButton(QString::fromLatin1(name), this);
            button->setObjectName(QString::fromLatin1(name));
        }
        // Here the object name and the caption differ: BitBtn1 is the button that reads "&Close",
        // and it is the one expected to stay usable on a disabled screen.
        auto* close = new QPushButton(QStringLiteral("&Close"), this);
        close->setObjectName(QStringLiteral("BitBtn1"));
        // Registered by address, so Data.ReadOnly() tells a test directly what the rights did to
        // the screen's dataset.
        TFormDataComponents::Of(this).AddDataSet(QStringLiteral("MainSDS"), &Data);
    }
    // The forms are never shown, so isVisible() would be false for every button. isHidden() is
    // true only for a button that was itself hidden. The name must be one the constructor created,
    // since the result of findChild is not checked.
    bool Shown(const char* name) const { return !findChild<QWidget*>(QString::fromLatin1(name))->isHidden(); }
    bool Enabled(const char* name) const { return findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(); }
    TtvnSQLDataSet Data;
};
// Empty but for Q_OBJECT, which gives the class its own name in the meta-object; without it
// className() would return the base's. The same goes for the screens below.
class TDuesActivityForm : public TScreenBase {
    Q_OBJECT
};
class TOfficersForm : public TScreenBase {
    Q_OBJECT
};
class TReRegProcessingForm : public TScreenBase {
    Q_OBJECT
};
class TCustomOVMainEntryForm : public TScreenBase {
    Q_OBJECT
};
class TMemberForm : public TCustomOVMainEntryForm {
    Q_OBJECT
};
class TUnlistedForm : public TScreenBase {
    Q_OBJECT
};

namespace {

class ScreenRightsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        security_ = std::make_unique<TStaffSecurity>(Db().DatabaseName);
        rights_ = std::make_unique<TScreenRights>(Station(), *security_);
        // CLERK1 may only look at payments, referral and members but has full code rights; CLERK2
        // may only look at codes and has no member access. Between them they cover levels 0, 1 and
        // 2.
        Exec("insert into STAFF (STAFF_CODE, USERNAME, ACTIVITY_SECURITY_LEVEL, CODE_SECURITY_LEVEL, "
             "REFERRAL_SECURITY_LEVEL, MEMBER_SECURITY_LEVEL) values ('CLERK1', 'CLERK1', 1, 2, 1, 1)");
        Exec("insert into STAFF (STAFF_CODE, USERNAME, CODE_SECURITY_LEVEL, MEMBER_SECURITY_LEVEL) "
             "values ('CLERK2', 'CLERK2', 1, 0)");
    }
    void TearDown() override {
        rights_.reset();
        security_.reset();
        ShellFixture::TearDown();
    }
    void Apply(QWidget& form) { rights_->OVXDatabaseOVCustomSetDataControls(&form, false); }
    std::unique_ptr<TStaffSecurity> security_;
    std::unique_ptr<TScreenRights> rights_;
};

// No user is set, so this relies on the fixture's user being CLERK1: activity level 1 makes the
// payment screen read-only, code level 2 leaves the officers alone.
TEST_F(ScreenRightsTest, AViewOnlyPaymentsUserGetsAReadOnlyPaymentScreen) {
    TDuesActivityForm payment;
    Apply(payment);
    EXPECT_TRUE(payment.Data.ReadOnly());
    EXPECT_FALSE(payment.Shown("NewTransButton"));
    EXPECT_FALSE(payment.Shown("QuickPaySetupButton"));
    EXPECT_TRUE(payment.Shown("SaveButton")) << "not a browse-and-edit screen";
    // The same user's officer list (codes: full) is untouched.
    TOfficersForm officers;
    Apply(officers);
    EXPECT_FALSE(officers.Data.ReadOnly());
    EXPECT_TRUE(officers.Enabled("PrintButton"));
}

// The means differ by screen: the first two have certain buttons hidden, and the member screen
// keeps PrintButton. On the officers screen the buttons checked stay but are disabled, PrintButton
// included.
TEST_F(ScreenRightsTest, EachScreenLosesTheControlsThatWouldChangeSomething) {
    TReRegProcessingForm rereg;
    Apply(rereg);
    EXPECT_FALSE(rereg.Shown("RemoveOneButton"));
    EXPECT_FALSE(rereg.Shown("RemoveAllButton"));
    EXPECT_FALSE(rereg.Shown("ModifyButton"));
    EXPECT_TRUE(rereg.Data.ReadOnly());

    TMemberForm member;
    Apply(member);
    for (const char* name : {"InsertButton", "DeleteButton", "CancelButton", "RevertButton", "SaveButton"})
        EXPECT_FALSE(member.Shown(name)) << name;
    EXPECT_TRUE(member.Shown("PrintButton"));

    Station().SetUser("CLERK2");
    // security_ has already served CLERK1 in the two Apply calls above, so it is opened again for
    // the new user. The next test changes the user before its first Apply and does without this.
    security_->Open("CLERK2");
    TOfficersForm officers;
    Apply(officers);
    EXPECT_FALSE(officers.Enabled("PrintButton"));
    EXPECT_FALSE(officers.Enabled("SaveButton"));
    EXPECT_TRUE(officers.Enabled("BitBtn1")) << "the Close button stays";
}

TEST_F(ScreenRightsTest, NoAccessFullAccessAndScreensOfNoAreaAreLeftAlone) {
    Station().SetUser("CLERK2");
    TMemberForm member;  // member level 0
    // Read-only treatment belongs to level 1 alone. Level 0 changes nothing on the screen, so
    // keeping such a user out is not this call's task.
    Apply(member);
    EXPECT_TRUE(member.Shown("SaveButton"));
    EXPECT_FALSE(member.Data.ReadOnly());
    TUnlistedForm other;
    Apply(other);
    EXPECT_TRUE(other.Shown("SaveButton"));
    TSecurityArea area;
    EXPECT_TRUE(ScreenArea("TEditWorksiteForm", area));
    EXPECT_EQ(area, TSecurityArea::Referral);
    // False means the class belongs to no area. Only the return value is checked here; area still
    // holds the answer of the previous call or whatever the function left in it.
    EXPECT_FALSE(ScreenArea("TUnlistedForm", area));
}

TEST_F(ScreenRightsTest, PerControlRightsApplyOnlyWhenTheOfficeUsesThem) {
    // FLAGS 1 on the DEFAULT role takes the button away. The row exists before the first call, so
    // that call shows that the option, not the row, decides whether rights apply.
    Exec("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) "
         "values ('DEFAULT', 'DUES', 'TUnlistedForm', 'PrintButton', 1)");
    TUnlistedForm form;
    rights_->OVXCustomSecurity(&form);
    EXPECT_TRUE(form.Shown("PrintButton"));
    Station().Options().SetValue("UseObjectAccessSecurity", "True");
    rights_->OVXCustomSecurity(&form);
    EXPECT_FALSE(form.Shown("PrintButton"));
}

}  // namespace

#include "ScreenRightsTest.moc"
