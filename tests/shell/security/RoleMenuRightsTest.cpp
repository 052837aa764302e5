// The menu designer on a real database: what a save writes against what a role inherits, sub-roles,
// and the dialog's road from the role list through the pop-up to the simulated menu.
#include "shell/administration/AdminFixture.h"
#include "shell/security/MenuEditForm.h"
#include "shell/security/RoleMenuRights.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Tables are filled and read back through db_, while the code under test works through Db(), so
// the expectations see what has really reached the database.
class MenuRightsFixture : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // A role is needed in two places: as a role of the database itself, and as a TVN_APP_ROLE
        // row that ties it to the DUES application.
        for (const QString& role : {QStringLiteral("CLERK"), QStringLiteral("CLERK_PT"), QStringLiteral("BOSS")}) {
            db_->Exec(QStringLiteral("create role %1").arg(role));
            db_->Exec(QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values ('DUES', ?)"), {role});
        }
        db_->Exec(QStringLiteral("insert into SUB_ROLE (ROLE_NAME, SUB_ROLE_NAME) values ('CLERK', 'CLERK_PT')"));
        // The baseline the other roles inherit: Members1 is off (1) and Exit1 starts by itself
        // (1024). Items without a DEFAULT row count as enabled.
        Right(QStringLiteral("DEFAULT"), QStringLiteral("Members1"), 1);
        Right(QStringLiteral("DEFAULT"), QStringLiteral("Exit1"), 1024);
        // Stored under the object OPTION and not TMainForm, so Stored never lists it. This row is
        // what makes BOSS a role that bypasses menu security.
        Right(QStringLiteral("BOSS"), QStringLiteral("$ADMINOPTION"), 0, QStringLiteral("OPTION"));
        Connect();
        Db().ApplicationType = atDues;

        menu_.setNativeMenuBar(false);
        QMenu* file = menu_.addMenu(QStringLiteral("&File"));
        // A submenu has its name on the QMenu, a plain item on its QAction, so the menu copy has
        // to read names from both.
        file->setObjectName(QStringLiteral("File1"));
        file->addAction(QStringLiteral("&Print..."))->setObjectName(QStringLiteral("Print1"));
        // Separators take no place in the copy: Print1 is number 1 and Exit1, after the separator,
        // is number 2.
        file->addSeparator();
        file->addAction(QStringLiteral("E&xit"))->setObjectName(QStringLiteral("Exit1"));
        menu_.addAction(QStringLiteral("&Members"))->setObjectName(QStringLiteral("Members1"));
        QMenu* reports = menu_.addMenu(QStringLiteral("&Reports"));
        reports->setObjectName(QStringLiteral("Reports1"));
        reports->addAction(QStringLiteral("Report &Manager"))->setObjectName(QStringLiteral("Rpt1"));
        context_.menu = &menu_;
    }
    // flags is a QVariant so that a null can be passed as well as a number. The default object is
    // the only one Stored reads.
    void Right(const QString& role, const QString& item, const QVariant& flags, const QString& object = QStringLiteral("TMainForm")) {
        db_->Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) "
                                 "values (?, 'DUES', ?, ?, ?)"),
                  {role, object, item, flags});
    }
    // The role's rows as "ITEM=FLAGS" ("null" for none), in item order.
    QStringList Stored(const QString& role) {
        QStringList rows;
        // isValid() keeps a null apart from 0, a difference the tests depend on: "Members1=null"
        // is an enabled DEFAULT row, "Members1=0" a role's own row that overrides one.
        for (const auto& row : db_->Rows(QStringLiteral("select SUBOBJECT_NAME, FLAGS from TVN_ROLE_DATA where ROLE_NAME = ? and "
                                                        "OBJECT_NAME = 'TMainForm' order by SUBOBJECT_NAME"),
                                         {role}))
            rows << row[0].toString() + u'=' + (row[1].isValid() ? row[1].toString() : QStringLiteral("null"));
        return rows;
    }
    // The menu copy as the designer holds it after loading the role, with some items switched.
    QList<TMenuCopyRow> Items(const TRoleMenuRights& rights, const std::map<QString, TMenuItemState>& states) {
        // The result holds the whole menu, with loaded states for the items not named, so Save
        // always gets a full picture and not a list of changes. A name in states that matches no
        // item is silently ignored.
        QList<TMenuCopyRow> items = CopyMenu(menu_);
        for (TMenuCopyRow& item : items) {
            item.state = rights.StateOf(item.itemName);
            if (auto it = states.find(item.itemName); it != states.end())
                item.state = it->second;
        }
        return items;
    }

    QMenuBar menu_;
};

