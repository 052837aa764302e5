// The security form through its widgets on a real database: the rights pages by role view, a flag
// click, a new Forms row, the Roles page's dialogs, the Fields page and a code's roles.
#include "shell/administration/AdminFixture.h"
#include "shell/security/CodeRoleLists.h"
#include "shell/security/RoleAdministration.h"
#include "shell/security/SecurityForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Fixture for the security form. SetUp seeds roles and rights through db_, connects, and builds
// the form. The tests then act through the form's widgets and models and mostly check the result
// with direct queries on db_, so a change that stays in the form without reaching the tables is
// noticed.
class SecurityScreen : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // Each role is created in the database and also registered for DUES, because the form
        // lists registered roles while deletion is checked against RDB$ROLES. The name is spliced
        // into the first statement, since a role name in DDL cannot be a parameter.
        for (const QString& role : {QStringLiteral("CLERK"), QStringLiteral("CLERK_PT"), QStringLiteral("MANAGER")}) {
            db_->Exec(QStringLiteral("create role %1").arg(role));
            db_->Exec(QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values ('DUES', ?)"), {role});
        }
        db_->Exec(QStringLiteral("insert into SUB_ROLE (ROLE_NAME, SUB_ROLE_NAME) values ('CLERK', 'CLERK_PT')"));
        // The seven rows are chosen for their counts: four plain DUES rows, two special ones
        // (TMainForm/Members1 and $FORM) and one for REFERRAL. The Objects page therefore shows 4
        // rows with special items hidden and 6 without, and the REFERRAL row in neither case.
        AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 1);
        AddRight(QStringLiteral("CLERK_PT"), QStringLiteral("TMemberForm"), QStringLiteral("NotesMemo"), 2);
        AddRight(QStringLiteral("DEFAULT"), QStringLiteral("TMemberForm"), QStringLiteral("PhoneEdit"), 2);
        AddRight(QStringLiteral("MANAGER"), QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit"), 0);
        AddRight(QStringLiteral("CLERK"), QStringLiteral("TMainForm"), QStringLiteral("Members1"), 1024);
        AddRight(QStringLiteral("CLERK"), QStringLiteral("TMemberForm"), QStringLiteral("$FORM"), 8);
        AddRight(QStringLiteral("CLERK"), QStringLiteral("OTHER_TYPE_ROW"), QStringLiteral("X"), 0, QStringLiteral("REFERRAL"));
        Connect();
        // The application type is set before the form is built, and the expected lists below hold
        // for DUES.
        Db().ApplicationType = atDues;
        form_ = std::make_unique<TSecurityForm>(context_);
        form_->show();
    }
    void TearDown() override {
        // The form was built on the fixture's context, so it goes before the base class tears that
        // down. Left to the destructor, it would outlive AdminFixture::TearDown.
        form_.reset();
        AdminFixture::TearDown();
    }
    // The type is stored as SUPEROBJECT_NAME and defaults to DUES; a test row for another
    // application has to name it.
    void AddRight(const QString& role, const QString& object, const QString& subObject, int flags,
                  const QString& type = QStringLiteral("DUES")) {
        db_->Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) "
                                 "values (?, ?, ?, ?, ?)"),
                  {role, type, object, subObject, flags});
    }
    // Reads what the page's model holds, not the table, so the role view, the special-items box
    // and the row order all show in the result. An empty column leaves an empty part, as in
    // "/STAFF.STAFF_NAME/$FIELD".
    QStringList Rows(const QString& page) {
        TRightsPageModel* model = form_->PageModel(page);
        QStringList rows;
        for (int i = 0; i < model->rowCount(); ++i)
            rows << model->Value(i, QStringLiteral("ROLE_NAME")).toString() + u'/' +
                        model->Value(i, QStringLiteral("OBJECT_NAME")).toString() + u'/' +
                        model->Value(i, QStringLiteral("SUBOBJECT_NAME")).toString();
        return rows;
    }
    // Reads the stored value past the form. The query filters neither by type nor by object, so
    // the role and sub-object passed in must identify a single row.
    int Flags(const QString& role, const QString& subObject) {
        return db_->Scalar(QStringLiteral("select FLAGS from TVN_ROLE_DATA where ROLE_NAME = ? and SUBOBJECT_NAME = ?"),
                           {role, subObject}).toInt();
    }

    std::unique_ptr<TSecurityForm> form_;
};

}  // namespace

