// The main window's menus as the user's rights and the office's options shape them, from the first
// show on and after every later reset of the rights (the users screen closing, a change of user): the
// referral menu by the referral level and the referral option, and the switch between practice and
// production and the new practice data offered to an administrator only.
#include "shell/options/MainOption.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class MenuRulesTest : public MainWindowFixture {
protected:
    void EnableReferral() {
        db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('ReferralEnabled', 'True')"));
    }
    // The workstation works on the practice database (here the fixture's own one).
    void UsePracticeDatabase() {
        TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("PRACTICE_OVORVU"), db_->Path());
    }
    // Opens the users screen from its menu item and closes it again, as an administrator does.
    void OpenAndCloseManageUsers() {
        ASSERT_TRUE(Item("ManageUsers1")->isVisible());
        Item("ManageUsers1")->trigger();
        Settle();
        QWidget* users = TFormUtility::GetForm(QStringLiteral("TUserForm"));
        ASSERT_NE(users, nullptr) << messages_.join(" | ").toStdString();
        QPointer<QWidget> closed = users;
        users->close();
        Main().ClientArea->closeAllSubWindows();
        Settle();
        ASSERT_TRUE(!closed || !closed->isVisible());
    }
    // An ordinary clerk: members, payments and the referral lists, no system or code tables.
    void AddClerk(const QString& user, const QString& password, int referral = 2) {
        AddStaff(user, password, {{QStringLiteral("SYSTEM"), 0}, {QStringLiteral("CODE"), 1}, {QStringLiteral("REFERRAL"), referral}});
    }
};

TEST_F(MenuRulesTest, TheReferralMenuFollowsTheRightsAndTheOptionFromTheFirstShowOn) {
    struct Case {
        const char* name;
        bool referralEnabled;
        int referralLevel;
        bool shown;
    };
    for (const Case& c : {Case{"option off", false, 2, false}, Case{"option on", true, 2, true},
                          Case{"option on, no referral rights", true, 0, false}}) {
        SCOPED_TRACE(c.name);
        db_->Exec(QStringLiteral("delete from OPTION_VALUE where OPTION_CODE = 'ReferralEnabled'"));
        db_->Exec(QStringLiteral("delete from STAFF where USERNAME = 'ADMIN1'"));
        if (c.referralEnabled)
            EnableReferral();
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("plover-Quire-4"), {{QStringLiteral("REFERRAL"), c.referralLevel}});
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("plover-Quire-4"))) << messages_.join(" | ").toStdString();
        EXPECT_EQ(Item("Referral1")->isVisible(), c.shown) << "at the first show";
        EXPECT_EQ(Item("DispatchTBItem")->isVisible(), c.shown) << "the dispatch button follows its menu";

        // Closing the users screen applies the rights again: the edition's rules with them.
        OpenAndCloseManageUsers();
        EXPECT_EQ(Item("Referral1")->isVisible(), c.shown) << "after the users screen closed";
        EXPECT_EQ(Item("DispatchTBItem")->isVisible(), c.shown);
        Stop();
    }
}

// "Referral enabled" is ticked in the administrator's options, and the referral menu comes as soon as
// the options are saved, without a change of user.
TEST_F(MenuRulesTest, TickingReferralEnabledInTheOptionsShowsTheReferralMenuAtOnce) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("plover-Quire-4"), {{QStringLiteral("REFERRAL"), 2}});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("plover-Quire-4"))) << messages_.join(" | ").toStdString();
    ASSERT_FALSE(Item("Referral1")->isVisible());
    bool ticked = false;
    modal_dialogs::WhenModal<TMainOptionForm>([&ticked](TMainOptionForm* form) {
        auto* box = qobject_cast<QCheckBox*>(form->ControlOf(QStringLiteral("ReferralEnabled")));
        if (box) {
            box->setChecked(true);
            ticked = true;
        }
        form->OKBitBtn->click();
    });
    Item("Options1")->trigger();
    Settle();
    ASSERT_TRUE(ticked) << "the option is a tick box";
    EXPECT_EQ(db_->Scalar(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'ReferralEnabled'")).toString(),
              QStringLiteral("True"));
    EXPECT_TRUE(Item("Referral1")->isVisible());
    EXPECT_TRUE(Item("DispatchTBItem")->isVisible());
}

TEST_F(MenuRulesTest, OnlyAnAdministratorIsOfferedTheSwitchOfModesAndNewPracticeData) {
    UsePracticeDatabase();
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("avocet-Folio-2"), {});
    AddClerk(QStringLiteral("CLERK1"), QStringLiteral("linnet-Tally-6"));
    struct Case {
        const char* user;
        const char* password;
        bool offered;
    };
    for (const Case& c : {Case{"CLERK1", "linnet-Tally-6", false}, Case{"ADMIN1", "avocet-Folio-2", true}}) {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(Start(QString::fromLatin1(c.user), QString::fromLatin1(c.password))) << messages_.join(" | ").toStdString();
        ASSERT_TRUE(Main().PracticeModeOn());
        EXPECT_EQ(Main().IsAdministrator, c.offered);
        EXPECT_EQ(Item("PracticeMode1")->text(), QStringLiteral("Switch to Production Mode"));
        EXPECT_EQ(Item("PracticeMode1")->isVisible(), c.offered);
        EXPECT_EQ(Item("PracticeMode1")->isEnabled(), c.offered);
        EXPECT_EQ(Item("RecreatePracticeData1")->isVisible(), c.offered);
        EXPECT_EQ(Item("RecreatePracticeData1")->isEnabled(), c.offered);
        Stop();
    }
}

TEST_F(MenuRulesTest, AClerkIsNotOfferedTheSwitchToPracticeModeOnTheProductionDatabase) {
    AddClerk(QStringLiteral("CLERK1"), QStringLiteral("linnet-Tally-6"));
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("linnet-Tally-6")));
    ASSERT_FALSE(Main().PracticeModeOn());
    EXPECT_FALSE(Item("PracticeMode1")->isVisible());
    EXPECT_FALSE(Item("RecreatePracticeData1")->isVisible());
}

TEST_F(MenuRulesTest, AChangeOfUserAppliesTheNewUsersRulesToTheMenus) {
    UsePracticeDatabase();
    EnableReferral();
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("avocet-Folio-2"), {});
    AddClerk(QStringLiteral("CLERK1"), QStringLiteral("linnet-Tally-6"), 0);
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("avocet-Folio-2")));
    ASSERT_TRUE(Item("RecreatePracticeData1")->isVisible());
    ASSERT_TRUE(Item("Referral1")->isVisible());

    TtvnPasswordDlg::SetTestDriver([](TtvnPasswordDlg& dlg) {
        dlg.UserEdit->setText(QStringLiteral("CLERK1"));
        dlg.PasswordEdit->setText(QStringLiteral("linnet-Tally-6"));
        dlg.BitBtn1->click();
        if (dlg.isVisible())
            dlg.Cancelbitbtn->click();
    });
    Item("ChangeUser1")->trigger();
    Settle();
    ASSERT_EQ(Database().CurrentUserID().toUpper(), QStringLiteral("CLERK1")) << messages_.join(" | ").toStdString();
    EXPECT_FALSE(Main().IsAdministrator);
    EXPECT_FALSE(Item("PracticeMode1")->isVisible());
    EXPECT_FALSE(Item("RecreatePracticeData1")->isVisible());
    EXPECT_FALSE(Item("Referral1")->isVisible()) << "the clerk has no referral rights";
}

}  // namespace
