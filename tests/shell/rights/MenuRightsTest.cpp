// Menus, toolbar buttons and screens by the user's staff security levels, on a main window built for
// the purpose: who sees which item, the items hidden at design time, SYSDBA, a user without a staff
// row, and a security column the table lacks.
#include "shell/rights/MenuRights.h"
#include "shell/rights/StaffSecurity.h"

#include "framework/genutil/tvnLibUtils.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "support/shell/ShellFixture.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <map>

namespace {

// The main window's menu as far as the rights name its items: each top-level menu with one ordinary
// item of its own, and the named items of the Tools and Reports menus.
struct TTestMainWindow {
    // Declared before bar and toolbar, whose initializers take &window as parent. Members are
    // built in declaration order, so moving this line down would hand them an unbuilt window. The
    // window also owns both, which is why nothing here deletes them.
    QMainWindow window;
    QMenuBar* bar = new QMenuBar(&window);
    QToolBar* toolbar = new QToolBar(&window);
    // Top-level menus are entered through their menuAction, so a menu and an ordinary item are
    // looked up, hidden and checked in the same way. The pointers belong to the Qt objects. A name
    // used twice would replace the earlier entry.
    std::map<QString, QAction*> items;

    TTestMainWindow() {
        window.setMenuBar(bar);
        window.addToolBar(toolbar);
        Menu("Tools1", {"BackUp1", "ToolBars1", "UserOptions1", "WebSite1", "Move1", "Test1", "ChargePropertyManager1",
                        "Directory1", "DataSurgery1", "BatchProcessing1", "GeneratedCodes1", "ExportTableData1",
                        "BatchProcessSetup1", "VerifyMonthEnd1", "WhatisthisObject1", "ShowSpecialObjects1", "Zoom1",
                        "TempSecurity1", "MenuDesigner1"});
        Menu("Reports1", {"ReportManager1", "BulkSMS1", "BulkEmail", "ConstructionSurvey1"});
        Menu("MemberForms", {"Members1", "N17", "Codes1", "IOJobClassifications1", "N14", "DesignHidden1"});
        Menu("Grievances1", {"GRievanceSummary1", "GrievanceSetup1"});
        Menu("Referral1", {"RegisterApplicant1", "UpdatePositions1", "ReferralLookupTables", "Admin1", "BatchCheckmarks1"});
        Menu("Dues1", {"Payments1"});
        Menu("Employers1", {"Contracts1", "LookupTables", "LocalJobClassifications1", "LocalUnionOfficers",
                            "Verification1"});
        // The buttons go into the same map as the menu items, so one list of names in a test can
        // mix both.
        for (const char* button : {"MemberTBItem", "PaymentTBItem"}) {
            QAction* action = toolbar->addAction(QString::fromLatin1(button));
            action->setObjectName(QString::fromLatin1(button));
            items[QString::fromLatin1(button)] = action;
        }
        // Hidden at design time: never shown by rights, except where SYSDBA always sees it.
        items["DesignHidden1"]->setVisible(false);
        items["Directory1"]->setVisible(false);
        // Disabled and not hidden: the SYSDBA test reads isEnabled() on this item, and starting
        // from false lets it tell "left as it was" from "switched on".
        items["TempSecurity1"]->setEnabled(false);
        // Must come after the setVisible(false) calls above, because the two calls mark whatever
        // is hidden at this moment. An item hidden later, as Reports1 is in the SYSDBA test,
        // carries no mark and can be shown again by the rights.
        InitializeMenu(bar);
        InitializeToolbar(toolbar);
    }
    // The object name is set on the menu's action and not on the QMenu, so here a menu is known by
    // name in the same way as its items.
    void Menu(const char* name, std::initializer_list<const char*> children) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        items[QString::fromLatin1(name)] = menu->menuAction();
        for (const char* child : children) {
            QAction* action = menu->addAction(QString::fromLatin1(child));
            action->setObjectName(QString::fromLatin1(child));
            items[QString::fromLatin1(child)] = action;
        }
    }
    // Reads the action's own flag, so the window need not be on screen, and an item can read
    // visible while the menu above it is hidden. An unknown name makes at() throw, so a misspelled
    // item fails the test instead of passing as hidden.
    bool Visible(const QString& name) { return items.at(name)->isVisible(); }
};