TEST_F(SecurityScreen, TheObjectsPageShowsTheRowsOfTheViewedRoles) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Security"));
    EXPECT_EQ(form_->Pages()->count(), 16);
    EXPECT_EQ(form_->Pages()->tabText(form_->Pages()->currentIndex()), QStringLiteral("Roles"));
    form_->ShowPage(QStringLiteral("Objects"));
    // Every role of this application type, ordered by role; the menu and form rows stay hidden.
    EXPECT_EQ(Rows(QStringLiteral("Objects")),
              (QStringList{QStringLiteral("CLERK/TMemberForm/SSNEdit"), QStringLiteral("CLERK_PT/TMemberForm/NotesMemo"),
                           QStringLiteral("DEFAULT/TMemberForm/PhoneEdit"), QStringLiteral("MANAGER/TMemberForm/SSNEdit")}));
    // A sub-role is shown with its parent's rows and the default rows.
    form_->ShowOneRole(QStringLiteral("CLERK_PT"));
    // MANAGER's row drops out, being neither the sub-role's own, its parent's nor a default one,
    // which leaves three of the four.
    EXPECT_EQ(Rows(QStringLiteral("Objects")),
              (QStringList{QStringLiteral("CLERK/TMemberForm/SSNEdit"), QStringLiteral("CLERK_PT/TMemberForm/NotesMemo"),
                           QStringLiteral("DEFAULT/TMemberForm/PhoneEdit")}));
    form_->ShowAllRoles();
    form_->HideSpecialItems()->setChecked(false);
    EXPECT_EQ(Rows(QStringLiteral("Objects")).size(), 6);
}

TEST_F(SecurityScreen, TickingABoxRebuildsFlagsAndANewFormsRowDeniesEverything) {
    form_->ShowPage(QStringLiteral("Objects"));
    // The menu row is special and is in the model only while this box is off. With it hidden,
    // indexOf would give -1 and the assertion below would stop the test before SetBox.
    form_->HideSpecialItems()->setChecked(false);
    TRightsPageModel* objects = form_->PageModel(QStringLiteral("Objects"));
    const int menuRow = int(Rows(QStringLiteral("Objects")).indexOf(QStringLiteral("CLERK/TMainForm/Members1")));
    ASSERT_GE(menuRow, 0);
    objects->SetBox(menuRow, QStringLiteral("TabHidden"), true);
    // The row started at 1024. No box stands for that bit, so rebuilding leaves TabHidden alone,
    // and the value is in the table without a separate save.
    EXPECT_EQ(Flags(QStringLiteral("CLERK"), QStringLiteral("Members1")), 1 << 29);

    // Viewing a single role comes first because AddRow takes no role; the new row is stored under
    // the viewed one, MANAGER.
    form_->ShowOneRole(QStringLiteral("MANAGER"));
    form_->ShowPage(QStringLiteral("Forms"));
    TRightsPageModel* forms = form_->PageModel(QStringLiteral("Forms"));
    const int row = forms->AddRow();
    ASSERT_GE(row, 0);
    // 56 is 8 + 16 + 32, the starting flags of the Forms page.
    EXPECT_EQ(forms->Value(row, QStringLiteral("FLAGS")).toInt(), 56);
    const auto stored = db_->Rows(QStringLiteral("select SUPEROBJECT_NAME, SUPEROBJECT_INT, FLAGS from TVN_ROLE_DATA "
                                                 "where ROLE_NAME = 'MANAGER' and SUBOBJECT_NAME = '$FORM'"));
    // MANAGER has no $FORM row in the seed, so the one found here is the new one. The assertion
    // also guards the indexing below.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0].toString(), QStringLiteral("DUES"));
    EXPECT_EQ(stored[0][1].toInt(), 1);
    EXPECT_EQ(stored[0][2].toInt(), 56);
    // The option pages fix their object and sub-object.
    form_->ShowPage(QStringLiteral("Auto Shutdown"));
    form_->PageModel(QStringLiteral("Auto Shutdown"))->AddRow();
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from TVN_ROLE_DATA where ROLE_NAME = 'MANAGER' and "
                                         "OBJECT_NAME = 'OPTION' and SUBOBJECT_NAME = '$SHUTDOWN'")).toInt(), 1);
}

TEST_F(SecurityScreen, ARoleIsDeletedOnlyAfterAnUppercaseYes) {
    form_->SelectRole(QStringLiteral("MANAGER"));
    // Dialog answers are queued before the click, in the order the dialogs open: OK to the
    // warning, the typed word, then OK to the closing message.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("yes"));
    TDialogTestHook::Push(mrOk);
    form_->DeleteRoleClick();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("You must type uppercase YES to delete this Role."));
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from RDB$ROLES where RDB$ROLE_NAME = 'MANAGER'")).toInt(), 1);

    // Reset clears the recorded dialogs, so the second attempt is judged by its own messages.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    TDialogTestHook::Push(mrOk);
    form_->DeleteRoleClick();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Role was Deleted."));
    // MANAGER is registered for DUES alone, so deleting it drops the role itself. A role
    // registered for a second type would stay.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from RDB$ROLES where RDB$ROLE_NAME = 'MANAGER'")).toInt(), 0);
    EXPECT_EQ(form_->RoleList()->count(), 2);
}