// The first value is enabled, the second auto start.
const TMenuItemState kEnabled{true, false};
const TMenuItemState kAutoStart{true, true};
const TMenuItemState kOff{false, false};

}  // namespace

TEST_F(MenuRightsFixture, TheMenuCopyListsEveryItemDepthFirstWithPlainCaptions) {
    QStringList rows;
    // Captions lose the ampersand and the trailing dots, so "&Print..." becomes "Print". Items
    // directly on the bar get MainMenu as their parent.
    for (const TMenuCopyRow& row : CopyMenu(menu_))
        rows << QStringLiteral("%1:%2:%3:%4").arg(row.sortOrder).arg(row.itemName, row.itemCaption, row.parentName);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0:File1:File:MainMenu"), QStringLiteral("1:Print1:Print:File1"),
                                 QStringLiteral("2:Exit1:Exit:File1"), QStringLiteral("3:Members1:Members:MainMenu"),
                                 QStringLiteral("4:Reports1:Reports:MainMenu"), QStringLiteral("5:Rpt1:Report Manager:Reports1")}));
    struct Case {
        QVariant flags;
        TMenuItemState state;
    };
    // FLAGS is read as bits: 1 disables, 1024 starts the item by itself, and 1025 is both. Null
    // and 0 read the same, as enabled.
    for (const Case& c : std::vector<Case>{{QVariant(), kEnabled}, {0, kEnabled}, {1, kOff}, {1024, kAutoStart}, {1025, {false, true}}})
        EXPECT_EQ(MenuStateOfFlags(c.flags), c.state) << c.flags.toString().toStdString();
    // The way back is not an exact reverse: 1025 reads as disabled with auto start, is written as
    // 1024, and would then read as enabled with auto start.
    EXPECT_EQ(MenuFlagsOfState({false, true}), 1024);   // auto start wins
}

TEST_F(MenuRightsFixture, ARoleKeepsOnlyTheRowsThatDifferFromWhatItInherits) {
    Right(QStringLiteral("CLERK"), QStringLiteral("Print1"), 0);   // equal to what it inherits
    Right(QStringLiteral("CLERK"), QStringLiteral("Exit1"), 1024);
    TRoleMenuRights rights(Db(), QStringLiteral("DUES"));
    rights.Load(QStringLiteral("CLERK"));
    EXPECT_EQ(rights.StateOf(QStringLiteral("Members1")), kOff);
    // The item is stored as Exit1, so the lookup must ignore case.
    EXPECT_EQ(rights.StateOf(QStringLiteral("exit1")), kAutoStart);
    // Members1 needs an explicit 0: without a row the role would fall back to DEFAULT's 1 and the
    // item would be off again. File1 and Reports1 equal their baseline and get no row.
    rights.Save(Items(rights, {{QStringLiteral("Members1"), kEnabled},      // default off: a row with 0
                       {QStringLiteral("Rpt1"), kAutoStart},        // 1024
                       {QStringLiteral("Exit1"), kOff},             // rewritten to 1
                       {QStringLiteral("Print1"), kEnabled}}));     // the baseline: its row goes
    EXPECT_EQ(Stored(QStringLiteral("CLERK")),
              (QStringList{QStringLiteral("Exit1=1"), QStringLiteral("Members1=0"), QStringLiteral("Rpt1=1024")}));

    // Every item back to its baseline: no rows of its own are left.
    rights.Save(Items(rights, {{QStringLiteral("Members1"), kOff}, {QStringLiteral("Exit1"), kAutoStart},
                               {QStringLiteral("Rpt1"), kEnabled}}));
    EXPECT_TRUE(Stored(QStringLiteral("CLERK")).isEmpty());
}