class MenuRightsTest : public ShellFixture {
protected:
    // The base runs first because Db() and Station() are used right after it, and rights_ comes
    // last because it is built from *security_.
    void SetUp() override {
        ShellFixture::SetUp();
        security_ = std::make_unique<TStaffSecurity>(Db().DatabaseName);
        rights_ = std::make_unique<TMenuRights>(Station(), *security_);
    }
    // The reverse of SetUp: rights_ goes before the security object it was built from, and both go
    // before the fixture's database.
    void TearDown() override {
        rights_.reset();
        security_.reset();
        ShellFixture::TearDown();
    }
    // A staff row with the levels given by area word; every other level 0.
    void Staff(const QString& user, std::map<QString, int> levels) {
        // Only the columns of the areas given are named in the insert. That lets a test drop other
        // security columns from STAFF first and still add a row.
        QStringList columns{"STAFF_CODE", "USERNAME"};
        std::vector<QVariant> values{user, user};
        for (const auto& [word, level] : levels) {
            TSecurityArea area;
            // A failed ASSERT leaves only this helper, not the calling test. An unknown area word
            // therefore records a failure, inserts no row, and the test carries on as for a user
            // without one.
            ASSERT_TRUE(TStaffSecurity::AreaOfWord(word, area)) << word.toStdString();
            columns << TStaffSecurity::ColumnOf(area);
            values.push_back(level);
        }
        // One mark per column: {"MEMBER", 2}, {"CODE", 1} gives four columns with the two name
        // columns, hence "?, ?, ?, ?". Columns and values are appended in the same loop pass,
        // which keeps them in step.
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << "?";
        Exec("insert into STAFF (" + columns.join(", ") + ") values (" + marks.join(", ") + ")", values);
    }
    std::unique_ptr<TStaffSecurity> security_;
    std::unique_ptr<TMenuRights> rights_;
};

TEST_F(MenuRightsTest, ItemsShowByTheUsersLevels) {
    // Items named in neither list are not checked, so a case states just what its levels are meant
    // to decide.
    struct Case {
        const char* name;
        std::map<QString, int> levels;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    // Levels run 0 for none, 1 for view and 2 for full, and an area left out behaves as none.
    // MEMBER 1 alone shows Members1 but not Codes1; MEMBER 2 with CODE 1 shows Codes1 too, while
    // DesignHidden1 stays hidden even then.
    const std::vector<Case> cases = {
        {"reports none, communications full: the reports menu holds only the bulk messages",
         {{"REPORTS", 0}, {"COMMUNICATIONS", 1}},
         {"Reports1", "BulkSMS1", "BulkEmail"},
         {"ReportManager1", "ConstructionSurvey1"}},
        {"reports full", {{"REPORTS", 2}}, {"Reports1", "ReportManager1", "ConstructionSurvey1"}, {"BulkSMS1", "BulkEmail"}},
        {"member view only: the menu and its button, not the codes",
         {{"MEMBER", 1}},
         {"MemberForms", "Members1", "N17", "N14", "MemberTBItem"},
         {"Codes1", "DesignHidden1"}},
        {"member full", {{"MEMBER", 2}, {"CODE", 1}}, {"Codes1", "IOJobClassifications1"}, {"DesignHidden1"}},
        {"grievance only: the members menu is shown for the grievances, its items are not",
         {{"GRIEVANCE", 1}},
         {"MemberForms", "Grievances1", "GRievanceSummary1", "GrievanceSetup1"},
         {"Members1", "N17", "MemberTBItem"}},
        {"referral view only", {{"REFERRAL", 1}}, {"Referral1"},
         {"UpdatePositions1", "ReferralLookupTables", "Admin1", "BatchCheckmarks1"}},
        {"referral full", {{"REFERRAL", 2}}, {"Referral1", "UpdatePositions1", "Admin1"}, {}},
        {"payments individual", {{"ACTIVITY", 1}}, {"Dues1", "PaymentTBItem"}, {"MemberTBItem"}},
        {"no payments", {{"ACTIVITY", 0}}, {}, {"Dues1", "PaymentTBItem"}},
        {"employers and codes",
         {{"EMPLOYER", 1}, {"CODE", 2}, {"SYSTEM", 2}},
         {"Employers1", "Contracts1", "LookupTables", "LocalJobClassifications1", "LocalUnionOfficers", "BackUp1"},
         {}},
        {"system none: the tools are hidden but for the ones everybody has",
         {{"SYSTEM", 0}},
         {"ToolBars1", "UserOptions1", "WebSite1", "Move1"},
         {"BackUp1", "Test1", "ChargePropertyManager1", "DataSurgery1", "Zoom1", "LocalUnionOfficers"}},
        {"system full still never sees the hidden tools",
         {{"SYSTEM", 2}},
         {"BackUp1"},
         {"Test1", "Directory1", "DataSurgery1", "BatchProcessing1", "GeneratedCodes1", "WhatisthisObject1"}},
    };
    int user = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // USER1, USER2 and so on: rows of earlier cases stay in STAFF, so a new name per case
        // keeps their levels out of the next one.
        const QString name = QStringLiteral("USER%1").arg(++user);
        Staff(name, c.levels);
        // rights_ serves all the cases, and the station's user is what ties a reset to the row
        // just inserted. Without this call the case would be judged by another user's levels.
        Station().SetUser(name);
        // A fresh window per case, so that nothing shown or hidden by the previous user carries
        // over.
        TTestMainWindow main;
        rights_->OVXDatabaseOVCustomResetMenu(main.bar);
        for (const char* item : c.shown)
            EXPECT_TRUE(main.Visible(QString::fromLatin1(item))) << item;
        for (const char* item : c.hidden)
            EXPECT_FALSE(main.Visible(QString::fromLatin1(item))) << item;
    }
}