TEST_F(SecurityScreen, RolesAndMembersAreAddedThroughThePrompts) {
    TDialogTestHook::PushInput(QStringLiteral("auditor"));
    form_->AddRoleClick();
    // The typed name is stored in upper case and the new role becomes the current one, which is
    // why the user prompt below needs no SelectRole first.
    EXPECT_EQ(form_->CurrentRole(), QStringLiteral("AUDITOR"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("Add Role"));
    TDialogTestHook::PushInput(QStringLiteral("bob"));
    form_->AddUserToRoleClick();
    ASSERT_EQ(form_->UserGrid()->rowCount(), 1);
    EXPECT_EQ(form_->UserGrid()->item(0, 0)->text(), QStringLiteral("BOB"));
    EXPECT_EQ(form_->UserGrid()->item(0, 1)->text(), QStringLiteral("ADM user"));   // granted by SYSDBA as DIZA

    // Without this reset, Shown()[0] below would still be the Add Role prompt and not the delete
    // question.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    TDialogTestHook::Push(mrOk);
    form_->DeleteUserFromRoleClick();
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Delete User \"BOB\" from Role \"AUDITOR\"?"));
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("User was deleted from Role."));
    EXPECT_EQ(form_->UserGrid()->rowCount(), 0);

    form_->SelectRole(QStringLiteral("CLERK"));
    // The one sub-role is CLERK_PT from the seed; AUDITOR makes it two.
    EXPECT_EQ(form_->SubRoleList()->count(), 1);
    form_->AddSubRoleClick(QStringLiteral("AUDITOR"));
    EXPECT_EQ(form_->SubRoleList()->count(), 2);
}

TEST_F(SecurityScreen, AFieldRightNeedsATableAndAField) {
    form_->ShowPage(QStringLiteral("Fields"));
    // Returns the refusal's text, or an empty string when the right was added. Other exception
    // types pass through and fail the test.
    auto error = [this] {
        try {
            form_->AddFieldRightClick();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(error(), QStringLiteral("You must choose a table"));
    form_->FieldTable()->setCurrentIndex(form_->FieldTable()->findText(QStringLiteral("STAFF")));
    // Called by hand after the index is set, before the field list is searched. If findText did
    // not find STAFF it would give -1, leaving no table chosen.
    form_->FieldTableChosen();
    EXPECT_EQ(error(), QStringLiteral("You must choose a field"));
    form_->FieldField()->setCurrentIndex(form_->FieldField()->findText(QStringLiteral("STAFF_NAME")));
    EXPECT_EQ(error(), QString());
    // Table and field are joined with a dot as the object name, and $FIELD is the sub-object. The
    // role part is empty because no single role is being viewed.
    EXPECT_EQ(Rows(QStringLiteral("Fields")), QStringList{QStringLiteral("/STAFF.STAFF_NAME/$FIELD")});
}

TEST_F(SecurityScreen, OneRoleSeesItsOwnAndTheDefaultCodesOfAReminderGroup) {
    db_->Exec(QStringLiteral("insert into REMINDER_GROUP (REMINDER_GROUP_CODE, DESCRIPTION) values ('DUES', 'Dues')"));
    db_->Exec(QStringLiteral("insert into REMINDER_GROUP (REMINDER_GROUP_CODE, DESCRIPTION) values ('REF', 'Referral')"));
    db_->Exec(QStringLiteral("insert into REMINDER_GROUP_ROLE (REMINDER_GROUP_CODE, USER_ROLE) values ('DUES', 'DEFAULT')"));
    db_->Exec(QStringLiteral("insert into REMINDER_GROUP_ROLE (REMINDER_GROUP_CODE, USER_ROLE) values ('REF', 'MANAGER')"));
    form_->ShowPage(QStringLiteral("Reminders"));
    TCodeRolesSection* groups = form_->Section(QStringLiteral("REMINDER_GROUP"));
    ASSERT_NE(groups, nullptr);
    // Every role: the first group's roles.
    EXPECT_EQ(groups->RoleRows()->RecordCount(), 1);
    // No code is passed, so the role goes to the current group, DUES, which then has DEFAULT and
    // CLERK.
    groups->AddRole(QStringLiteral("CLERK"));
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from REMINDER_GROUP_ROLE where REMINDER_GROUP_CODE = 'DUES'")).toInt(), 2);

    form_->ShowOneRole(QStringLiteral("MANAGER"));
    EXPECT_EQ(groups->RoleRows()->RecordCount(), 2);   // REF for MANAGER and DUES for DEFAULT
    // With one role in view the arguments turn round: the empty role stands for MANAGER and the
    // code is given. MANAGER then has REF and DUES.
    groups->AddRole(QString(), QStringLiteral("DUES"));
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from REMINDER_GROUP_ROLE where USER_ROLE = 'MANAGER'")).toInt(), 2);
}
