// Role rights on a real screen: hidden controls and tabs, read-only fields, data sets that refuse
// inserts, menu items and radio buttons; taking the rights back (with ClearAll or after a role
// change) restores exactly what they changed; the per-user and "DEFAULT" settings that come after
// them; and the hints of a whole form.
#include "support/RoleRightsFixture.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/ControlHints.h"
#include "framework/forms/FormDataComponents.h"
#include "framework/controls/RadioGroup.h"
#include "framework/rights/RoleControlProperties.h"
#include "framework/rights/TableRoleRights.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/DataSource.h"
#include "support/TestDatabaseName.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// An edit with a picture mask, which a read-only right switches off while it lasts.
class ProbeMaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool UsePictureMask READ UsePictureMask WRITE SetUsePictureMask)
public:
    using QLineEdit::QLineEdit;
    bool UsePictureMask() const { return mask_; }
    void SetUsePictureMask(bool on) { mask_ = on; }

private:
    // Starts on, so a false after the rights are applied shows that they switched it off, and a
    // true after ClearAll shows that they put it back.
    bool mask_ = true;
};

// An edit that cannot be made read-only: handling it fails.
class ProbeFailingEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    using QLineEdit::QLineEdit;
    // Answers false whatever was set, so code that asks first cannot take the edit for read-only
    // already and pass over the setter below.
    bool ReadOnly() const { return false; }
    // The message reappears word for word in the dialog text expected by
    // AnErrorOnOneComponentAsksWhetherToGoOn, so the two have to change together.
    void SetReadOnly(bool) { throw std::runtime_error("the edit is sealed"); }
};

// The rights rows address this form by its class name and its controls by their object names.
// Renaming either one here silently detaches the rows that the tests write, so the strings in
// AddRight must follow.
class TMemberProbeForm : public QWidget {
    Q_OBJECT
public:
    TMemberProbeForm() {
        auto* layout = new QVBoxLayout(this);
        // Makes a named edit as a child of the form. The parent owns it, which is why nothing in
        // this class deletes its controls.
        auto edit = [this, layout](const QString& name) {
            auto* e = new QLineEdit(this);
            e->setObjectName(name);
            layout->addWidget(e);
            return e;
        };
        ssnEdit = edit(QStringLiteral("SSNEdit"));
        layoutHidden = edit(QStringLiteral("LayoutHiddenEdit"));
        // Hidden before any right is looked at. This is the control that must still be hidden once
        // the rights are taken back.
        layoutHidden->setVisible(false);
        notesEdit = edit(QStringLiteral("NotesEdit"));
        lastNameEdit = edit(QStringLiteral("LastNameEdit"));
        phoneEdit = new ProbeMaskEdit(this);
        phoneEdit->setObjectName(QStringLiteral("PhoneEdit"));
        layout->addWidget(phoneEdit);
        tabs = new QTabWidget(this);
        // The pages are made without a parent; addTab takes them over. Their order fixes the
        // indexes used in the expectations: Dues is tab 0 and Notes is tab 1.
        duesPage = new QWidget;
        duesPage->setObjectName(QStringLiteral("DuesPage"));
        notesPage = new QWidget;
        notesPage->setObjectName(QStringLiteral("NotesPage"));
        tabs->addTab(duesPage, QStringLiteral("Dues"));
        tabs->addTab(notesPage, QStringLiteral("Notes"));
        layout->addWidget(tabs);
        statusGroup = new TRadioGroup(this);
        statusGroup->setObjectName(QStringLiteral("StatusGroup"));
        // The order matters to the radio test: once "Retired" is removed, "Withdrawn" moves from
        // button 2 to button 1.
        statusGroup->SetItems({QStringLiteral("Active"), QStringLiteral("Retired"), QStringLiteral("Withdrawn")});
        layout->addWidget(statusGroup);
        menuBar = new QMenuBar(this);
        QMenu* memberMenu = menuBar->addMenu(QStringLiteral("Member"));
        deleteItem = memberMenu->addAction(QStringLiteral("Delete"));
        // The name goes on the action, not on the menu, because the rights row for
        // "DeleteMemberItem" hides the single item.
        deleteItem->setObjectName(QStringLiteral("DeleteMemberItem"));
    }
    QLineEdit *ssnEdit, *layoutHidden, *notesEdit, *lastNameEdit;
    ProbeMaskEdit* phoneEdit;
    QTabWidget* tabs;
    QWidget *duesPage, *notesPage;
    TRadioGroup* statusGroup;
    QMenuBar* menuBar;
    QAction* deleteItem;
};