TEST_F(MenuRightsTest, AUserWithoutAStaffRowSeesOnlyWhatEverybodySees) {
    Station().SetUser("NOBODY");
    TTestMainWindow main;
    rights_->OVXDatabaseOVCustomResetMenu(main.bar);
    // The same four tools that a user with SYSTEM 0 keeps: having no row must work out like having
    // no rights, not like an error.
    for (const char* item : {"ToolBars1", "UserOptions1", "WebSite1", "Move1"})
        EXPECT_TRUE(main.Visible(QString::fromLatin1(item))) << item;
    for (const char* item : {"Reports1", "MemberForms", "Dues1", "Referral1", "Employers1", "MemberTBItem",
                             "PaymentTBItem", "BackUp1", "Grievances1"})
        EXPECT_FALSE(main.Visible(QString::fromLatin1(item))) << item;
}

TEST_F(MenuRightsTest, ASecurityColumnTheTableLacksHidesWhatItGoverns) {
    Exec("alter table STAFF drop EMPLOYER_SECURITY_LEVEL");
    Exec("alter table STAFF drop COMMUNICATIONS_SECURITY_LEVEL");
    // Neither dropped column is named here, so the insert still works. SetUser is not called, so
    // the expectations below hold only while the fixture's own user is CLERK1.
    Staff("CLERK1", {{"MEMBER", 2}, {"REPORTS", 0}});
    TTestMainWindow main;
    rights_->OVXDatabaseOVCustomResetMenu(main.bar);
    // A missing column is reported as a null field, so a caller has to check the pointer before
    // reading a level from it.
    EXPECT_EQ(security_->LevelField(TSecurityArea::Employer), nullptr);
    EXPECT_FALSE(main.Visible("Employers1")) << "no employer level: no employer menu";
    EXPECT_FALSE(main.Visible("Contracts1"));
    // REPORTS is 0 here as in the first case of ItemsShowByTheUsersLevels, where COMMUNICATIONS 1
    // was enough to show this menu. The missing column must therefore count as level 0.
    EXPECT_FALSE(main.Visible("Reports1")) << "no communications level: the reports menu stays hidden";
    EXPECT_FALSE(main.Visible("BulkEmail"));
    EXPECT_TRUE(main.Visible("MemberForms")) << "the levels the table has still apply";
}

TEST_F(MenuRightsTest, SYSDBASeesEverythingButDesignHiddenItemsAndAlwaysTheDirectory) {
    // In lower case, so the expectations also need the name to be recognized whatever its case.
    Station().SetUser("sysdba");
    Db().SecurityType = stCustom;
    Station().MainFormSettings().DebugLogOn = true;
    TTestMainWindow main;
    // Hidden after the constructor has marked the items, so it has the same visibility as
    // DesignHidden1 but no mark. That difference is why one comes back below and the other does
    // not.
    main.items["Reports1"]->setVisible(false);  // hidden by an earlier user's rights
    rights_->OVXDatabaseOVCustomResetMenu(main.bar);
    EXPECT_TRUE(main.Visible("Reports1"));
    EXPECT_TRUE(main.Visible("Test1"));
    EXPECT_TRUE(main.Visible("Codes1"));
    EXPECT_FALSE(main.Visible("DesignHidden1"));
    EXPECT_TRUE(main.Visible("Directory1")) << "hidden at design time, yet SYSDBA's";
    EXPECT_TRUE(main.Visible("DataSurgery1"));
    EXPECT_FALSE(main.items["TempSecurity1"]->isEnabled()) << "custom security: the table tools stay as they are";
    EXPECT_TRUE(Station().MainFormSettings().DebugLogOn) << "SYSDBA keeps the debug log";

    // SecurityType is still stCustom, yet with true passed directly the table tools are switched
    // on: TempSecurity1 goes from disabled to enabled on the same window.
    rights_->ResetMenuForSYSDBA(main.bar, true);
    EXPECT_TRUE(main.items["TempSecurity1"]->isEnabled());
    EXPECT_TRUE(main.Visible("MenuDesigner1"));
}