TEST_F(MenuRightsFixture, DefaultRowsAreRewrittenOrAddedButNeverDeleted) {
    TRoleMenuRights rights(Db(), QStringLiteral("DUES"));
    rights.Load(QStringLiteral("DEFAULT"));
    // DEFAULT has no role to inherit from, so an enabled item is not a difference to record. The
    // Members1 row stays but its FLAGS become null, where CLERK got 0 for the same switch.
    rights.Save(Items(rights, {{QStringLiteral("Members1"), kEnabled},   // its row now reads enabled: NULL
                       {QStringLiteral("Print1"), kOff},         // a new row: 1
                       {QStringLiteral("Exit1"), kAutoStart}}));
    EXPECT_EQ(Stored(QStringLiteral("DEFAULT")),
              (QStringList{QStringLiteral("Exit1=1024"), QStringLiteral("Members1=null"), QStringLiteral("Print1=1")}));
}

TEST_F(MenuRightsFixture, ASubRoleInheritsItsParentsRows) {
    Right(QStringLiteral("CLERK"), QStringLiteral("Rpt1"), 1);
    TRoleMenuRights rights(Db(), QStringLiteral("DUES"));
    // States are looked up in the role's own rows first, then its parent's, then DEFAULT's.
    // CLERK_PT has none of its own: Rpt1 gets 1 from CLERK and Members1 gets 1 from DEFAULT.
    rights.Load(QStringLiteral("CLERK_PT"));
    EXPECT_EQ(rights.Parent(), QStringLiteral("CLERK"));
    EXPECT_EQ(rights.ParentNote(), QStringLiteral("Note: This role is a sub-role of role \"CLERK\""));
    EXPECT_EQ(rights.StateOf(QStringLiteral("Rpt1")), kOff);          // the parent's row
    EXPECT_EQ(rights.StateOf(QStringLiteral("Members1")), kOff);      // the parent has none: DEFAULT's
    // Left disabled as the parent has it: no row; enabled against the parent: a row with 0.
    rights.Save(Items(rights, {{QStringLiteral("Rpt1"), kOff}, {QStringLiteral("Members1"), kEnabled}}));
    EXPECT_EQ(Stored(QStringLiteral("CLERK_PT")), QStringList{QStringLiteral("Members1=0")});
    // The two items change places: Members1 is back at what it inherits and loses its row, while
    // Rpt1 now differs from CLERK's 1 and gets a 0.
    rights.Save(Items(rights, {{QStringLiteral("Rpt1"), kEnabled}, {QStringLiteral("Members1"), kOff}}));
    EXPECT_EQ(Stored(QStringLiteral("CLERK_PT")), QStringList{QStringLiteral("Rpt1=0")});
}