// Asks whether the widget would be visible if its parent were. The forms here are never shown on
// screen, so isVisible() would answer false for every control, restricted or not.
bool Shown(const QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

// Gives each test a real one-row member table. A test writes its rights rows, logs in, builds a
// form, binds it if it needs data, and only then calls SetDataControls.
class RoleRightsOnScreens : public RoleRightsFixture {
protected:
    void SetUp() override {
        RoleRightsFixture::SetUp();
        InstallTableRoleRights();
        // The statement has no provision for a table that already exists, so each test has to
        // start in a database without PROBE_RIGHTS_MEMBER.
        Exec(QStringLiteral("create table PROBE_RIGHTS_MEMBER (MEMBER_ID integer not null primary key, "
                            "LAST_NAME varchar(30), PHONE varchar(20))"));
        Exec(QStringLiteral("insert into PROBE_RIGHTS_MEMBER values (1, 'Adams', '111')"));
    }
    void TearDown() override {
        // The data set goes first, so no open query is left on the member table while the base
        // class tears down. Resetting is harmless in tests that never bound any data.
        dataSet_.reset();
        RoleRightsFixture::TearDown();
    }
    // The form's data set on the member table, bound to the last-name and phone edits.
    void BindMemberData(TMemberProbeForm& form) {
        dataSet_ = std::make_unique<TtvnSQLDataSet>();
        dataSet_->SetName(QStringLiteral("MemberSDS"));
        dataSet_->SetDatabaseName(TestDatabaseName());
        dataSet_->SetSQLText(QStringLiteral("select MEMBER_ID, LAST_NAME, PHONE from PROBE_RIGHTS_MEMBER"));
        dataSet_->Open();
        source_.SetDataSet(dataSet_.get());
        TFormDataComponents& data = TFormDataComponents::Of(&form);
        data.AddDataSource(QStringLiteral("MemberDS"), &source_);
        data.BindField(form.lastNameEdit, &source_, QStringLiteral("LAST_NAME"));
        data.BindField(form.phoneEdit, &source_, QStringLiteral("PHONE"));
    }
    // Dereferences dataSet_ unchecked, so it may be called only after BindMemberData.
    TField* Field(const char* name) { return dataSet_->FieldByName(QString::fromLatin1(name)); }
    // One row for each kind of target. For controls and menu items 1 hides; on a tab page bit 29
    // hides the tab and bit 30 disables it; on the table 16 refuses inserts; on a field 2 makes it
    // read-only. A field can be named in two ways: as the table plus the column, or as
    // "TABLE.COLUMN" plus "$FIELD". LAST_NAME uses the first and PHONE the second.
    void AddCommonRights() {
        const QString form = QStringLiteral("TMemberProbeForm");
        AddRight(QStringLiteral("CLERK"), form, QStringLiteral("SSNEdit"), 1);
        AddRight(QStringLiteral("CLERK"), form, QStringLiteral("LayoutHiddenEdit"), 1);
        AddRight(QStringLiteral("CLERK"), form, QStringLiteral("NotesPage"), 1 << 29);
        AddRight(QStringLiteral("CLERK"), form, QStringLiteral("DuesPage"), 1 << 30);
        AddRight(QStringLiteral("CLERK"), form, QStringLiteral("DeleteMemberItem"), 1);
        AddRight(QStringLiteral("CLERK"), QStringLiteral("PROBE_RIGHTS_MEMBER"), QStringLiteral("$MASTER"), 16);
        AddRight(QStringLiteral("CLERK"), QStringLiteral("PROBE_RIGHTS_MEMBER"), QStringLiteral("LAST_NAME"), 2);
        AddRight(QStringLiteral("CLERK"), QStringLiteral("PROBE_RIGHTS_MEMBER.PHONE"), QStringLiteral("$FIELD"), 2);
    }
    // Expects the rows of AddCommonRights and a form passed to BindMemberData; without the latter
    // dataSet_ is null.
    void ExpectRightsApplied(TMemberProbeForm& form) {
        EXPECT_FALSE(Shown(form.ssnEdit));
        EXPECT_FALSE(Shown(form.layoutHidden));
        EXPECT_FALSE(form.tabs->isTabVisible(1));
        EXPECT_FALSE(form.tabs->isTabEnabled(0));
        EXPECT_FALSE(form.deleteItem->isVisible());
        EXPECT_FALSE(dataSet_->AllowInserts());
        // The 16 on the table takes away inserts alone, so updates and deletes must have stayed
        // open.
        EXPECT_TRUE(dataSet_->AllowUpdates());
        EXPECT_TRUE(dataSet_->AllowDeletes());
        EXPECT_TRUE(Field("LAST_NAME")->ReadOnly());
        EXPECT_TRUE(form.lastNameEdit->isReadOnly());
        EXPECT_TRUE(Field("PHONE")->ReadOnly());
        EXPECT_TRUE(form.phoneEdit->isReadOnly());
        EXPECT_FALSE(form.phoneEdit->UsePictureMask());
        // No row names MEMBER_ID, so this shows that the rights on its neighbours do not spill
        // over to the whole data set.
        EXPECT_FALSE(Field("MEMBER_ID")->ReadOnly());
        // Bit 16 of the tag records that a right, and not the layout, hid the control. Taking the
        // rights back depends on that difference.
        EXPECT_TRUE(ComponentTagBitIsSet(form.ssnEdit, 16));
        EXPECT_TRUE(ComponentTagBitIsSet(form.phoneEdit, 25));
        // The layout had hidden it already: nothing to remember, nothing to give back.
        EXPECT_FALSE(ComponentTagBitIsSet(form.layoutHidden, 16));
    }
    // The reverse of ExpectRightsApplied, but without the menu item, because ClearAll does not
    // bring that back and the callers would otherwise need different expectations.
    void ExpectRightsTakenBack(TMemberProbeForm& form) {
        EXPECT_TRUE(Shown(form.ssnEdit));
        // If the rights showed every control they have a hide row for, this edit would appear
        // although the layout never meant it to.
        EXPECT_FALSE(Shown(form.layoutHidden));
        EXPECT_TRUE(form.tabs->isTabVisible(1));
        EXPECT_TRUE(form.tabs->isTabEnabled(0));
        EXPECT_TRUE(dataSet_->AllowInserts());
        EXPECT_FALSE(Field("LAST_NAME")->ReadOnly());
        EXPECT_FALSE(form.lastNameEdit->isReadOnly());
        EXPECT_FALSE(Field("PHONE")->ReadOnly());
        EXPECT_FALSE(form.phoneEdit->isReadOnly());
        EXPECT_TRUE(form.phoneEdit->UsePictureMask());
    }

    // Null until BindMemberData is called; several tests work on controls alone and leave it so.
    std::unique_ptr<TtvnSQLDataSet> dataSet_;
    TDataSource source_;
    TDialogTestScope dialogs_;
};

TEST_F(RoleRightsOnScreens, RightsHideRestrictAndLockAndClearAllGivesEverythingBack) {
    AddCommonRights();
    Login(QStringLiteral("CLERK"));
    TMemberProbeForm form;
    BindMemberData(form);
    // NotesEdit has no row among the common rights. Comparing its tag before and after shows that
    // applying and clearing leave no trace on an unrestricted control.
    const int notesTag = ComponentTag(form.notesEdit);

    Db().SetDataControls(&form);
    ExpectRightsApplied(form);
    // A second application changes nothing further.
    Db().SetDataControls(&form);
    // This covers the tag bits too. If the second pass took the hidden SSNEdit for one hidden by
    // the layout, bit 16 would be lost and ClearAll could no longer show it.
    ExpectRightsApplied(form);

    // The second argument asks for the rights to be taken back instead of applied.
    Db().SetDataControls(&form, true);
    ExpectRightsTakenBack(form);
    EXPECT_EQ(ComponentTag(form.notesEdit), notesTag);
    EXPECT_TRUE(Shown(form.notesEdit));
    // Menu items come back through ResetMenu, or with the next application of the rights.
    EXPECT_FALSE(form.deleteItem->isVisible());
    QAction* hiddenByProgram = form.menuBar->actions()[0]->menu()->addAction(QStringLiteral("Merge"));
    hiddenByProgram->setVisible(false);
    // Together with setVisible(false), tag bit 0 marks an item that the program itself keeps
    // hidden. ResetMenu has to tell it from DeleteMemberItem, which a right hid, and show only the
    // latter.
    SetComponentTagBit(hiddenByProgram, 0);
    Db().ResetMenu(form.menuBar);
    EXPECT_TRUE(form.deleteItem->isVisible());
    EXPECT_FALSE(hiddenByProgram->isVisible());
}

TEST_F(RoleRightsOnScreens, ARoleChangeWithoutTheRightsRestoresTheScreen) {
    AddCommonRights();
    Login(QStringLiteral("CLERK"));
    TMemberProbeForm form;
    BindMemberData(form);
    Db().SetDataControls(&form);
    ExpectRightsApplied(form);

    // Changes the role without a new Login: the name in Params is replaced and LoadRoles reads the
    // rows of OFFICE, of which there are none.
    SetValueOfName(Db().Params, QStringLiteral("RoleName"), QStringLiteral("OFFICE"));
    QString master;
    Db().LoadRoles(QStringLiteral("OFFICE"), master);
    // There is no ClearAll in between. The call itself has to undo what CLERK's rights left on the
    // form, or the restrictions would outlive the role.
    Db().SetDataControls(&form);
    ExpectRightsTakenBack(form);
}

TEST_F(RoleRightsOnScreens, AFormRightAboveTwoLocksEveryDataSetAndAFieldRightOfZeroReopensUpdates) {
    // No row names the table or its fields. The 3 on "$FORM" alone has to refuse inserts, updates
    // and deletes and make the bound fields read-only.
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberProbeForm"), QStringLiteral("$FORM"), 3);
    Login(QStringLiteral("CLERK"));
    TMemberProbeForm form;
    BindMemberData(form);
    Db().SetDataControls(&form);
    EXPECT_FALSE(dataSet_->AllowInserts());
    EXPECT_FALSE(dataSet_->AllowUpdates());
    EXPECT_FALSE(dataSet_->AllowDeletes());
    EXPECT_TRUE(Field("LAST_NAME")->ReadOnly());
    EXPECT_TRUE(form.phoneEdit->isReadOnly());
    Db().SetDataControls(&form, true);
    EXPECT_TRUE(dataSet_->AllowUpdates());
    EXPECT_FALSE(Field("LAST_NAME")->ReadOnly());

    AddRight(QStringLiteral("OFFICE"), QStringLiteral("PROBE_RIGHTS_MEMBER"), QStringLiteral("$MASTER"), 8);
    // The table's 8 bears on updates as a whole, while the 0 opens PHONE. The data set must
    // therefore accept updates, since a writable field is of no use in a set that refuses them.
    AddRight(QStringLiteral("OFFICE"), QStringLiteral("PROBE_RIGHTS_MEMBER.PHONE"), QStringLiteral("$FIELD"), 0);
    TMemberProbeForm other;
    // Drops the data set that CLERK's rights worked on before the next login; BindMemberData then
    // makes a new one, so no state is carried into the second half.
    dataSet_.reset();
    Login(QStringLiteral("OFFICE"));
    BindMemberData(other);
    Db().SetDataControls(&other);
    EXPECT_TRUE(dataSet_->AllowUpdates());
    EXPECT_FALSE(Field("PHONE")->ReadOnly());
}

TEST_F(RoleRightsOnScreens, RadioItemsAreRemovedOrDisabledAndTheAdministratorIsLeftAlone) {
    // Radio items are addressed by the group's object name and the item's caption, with no form
    // name in the row. Here 1 removes the item and 128 keeps it but disables its button.
    AddRight(QStringLiteral("CLERK"), QStringLiteral("StatusGroup"), QStringLiteral("Retired"), 1);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("StatusGroup"), QStringLiteral("Withdrawn"), 128);
    AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMemberProbeForm"), QStringLiteral("SSNEdit"), 1);
    Login(QStringLiteral("CLERK"));
    TMemberProbeForm form;
    Db().SetDataControls(&form);
    // An assertion, because the button indexes below make sense only if exactly two items are
    // left.
    ASSERT_EQ(form.statusGroup->Items(), QStringList({QStringLiteral("Active"), QStringLiteral("Withdrawn")}));
    EXPECT_TRUE(form.statusGroup->Button(0)->isEnabled());
    EXPECT_FALSE(form.statusGroup->Button(1)->isEnabled());
    // CLERK has no row of its own for SSNEdit, so it is the "DEFAULT" row that hides it.
    EXPECT_FALSE(Shown(form.ssnEdit));

    Login(QStringLiteral("ADM"));
    // A new form, as the clerk's has already lost a radio item. The "DEFAULT" row is still in the
    // table and must not touch the administrator's screen.
    TMemberProbeForm adminForm;
    Db().SetDataControls(&adminForm);
    EXPECT_TRUE(Shown(adminForm.ssnEdit));
    EXPECT_EQ(adminForm.statusGroup->Items().size(), 3);
}