TEST_F(MenuRightsTest, EveryOtherUserHasTheDebugLogSwitchedOff) {
    // A row without any level, so the debug log is switched off for being another user and not
    // because of some right.
    Staff("CLERK1", {});
    Station().MainFormSettings().DebugLogOn = true;
    TTestMainWindow main;
    rights_->OVXDatabaseOVCustomResetMenu(main.bar);
    EXPECT_FALSE(Station().MainFormSettings().DebugLogOn);
}

TEST_F(MenuRightsTest, WithTheOptionsFormTheOptionsDecideGrievancesAndVerification) {
    // Both areas stay at full level in both rounds, so a difference between the rounds can come
    // only from the options.
    Staff("CLERK1", {{"GRIEVANCE", 2}, {"EMPLOYER", 2}});
    TCustomMainOptionForm options;
    // The global now points at a local object and has to be cleared before the test returns. The
    // checks in the loop are EXPECTs, which carry on after a failure and so still reach the reset
    // at the end; an ASSERT would skip it.
    SetGlobalOptionForm(&options);
    struct Case {
        const char* grievance;
        const char* address;
        bool grievances, verification;
    };
    for (const Case& c : {Case{"False", "False", false, false}, Case{"True", "True", true, true}}) {
        // Matching on OPTION_CODE makes the second round overwrite the first round's row. The
        // options form was built before either write, so the reset has to see the value as it is
        // now.
        Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('GrievanceEnabled', ?) matching (OPTION_CODE)",
             {QString::fromLatin1(c.grievance)});
        Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('BatchAddressEnabled', ?) matching (OPTION_CODE)",
             {QString::fromLatin1(c.address)});
        TTestMainWindow main;
        rights_->OVXDatabaseOVCustomResetMenu(main.bar);
        EXPECT_EQ(main.Visible("Grievances1"), c.grievances);
        EXPECT_EQ(main.Visible("GRievanceSummary1"), c.grievances) << "the summary follows the grievances";
        // Visible in both rounds, even when the Grievances1 menu above it is hidden: the option
        // does not touch this item.
        EXPECT_TRUE(main.Visible("GrievanceSetup1"));
        EXPECT_EQ(main.Visible("Verification1"), c.verification);
    }
    SetGlobalOptionForm(nullptr);
}

TEST_F(MenuRightsTest, InitializingMarksTheItemsHiddenAtDesignTime) {
    TTestMainWindow main;
    EXPECT_EQ(ComponentTag(main.items["DesignHidden1"]), 1);
    EXPECT_EQ(ComponentTag(main.items["Directory1"]), 1);
    EXPECT_EQ(ComponentTag(main.items["Members1"]), 0);
    // Level 2 shows an unmarked item in this mode, as the third case below confirms, so it is the
    // mark of 1 that keeps this one hidden.
    ShowByLevel(main.items["DesignHidden1"], 2, TLevelMode::ViewOrFull);
    EXPECT_FALSE(main.Visible("DesignHidden1"));
    struct Case {
        int level;
        TLevelMode mode;
        bool shown;
    };
    // One action goes through all the cases, so ShowByLevel has to set both outcomes and not just
    // hide. Level 3 is outside the range and counts as no access, so the test for a right is not a
    // plain "at least 1".
    for (const Case& c : {Case{0, TLevelMode::ViewOrFull, false}, Case{1, TLevelMode::ViewOrFull, true},
                          Case{2, TLevelMode::ViewOrFull, true}, Case{1, TLevelMode::FullOnly, false},
                          Case{2, TLevelMode::FullOnly, true}, Case{3, TLevelMode::ViewOrFull, false}}) {
        ShowByLevel(main.items["Members1"], c.level, c.mode);
        EXPECT_EQ(main.Visible("Members1"), c.shown) << c.level;
    }
}

}  // namespace