TEST_F(MenuRightsFixture, TheDesignerSwitchesItemsThroughItsPopupAndSavesThem) {
    Right(QStringLiteral("CLERK"), QStringLiteral("Rpt1"), 1024);
    TMenuEditForm form(context_);
    form.Prepare();
    EXPECT_EQ(form.RoleChoice()->itemText(0), QStringLiteral("DEFAULT"));
    form.ChooseRole(QStringLiteral("CLERK"));
    QTreeWidgetItem* print = form.NodeOf(QStringLiteral("Print1"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(0), QStringLiteral("Print"));
    // Members is off by default: hidden in the simulated menu, with the disabled picture.
    EXPECT_FALSE(form.SimulatedMenu()->findChild<QAction*>(QStringLiteral("Members1"))->isVisible());
    // The tree node keeps the name of its picture as text under Qt::UserRole + 2, which lets the
    // test check it without comparing images.
    EXPECT_EQ(form.NodeOf(QStringLiteral("Members1"))->data(0, Qt::UserRole + 2).toString(), QStringLiteral("disabled"));

    // An item that starts by itself, switched off: FLAGS 1 and the disabled picture.
    QTreeWidgetItem* report = form.NodeOf(QStringLiteral("Rpt1"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->data(0, Qt::UserRole + 2).toString(), QStringLiteral("auto start"));
    // The pop-up shows the item it was last updated for, so it is refreshed before each look.
    // Action 0 is the enabled check mark; action 1 is available only while the item is enabled.
    form.UpdatePopup(QStringLiteral("Rpt1"));
    EXPECT_TRUE(form.Popup()->actions()[1]->isEnabled());
    // Switching off must also clear auto start. Had it stayed set, MenuFlagsOfState would let it
    // win and the save would write 1024 instead of the 1 expected below.
    form.ToggleEnabled(QStringLiteral("Rpt1"));
    form.UpdatePopup(QStringLiteral("Rpt1"));
    EXPECT_FALSE(form.Popup()->actions()[0]->isChecked());
    EXPECT_FALSE(form.Popup()->actions()[1]->isEnabled());
    EXPECT_EQ(report->data(0, Qt::UserRole + 2).toString(), QStringLiteral("disabled"));
    EXPECT_TRUE(form.Changed());

    // Another role with unsaved changes: Yes saves them first.
    TDialogTestHook::Push(mrYes);
    form.ChooseRole(QStringLiteral("CLERK_PT"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("The role settings have been changed. Do you want to save them?"));
    // The changes land on CLERK, the role being left, so the save must happen before the form
    // switches to CLERK_PT.
    EXPECT_EQ(Stored(QStringLiteral("CLERK")), QStringList{QStringLiteral("Rpt1=1")});
    EXPECT_EQ(form.ParentLabel()->text(), QStringLiteral("Note: This role is a sub-role of role \"CLERK\""));
    EXPECT_FALSE(form.Changed());
}

TEST_F(MenuRightsFixture, RolesThatBypassMenuSecurityAreNamed) {
    TRoleMenuRights rights(Db(), QStringLiteral("DUES"));
    // ADM bypasses without any row set up for it here, BOSS through its $ADMINOPTION row, and
    // BOSS_PT below through its parent. No role is loaded: the question is answered for the name
    // passed in.
    EXPECT_TRUE(rights.BypassesMenuSecurity(QStringLiteral("ADM")));
    EXPECT_TRUE(rights.BypassesMenuSecurity(QStringLiteral("BOSS")));
    EXPECT_FALSE(rights.BypassesMenuSecurity(QStringLiteral("CLERK")));
    // Added after rights was built, so the sub-role link has to be found when the question is
    // asked.
    db_->Exec(QStringLiteral("insert into SUB_ROLE (ROLE_NAME, SUB_ROLE_NAME) values ('BOSS', 'BOSS_PT')"));
    EXPECT_TRUE(rights.BypassesMenuSecurity(QStringLiteral("BOSS_PT")));

    TMenuEditForm form(context_);
    form.ChooseRole(QStringLiteral("BOSS"));
    TDialogTestHook::Push(mrOk);
    form.RoleListClosed();
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              QStringLiteral("Note that BOSS role bypasses all menu security. Changes made here will not affect this role."));
}

TEST_F(MenuRightsFixture, TwoAdministratorsSavingTheSameRoleLeaveOneRowPerItem) {
    // A second connection to the database, under its own DatabaseName, stands for another
    // workstation, so neither side learns of the other's save through a shared object.
    TDatabase second;
    second.AliasName = QStringLiteral("OVTEST");
    second.DatabaseName = QStringLiteral("SecondWorkstation");
    SetValueOfName(second.Params, QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
    second.Open();
    TRoleMenuRights mine(Db(), QStringLiteral("DUES"));
    TRoleMenuRights theirs(second, QStringLiteral("DUES"));
    // Both load before either saves. At its own save, mine still remembers Members1 as having no
    // row, although theirs has just inserted one.
    mine.Load(QStringLiteral("CLERK"));
    theirs.Load(QStringLiteral("CLERK"));
    // Both switch Members on (it is off by default); the other saves first.
    theirs.Save(Items(theirs, {{QStringLiteral("Members1"), kEnabled}}));
    // Save must cope with a row that appeared since Load: Members1 ends up once, with 0, and the
    // Rpt1 change in the same save still goes through.
    mine.Save(Items(mine, {{QStringLiteral("Members1"), kEnabled}, {QStringLiteral("Rpt1"), kOff}}));
    EXPECT_EQ(Stored(QStringLiteral("CLERK")), (QStringList{QStringLiteral("Members1=0"), QStringLiteral("Rpt1=1")}));
}