TEST_F(RoleRightsOnScreens, ARoleRightAndAUserSettingOnOneControlCombine) {
    const QString form = QStringLiteral("TMemberProbeForm");
    // The role's rights are bit sets ...
    AddRight(QStringLiteral("CLERK"), form, QStringLiteral("SSNEdit"), 2);
    AddRight(QStringLiteral("CLERK"), form, QStringLiteral("NotesEdit"), 1);
    // ... the rows of "DEFAULT" and of a user name are setting numbers, the user's coming last.
    AddRight(QStringLiteral("sysdba"), form.toUpper(), QStringLiteral("SSNEdit"), 3);
    // The role hides NotesEdit with 1 and the user's 0 shows it again. LastNameEdit does the same
    // between "DEFAULT", which disables it with 3, and the user's 0.
    AddRight(QStringLiteral("SYSDBA"), form, QStringLiteral("NotesEdit"), 0);
    AddRight(QStringLiteral("DEFAULT"), form, QStringLiteral("LastNameEdit"), 3);
    AddRight(QStringLiteral("SYSDBA"), form, QStringLiteral("LastNameEdit"), 0);
    AddRight(QStringLiteral("DEFAULT"), form, QStringLiteral("NotesPage"), 4);
    // A row for a control that the form does not have must be passed over without disturbing the
    // others.
    AddRight(QStringLiteral("DEFAULT"), form, QStringLiteral("NoSuchControl"), 1);
    Login(QStringLiteral("CLERK"));
    TMemberProbeForm screen;
    Db().SetDataControls(&screen);
    // Has to run after SetDataControls. In the reverse order the role's 1 would come last and
    // NotesEdit would stay hidden.
    ApplyRoleControlProperties(Db(), &screen);

    EXPECT_TRUE(screen.ssnEdit->isReadOnly());
    // The user's 3 is a number, not the bits 1 and 2: it disables the edit without hiding it. The
    // rows for it also differ in case from the names in use and must match all the same.
    EXPECT_FALSE(screen.ssnEdit->isEnabled());
    EXPECT_TRUE(Shown(screen.notesEdit));
    EXPECT_TRUE(screen.lastNameEdit->isEnabled());
    EXPECT_FALSE(screen.tabs->isTabVisible(1));

    // Taking the rights back gives back what the rights changed; the settings are not rights.
    Db().SetDataControls(&screen, true);
    EXPECT_FALSE(screen.ssnEdit->isReadOnly());
    EXPECT_FALSE(screen.ssnEdit->isEnabled());
}

TEST_F(RoleRightsOnScreens, ASettingRowThatCannotBeReadHidesItsControl) {
    const QString form = QStringLiteral("TMemberProbeForm");
    // Written as plain SQL to get a NULL into FLAGS, which the calls to AddRight, each with a
    // number, do not do.
    Exec("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) "
         "values ('DEFAULT', 'DUES', 'TMEMBERPROBEFORM', 'SSNEdit', NULL)");
    // 77 lies outside the known settings 0 to 5. Like NULL it must end in the stricter result, a
    // hidden control.
    AddRight(QStringLiteral("DEFAULT"), form, QStringLiteral("NotesEdit"), 77);
    Login(QStringLiteral("CLERK"));
    TMemberProbeForm screen;
    ApplyRoleControlProperties(Db(), &screen);
    EXPECT_FALSE(Shown(screen.ssnEdit)) << "a NULL setting left the control open";
    EXPECT_FALSE(Shown(screen.notesEdit)) << "an unknown setting left the control open";
    EXPECT_TRUE(Shown(screen.lastNameEdit));
}

TEST_F(RoleRightsOnScreens, AnErrorOnOneComponentAsksWhetherToGoOn) {
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberProbeForm"), QStringLiteral("SealedEdit"), 2);
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberProbeForm"), QStringLiteral("SSNEdit"), 1);
    Login(QStringLiteral("CLERK"));
    int terminations = 0;
    // The hook counts instead of ending the test program. It holds a reference to a local
    // variable, so it must not remain installed after this function, hence the nullptr at the end.
    SetRightsTerminateHook([&terminations] { ++terminations; });
    for (TModalResult answer : {mrYes, mrCancel}) {
        SCOPED_TRACE(answer);
        // Clears the dialogs of the previous round, so that the count of one below belongs to this
        // answer alone.
        TDialogTestHook::Reset();
        TMemberProbeForm form;
        (new ProbeFailingEdit(&form))->setObjectName(QStringLiteral("SealedEdit"));
        // The answer has to be waiting before the rights are applied, because the question is
        // asked in the middle of SetDataControls.
        TDialogTestHook::Push(answer);
        Db().SetDataControls(&form);
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text,
                  QStringLiteral("An error occurred in SetDataControls. \rThe specific error was: the edit is sealed\r"
                                 "Please contact your administrator\rContinue (Yes) or Exit (Cancel)?"));
        EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
        // Yes goes on with the next component; Cancel ends the program and stops here.
        EXPECT_EQ(Shown(form.ssnEdit), answer != mrYes);
    }
    EXPECT_EQ(terminations, 1);
    SetRightsTerminateHook(nullptr);
}

TEST_F(RoleRightsOnScreens, ANamedDataSetOfTheFormFollowsItsReadOnlyBit) {
    AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberProbeForm"), QStringLiteral("MemberSDS"), 2);
    Login(QStringLiteral("CLERK"));
    TMemberProbeForm form;
    BindMemberData(form);
    // This row finds the data set by the name registered here, not by its table, and its 2 sets
    // ReadOnly on the set as a whole.
    TFormDataComponents::Of(&form).AddDataSet(QStringLiteral("MemberSDS"), dataSet_.get());
    Db().SetDataControls(&form);
    EXPECT_TRUE(dataSet_->ReadOnly());
    // Not a remembered right: ClearAll leaves it as the right set it.
    Db().SetDataControls(&form, true);
    EXPECT_TRUE(dataSet_->ReadOnly());
}

TEST(RoleControlSettings, EachSettingNumberChangesItsProperty) {
    // An edit and a tab page; a page's Visible and Enabled are its tab's.
    struct Case {
        int setting;
        // The first three are expected of the edit, the last two of the page's tab. Settings 4 and
        // 5 act on the tab alone: 4 hides it, 5 disables it, and the edit keeps its state.
        bool visible, readOnly, enabled, tabVisible, tabEnabled;
    } cases[] = {
        {0, true, false, true, true, true},  {1, false, false, true, false, true}, {2, true, true, true, true, true},
        {3, true, false, false, true, false}, {4, true, false, true, false, true}, {5, true, false, true, true, false},
        // A setting the program cannot read hides the component, as 1 does.
        {9, false, false, true, false, true}, {-1, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // A new form for each case, so that one setting cannot build on the result of the one
        // before.
        QWidget form;
        auto* edit = new QLineEdit(&form);
        auto* tabs = new QTabWidget(&form);
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("Page"));
        // On a fresh edit and tab, setting 0 would pass even if it did nothing, so 1 to 5 are
        // applied first to give it something to undo.
        if (c.setting == 0) {
            // Setting 0 undoes every other one.
            for (int setting = 1; setting <= 5; ++setting) {
                ApplyRoleControlSetting(edit, setting);
                ApplyRoleControlSetting(page, setting);
            }
        }
        ApplyRoleControlSetting(edit, c.setting);
        ApplyRoleControlSetting(page, c.setting);
        EXPECT_EQ(edit->isVisibleTo(&form), c.visible);
        EXPECT_EQ(edit->isReadOnly(), c.readOnly);
        EXPECT_EQ(edit->isEnabledTo(&form), c.enabled);
        EXPECT_EQ(tabs->isTabVisible(0), c.tabVisible);
        EXPECT_EQ(tabs->isTabEnabled(0), c.tabEnabled);
    }
}

TEST(ControlHints, AWholeFormGetsTheBalloonHintAndThreePartTexts) {
    QWidget form;
    // Makes an edit whose tool tip is the raw hint text. The tests read the same property again to
    // see what SetupControlHints made of it.
    auto hinted = [&form](const QString& hint) {
        auto* e = new QLineEdit(&form);
        e->setToolTip(hint);
        return e;
    };
    QLineEdit* plain = hinted(QStringLiteral("Member's last name"));
    QLineEdit* titled = hinted(QStringLiteral("Phone|Home phone number"));
    QLineEdit* full = hinted(QStringLiteral("Dues|Paid through|2"));
    QLineEdit* none = hinted(QString());

    SetupControlHints(&form, htBalloon, hiTVN, 0, 4000);
    // The parts are title, description and image number. A text without a bar is taken as the
    // description, so the title stays empty, and hiTVN adds the 0.
    EXPECT_EQ(plain->toolTip(), QStringLiteral("|Member's last name|0"));
    EXPECT_EQ(titled->toolTip(), QStringLiteral("Phone|Home phone number|0"));
    // A text that already has three parts keeps its own image number.
    EXPECT_EQ(full->toolTip(), QStringLiteral("Dues|Paid through|2"));
    EXPECT_EQ(none->toolTip(), QString());
    // Even a control without a text gets the hint object. There is one for all controls, so a
    // later call with another style changes it for every one of them.
    EXPECT_EQ(CustomHintOf(none), &TtvnBalloonHint::Shared());
    EXPECT_EQ(TtvnBalloonHint::Shared().Style, bhsBalloon);
    // The 0 passed as the delay does not mean "at once": it comes out as 1500. The 4000 is taken
    // as it is.
    EXPECT_EQ(TtvnBalloonHint::Shared().Delay, 1500);
    EXPECT_EQ(TtvnBalloonHint::Shared().HideAfter, 4000);

    // A second run leaves the texts as the first made them.
    SetupControlHints(&form, htStandard, hiNone, 200, -1);
    EXPECT_EQ(plain->toolTip(), QStringLiteral("|Member's last name|0"));
    EXPECT_EQ(TtvnBalloonHint::Shared().Style, bhsStandard);

    QLineEdit* later = hinted(QStringLiteral("Title|Description"));
    SetupControlHints(&form, htDefault, hiNone, 200, -1);
    // htDefault takes the custom hint off again, and the text of an edit added since then is left
    // in two parts.
    EXPECT_EQ(CustomHintOf(plain), nullptr);
    EXPECT_EQ(later->toolTip(), QStringLiteral("Title|Description"));
    SetupControlHints(&form, htStandard, hiNone, 200, -1);
    // hiNone is written as -1, so even a hint without an image ends up with three parts and is
    // recognised on the next run.
    EXPECT_EQ(later->toolTip(), QStringLiteral("Title|Description|-1"));

    EXPECT_THROW(SetupControlHints(&form, htStandard, hiNone, -5, -1), std::out_of_range);
    EXPECT_EQ(GetHintImageStr(hiZoom), QStringLiteral("2"));
}

}  // namespace

#include "RoleRightsTest.moc"
