// The member's codes: the skills check list (one delete and one insert for a swap, nothing written
// without a change, opened at the letter typed in the skill edit), the keys that open a check list,
// the report codes through the shared check-list write, and the custom-field columns and their count.
#include "records/referral/ReferralFixture.h"

#include "db/connection/tvnDatabase.h"
#include "records/dialogs/MemberReportCodeDlg.h"
#include "records/helper/CustomFieldColumns.h"
#include "records/controls/SpareFieldBoxes.h"
#include "records/member/MemberForm.h"
#include "records/member/MemberLookupValues.h"
#include "records/member/MemberOrganizingPage.h"
#include "records/member/OrganizedContractors.h"
#include "records/controls/DBLookupCombo.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/districts/MemberDistricts.h"
#include <QDialog>
#include <QListWidget>
#include "records/controls/DBControls.h"
#include "components/audit/FieldAuditDisplay.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "components/prompts/EditLookupDlg.h"
#include "platform/data/Field.h"
#include <QLabel>
#include <QMenu>
#include <QGroupBox>
#include "records/member/MemberReferralPage.h"
#include "records/referral/SkillConditionEntryDlg.h"
#include "support/EditKeys.h"
#include "support/ModalDialogDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Member 11 starts with one skill, ARC, out of four codes. In code order these are ARC, BEND, BOOM
// and CRANE, so typing b lands on BEND, the first of two, and typing c on CRANE.
class MemberCodes : public ReferralFixture {
protected:
    void SetUp() override {
        ReferralFixture::SetUp();
        // Each string carries both quoted values, so the single %1 fills the whole values list.
        for (const char* skill : {"'ARC', 'Arc welding'", "'BEND', 'Conduit bending'", "'BOOM', 'Boom truck'", "'CRANE', 'Crane'"})
            db_->Exec(QStringLiteral("insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION) values (%1)").arg(QString::fromLatin1(skill)));
        db_->Exec("insert into APPLICANT_SKILL (MEMBER_TABLE_ID, JOB_SKILL_CODE) values (11, 'ARC')");
    }
    // Reads the member's codes from the table in code order, so that the result can be compared
    // with a fixed list.
    QStringList Skills() {
        QStringList codes;
        for (const auto& row : db_->Rows("select JOB_SKILL_CODE from APPLICANT_SKILL where MEMBER_TABLE_ID = 11 order by 1"))
            codes << row[0].toString();
        return codes;
    }
    // Writes seen by the database: a trigger counts every insert and delete on APPLICANT_SKILL.
    void CountWrites() {
        // Each insert adds a row of 1 and each delete a row of -1, so a swap leaves two rows
        // rather than a sum of zero. Call this after SetUp, as here, or the fixture's own ARC
        // would be counted.
        db_->Exec("create table SKILL_WRITES (N integer)");
        db_->ExecScript("SET TERM ^ ;\nCREATE TRIGGER T_COUNT_I FOR APPLICANT_SKILL AFTER INSERT AS BEGIN "
                        "INSERT INTO SKILL_WRITES VALUES (1); END^\nCREATE TRIGGER T_COUNT_D FOR APPLICANT_SKILL AFTER DELETE AS BEGIN "
                        "INSERT INTO SKILL_WRITES VALUES (-1); END^\nSET TERM ; ^\n");
    }
    // The dialogs work through the application's database, while db_ is the test's own attachment.
    // What db_ reads back has therefore been committed.
    TDatabase& Database() { return DataForm()->Database(); }
};

TEST_F(MemberCodes, ASwapIsOneDeleteAndOneInsertAndNoChangeWritesNothing) {
    CountWrites();
    {
        TSkillConditionEntryDlg dialog(Database(), 11);
        // The result is the number of codes written: 0 when the ticks match the table, 2 for the
        // swap below.
        EXPECT_EQ(dialog.WriteChanges(), 0);
    }
    EXPECT_EQ(Count("SKILL_WRITES"), 0);
    TSkillConditionEntryDlg dialog(Database(), 11);
    // The list holds all the skill codes, not just the member's, which is why CRANE can be reached
    // and ticked.
    ASSERT_EQ(dialog.AllJobSkillsSDS.RecordCount(), 4);
    dialog.TargetGridKeyPress(u' ');  // ARC, the first row, unticked
    // A letter moves to a code and a space flips the tick of the row it stands on, so the order of
    // these keys matters: the space after c ticks CRANE.
    dialog.TargetGridKeyPress(u'c');
    EXPECT_EQ(dialog.AllJobSkillsSDS.FieldByName("JOB_SKILL_CODE")->AsString(), "CRANE");
    dialog.TargetGridKeyPress(u' ');
    EXPECT_EQ(dialog.WriteChanges(), 2);
    EXPECT_EQ(Skills(), QStringList({"CRANE"}));
    EXPECT_EQ(db_->Scalar("select count(*) from SKILL_WRITES where N = 1").toInt(), 1);
    EXPECT_EQ(db_->Scalar("select count(*) from SKILL_WRITES where N = -1").toInt(), 1);
}

TEST_F(MemberCodes, AFailedWriteLeavesEveryCodeAsItWas) {
    // The trigger refuses CRANE alone. BEND is a valid insert and ARC a valid delete, so a write
    // that was not a single transaction could leave BEND behind or lose ARC.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_TEST 'skill refused'^\nCREATE TRIGGER T_FAIL FOR APPLICANT_SKILL "
                    "BEFORE INSERT AS BEGIN IF (NEW.JOB_SKILL_CODE = 'CRANE') THEN EXCEPTION E_TEST; END^\nSET TERM ; ^\n");
    TSkillConditionEntryDlg dialog(Database(), 11);
    dialog.TargetGridKeyPress(u' ');  // ARC off
    dialog.TargetGridKeyPress(u'b');
    dialog.TargetGridKeyPress(u' ');  // BEND on
    dialog.TargetGridKeyPress(u'c');
    dialog.TargetGridKeyPress(u' ');  // CRANE on: refused
    EXPECT_THROW(dialog.WriteChanges(), std::exception);
    // ARC is back and BEND is absent: both the delete and the accepted insert were undone with the
    // refused one.
    EXPECT_EQ(Skills(), QStringList({"ARC"}));
}

TEST_F(MemberCodes, WithoutSkillCodesTheEditorSaysWhereToEnterThem) {
    // The member's skills go first, so that no row is left naming a code that has been deleted.
    db_->Exec("delete from APPLICANT_SKILL");
    db_->Exec("delete from JOB_SKILL");
    try {
        // The constructor itself must throw; the failure on the next line is reached only when it
        // does not.
        TSkillConditionEntryDlg dialog(Database(), 11);
        ADD_FAILURE() << "opened on no skills";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("No skill codes have been entered to select from.")) << e.what();
    }
}

TEST_F(MemberCodes, TheKeysThatOpenACheckList) {
    // One key press: the text typed, whether it was Backspace or had Ctrl held, the codes already
    // in the edit, and the character the list should open at. A null QChar means that the list
    // stays shut.
    struct Case {
        const char* text;
        bool backspace, ctrl;
        const char* current;
        QChar opens;
    };
    // A letter or digit opens the list at itself, whatever the edit holds. A full stop or
    // Backspace opens it at the first character of the current codes, so ARC gives A and CRANE
    // gives C; with no current code the full stop stands for itself. Ctrl with a letter, a space
    // and a tilde open nothing.
    const Case cases[] = {
        {"b", false, false, "", u'b'},   {"7", false, false, "ARC", u'7'}, {".", false, false, "ARC", u'A'},
        {"", true, false, "CRANE", u'C'}, {".", false, false, "", u'.'},   {"b", false, true, "", QChar()},
        {" ", false, false, "", QChar()}, {"~", false, false, "", QChar()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckListOpeningKey(c.text, c.backspace, c.ctrl, c.current), c.opens) << c.text << " after " << c.current;
}

TEST_F(MemberCodes, TypingBInTheSkillEditOpensTheSkillsAtB) {
    TMemberForm* screen = OpenScreen();
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    // The referral page has to be the current one before its edit can take the focus and the key.
    screen->MainPageControl->setCurrentWidget(screen->ReferralSheet);
    QLineEdit* edit = screen->ReferralPage->SkillCustomEdit;
    EXPECT_EQ(edit->text(), "ARC");
    QString opensAt;
    // Registered before the key is typed, because the dialog is modal: TypeKeys does not return
    // until the dialog has closed.
    modal_dialogs::WhenModal<TSkillConditionEntryDlg>([&opensAt](TSkillConditionEntryDlg* dialog) {
        // The row is read before anything is ticked, so it shows where the typed letter alone has
        // put the list.
        opensAt = dialog->AllJobSkillsSDS.FieldByName("JOB_SKILL_CODE")->AsString();
        dialog->TargetGridKeyPress(u' ');  // BEND ticked
        // Accepting is enough to write the ticks; the test does not call WriteChanges itself.
        dialog->accept();
    });
    edit->setFocus();
    TypeKeys(edit, "b");
    // BOOM also begins with b, so this shows that the first match in code order is taken.
    EXPECT_EQ(opensAt, "BEND");
    EXPECT_EQ(edit->text(), "ARC, BEND") << "the letter never reached the edit; the skills were written and shown";
}

TEST_F(MemberCodes, TheReportCodesWriteThroughTheSharedCheckList) {
    db_->Exec("insert into CATEGORY_CODE (CATEGORY_CODE, DESCRIPTION) values ('STEWARD', 'Steward')");
    db_->Exec("insert into CATEGORY_CODE (CATEGORY_CODE, DESCRIPTION) values ('VOTER', 'Registered voter')");
    db_->Exec("insert into MEMBER_CODE (MEMBER_TABLE_ID, CATEGORY_CODE) values (11, 'STEWARD')");
    // A dialog that nobody touched writes nothing, although STEWARD is already ticked in it.
    EXPECT_EQ(TMemberReportCodeDlg(Database(), 11).WriteChanges(), 0);
    TMemberReportCodeDlg dialog(Database(), 11);
    // The same keys as in the skills list, sent to the search object: the space unticks STEWARD on
    // the first row, v moves to VOTER and the second space ticks it.
    dialog.Search().KeyTyped(u' ');
    dialog.Search().KeyTyped(u'v');
    dialog.Search().KeyTyped(u' ');
    // One delete and one insert.
    EXPECT_EQ(dialog.WriteChanges(), 2);
    // LIST joins all the member's codes into one string, so plain VOTER also proves that STEWARD
    // has gone and that nothing was added twice.
    EXPECT_EQ(db_->Scalar("select list(CATEGORY_CODE) from MEMBER_CODE where MEMBER_TABLE_ID = 11").toString(), "VOTER");
}

TEST(CustomFieldColumns, GroupsGoToTheirPagesAndAnEmptyOneTakesNoRoom) {
    // Two columns on the basic page, three on the local page; group 4 has no field control.
    const std::vector<TCustomFieldPlace> places = PlaceCustomFieldColumns({3, 2, 4, 1, 5, 2, 2}, 2, 3, 10, 20);
    struct Expected {
        TCustomFieldPage page;
        int column, left;
    };
    // Groups 1 and 2 take the basic page's two places, groups 3 to 5 the local page's three, and 6
    // and 7 are left for the spare page. Group 4 is hidden but still uses up a local place, so
    // group 6 does not move up; it takes no column, so group 5 stands in column 1. Columns are 186
    // apart: 16 and 202, 26 and 212, 8 and 194. The first left edge is 6 past the 10 or 20 passed
    // in for its page.
    const Expected expected[] = {{TCustomFieldPage::Basic, 0, 16},  {TCustomFieldPage::Basic, 1, 202},
                                 {TCustomFieldPage::Local, 0, 26},  {TCustomFieldPage::Hidden, -1, 0},
                                 {TCustomFieldPage::Local, 1, 212}, {TCustomFieldPage::Spare, 0, 8},
                                 {TCustomFieldPage::Spare, 1, 194}};
    // Stops the test here on a wrong size, since the loop indexes seven places.
    ASSERT_EQ(places.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // Names the group in a failure message, counting from one as the group numbers do.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(places[i].Page, expected[i].page);
        EXPECT_EQ(places[i].Column, expected[i].column);
        EXPECT_EQ(places[i].Left, expected[i].left);
    }
}

TEST_F(MemberCodes, NineColumnsAreRefusedAndEightAreKept) {
    // Dialogs are answered from a queue while this is in scope, so the answers must be pushed
    // before the call that needs them.
    TDialogTestScope dialogs;
    int count = 2;
    TDialogTestHook::PushInput("9");
    // Answers the message that follows the refused 9. The accepted 8 below needs no such answer.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(ChangeColumnCountOnTab(count, "Basic", "LocalColumnsOnBasic"));
    EXPECT_EQ(count, 2);
    // A refused number must not reach the stored options either, or it would come back the next
    // time they are read.
    EXPECT_EQ(options_.count("LocalColumnsOnBasic"), 0u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, "Change number of Custom field Columns");
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Number of columns to display on Basic Tab:");
    TDialogTestHook::PushInput("8");
    EXPECT_TRUE(ChangeColumnCountOnTab(count, "Basic", "LocalColumnsOnBasic"));
    // The count is passed by reference and changed together with the stored option, so the caller
    // does not have to read the option again.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(options_["LocalColumnsOnBasic"], "8");
}

}  // namespace

namespace {

TEST_F(MemberCodes, TheCustomFieldsFallIntoColumnsOnTheirPagesAndAreWrittenWithTheMember) {
    // Twelve custom columns: eleven fill the first box, the twelfth opens the second.
    for (int i = 1; i <= 12; ++i)
        db_->Exec(QStringLiteral("ALTER TABLE MEMBER_CUSTOM ADD C%1 VARCHAR(10)").arg(i));
    // Set before the screen opens. One basic column takes the first box and no local column takes
    // any, so the second box falls through to the spare page.
    options_["LocalColumnsOnBasic"] = "1";
    options_["LocalColumnsOnLocal"] = "0";
    TMemberForm* screen = OpenScreen();
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    ASSERT_NE(screen->CustomFields, nullptr);
    // One control for each added column: C1 to C11 in the first box and C12 in the second.
    ASSERT_EQ(screen->CustomFields->Controls().size(), 12u);
    QGroupBox* first = screen->CustomFields->Boxes[0];
    QGroupBox* second = screen->CustomFields->Boxes[1];
    EXPECT_TRUE(screen->TabSheet1->isAncestorOf(first)) << "one column on the basic page";
    EXPECT_TRUE(screen->Sparetab->isAncestorOf(second)) << "none on the local page: the rest are spare";
    for (size_t i = 2; i < 7; ++i)
        EXPECT_TRUE(screen->CustomFields->Boxes[i]->isHidden()) << "an empty box takes no room: " << i + 1;

    // The spare page must be showing first: a widget on a hidden tab is not visible and could not
    // take the focus for typing.
    screen->MainPageControl->setCurrentWidget(screen->Sparetab);
    auto* twelfth = qobject_cast<QLineEdit*>(screen->CustomFields->ControlOf(QStringLiteral("C12")));
    ASSERT_NE(twelfth, nullptr);
    ASSERT_TRUE(twelfth->isVisible());
    twelfth->setFocus();
    TypeKeys(twelfth, QStringLiteral("XL"));
    LeaveEdit(twelfth);
    // The custom field lives in MEMBER_CUSTOM, yet the member's ordinary Save writes it.
    screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar("select C12 from MEMBER_CUSTOM where MEMBER_TABLE_ID = 11").toString(), QStringLiteral("XL"));

    // With no column on the basic page the first box joins the spare page, before the second.
    screen->LocalColumnsOnBasic = 0;
    // Moves the existing boxes to match the new count while the screen stays open.
    screen->PlaceLocalColumns();
    EXPECT_TRUE(screen->Sparetab->isAncestorOf(first));
    EXPECT_LT(first->x(), second->x() + 1) << "group order is column order";
}

}  // namespace

namespace {

TEST_F(MemberCodes, EnterEditLookupValuesEditsTheSkillOrReportCodesBehindTheControl) {
    // The callback grants the right, and its viewOnly flag decides whether the editor may change
    // anything. Here both are set for full editing.
    SetLookupEditRights([](bool& viewOnly) {
        viewOnly = false;
        return true;
    });
    TMemberForm* screen = OpenScreen();
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    ASSERT_NE(screen->LookupValues, nullptr);
    QLineEdit* skills = screen->ReferralPage->SkillCustomEdit;
    // The skill edit and the report code grid share one popup menu, so the menu by itself cannot
    // tell which table is meant.
    EXPECT_EQ(ControlPopupMenu(skills), screen->LookupValues->LookupTablePopup);
    EXPECT_EQ(ControlPopupMenu(screen->CodeGrid), screen->LookupValues->LookupTablePopup);

    // The skill edit: a new skill code is written to JOB_SKILL.
    emit skills->customContextMenuRequested(QPoint(1, 1));
    // The menu request records the control it came from, and AddLookupValues1 edits the codes
    // behind that control. The request must therefore come before the trigger.
    EXPECT_EQ(screen->TargetControl, skills);
    modal_dialogs::WhenModal<TEditLookupDlg>([](TEditLookupDlg* dialog) {
        TDataSet& table = *dialog->wwDBGrid1->DataSet();
        // The description field shows that the editor was opened on the skill table and not on
        // another lookup table.
        EXPECT_NE(table.FindField(QStringLiteral("JOB_SKILL_DESCRIPTION")), nullptr);
        // The new row has to be started before its fields can be set. No post is made here: the OK
        // button alone gets the row written.
        dialog->wwDBNavigator1->BtnClick(nbInsert);
        table.FieldByName(QStringLiteral("JOB_SKILL_CODE"))->SetAsString("WELD");
        table.FieldByName(QStringLiteral("JOB_SKILL_DESCRIPTION"))->SetAsString("Welding");
        dialog->bbOK->click();
    });
    // Runs the modal editor, so the callback above has done its work by the time this returns.
    screen->LookupValues->AddLookupValues1->trigger();
    EXPECT_EQ(db_->Scalar("select JOB_SKILL_DESCRIPTION from JOB_SKILL where JOB_SKILL_CODE = 'WELD'").toString(), "Welding");

    // The report codes: titled and labelled as report codes.
    emit screen->CodeGrid->customContextMenuRequested(QPoint(1, 1));
    // Filled in while the dialog is open and checked after it has closed, when its label and table
    // may be gone.
    QString title, codeLabel;
    modal_dialogs::WhenModal<TEditLookupDlg>([&](TEditLookupDlg* dialog) {
        title = dialog->PromptLabel->text();
        TDataSet& table = *dialog->wwDBGrid1->DataSet();
        codeLabel = table.FieldByName(QStringLiteral("CATEGORY_CODE"))->DisplayLabel();
        dialog->wwDBNavigator1->BtnClick(nbInsert);
        table.FieldByName(QStringLiteral("CATEGORY_CODE"))->SetAsString("STEWARD");
        table.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString("Shop steward");
        dialog->bbOK->click();
    });
    screen->LookupValues->AddLookupValues1->trigger();
    EXPECT_TRUE(title.contains(QStringLiteral("REPORT CODES"))) << title.toStdString();
    EXPECT_EQ(codeLabel, QStringLiteral("REPORT CODE"));
    EXPECT_EQ(db_->Scalar("select DESCRIPTION from CATEGORY_CODE where CATEGORY_CODE = 'STEWARD'").toString(), "Shop steward");

    // Without the right the editor refuses and says so.
    SetLookupEditRights(nullptr);
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    screen->LookupValues->AddLookupValues1->trigger();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "You do not have permission to edit lookup tables");
}

}  // namespace

namespace {

TEST_F(MemberCodes, TheOrganisingDetailsFollowYesAndTheirChoicesTheJobClassIndustry) {
    // Two job classes that differ in industry, so that moving the member from one to the other
    // must change the list of choices.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, IO_INDUSTRY_CODE) values ('BLD', 'B')");
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, IO_INDUSTRY_CODE) values ('IND', 'I')");
    db_->Exec("update MEMBER set JOB_CLASS_CODE = 'BLD' where MEMBER_TABLE_ID = 11");
    TMemberForm* screen = OpenScreen();
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    TMemberOrganizingPage& org = *screen->OrganizingPage;
    screen->MainPageControl->setCurrentWidget(screen->OrgTab);
    EXPECT_EQ(org.IOOrganizedCombo->currentText(), QString());
    // With no answer to the organized question, the four details cannot be filled in.
    for (QWidget* detail : std::initializer_list<QWidget*>{org.OrganizedCombo, org.ContractorEdit, org.TimeInTradeEdit,
                                                          org.InactiveReasonCombo})
        EXPECT_FALSE(detail->isEnabled()) << detail->objectName().toStdString();

    // Chosen by its stored value: T is shown as Yes, as the check after the refresh confirms.
    org.IOOrganizedCombo->ChooseValue(QStringLiteral("T"));
    EXPECT_TRUE(org.OrganizedCombo->isEnabled());
    EXPECT_TRUE(org.InactiveReasonCombo->isEnabled());
    QStringList choices;
    for (int i = 0; i < org.OrganizedCombo->count(); ++i)
        choices << org.OrganizedCombo->itemText(i);
    EXPECT_EQ(choices, QStringList({"Election", "Stripped", "Employer Signed"})) << "the shell's list for industry B";
    org.OrganizedCombo->ChooseValue(QStringLiteral("Stripped"));
    screen->SaveButton->click();
    // In SQL a null on either side makes the whole joined value null, so this one comparison needs
    // both columns to have been written.
    EXPECT_EQ(db_->Scalar("select ORGANIZED || '|' || HOW_ORGANIZED from MEMBER_UNION where MEMBER_TABLE_ID = 11").toString(),
              QStringLiteral("T|Stripped"));

    // Another industry's class changes the choices the next time the page shows.
    db_->Exec("update MEMBER set JOB_CLASS_CODE = 'IND' where MEMBER_TABLE_ID = 11");
    // The class was changed behind the screen's back, so the member is read again first. Going to
    // another page and back then shows the organizing page afresh, which is when its choices are
    // rebuilt.
    screen->RefreshButton->click();
    screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
    screen->MainPageControl->setCurrentWidget(screen->OrgTab);
    EXPECT_EQ(org.IOOrganizedCombo->currentText(), QStringLiteral("Yes"));
    choices.clear();
    for (int i = 0; i < org.OrganizedCombo->count(); ++i)
        choices << org.OrganizedCombo->itemText(i);
    // Election is in both lists, but Stripped, the value just saved, is not among the choices for
    // industry I.
    EXPECT_EQ(choices, QStringList({"Election", "Card Check", "Voluntary Recognition", "Internal Drive"}));

    // The details follow the answer in both directions: No disables them again.
    org.IOOrganizedCombo->ChooseValue(QStringLiteral("F"));
    EXPECT_FALSE(org.OrganizedCombo->isEnabled());
}

TEST_F(MemberCodes, TheContractorIsChosenFromEmployersAndContractorsAndANewNameIsKeptAtOnce) {
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ZAP', 'Zap Electric')");
    db_->Exec("insert into ORGANIZED_CONTRACTOR (CONTRACTOR_NAME) values ('Bolt Bros')");
    // Without this the contractor combo would be disabled, as it is one of the details that depend
    // on the answer Yes.
    db_->Exec("update MEMBER_UNION set ORGANIZED = 'T' where MEMBER_TABLE_ID = 11");
    TMemberForm* screen = OpenScreen();
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    screen->MainPageControl->setCurrentWidget(screen->OrgTab);
    TDBLookupCombo* contractor = screen->OrganizingPage->ContractorEdit;
    ASSERT_TRUE(contractor->isEnabled());
    // Sorted here, so the comparison does not depend on the order in which employers and
    // contractors are listed.
    const auto listed = [contractor] {
        QStringList names;
        for (int row = 0; row < contractor->count(); ++row)
            names << contractor->RowCode(row);
        names.sort();
        return names;
    };
    // The popup is shown once before the rows are read, as it would be for a user picking a name.
    contractor->showPopup();
    contractor->hidePopup();
    EXPECT_EQ(listed(), QStringList({"Bolt Bros", "Zap Electric"})) << "employers' names with the contractors named";

    // A listed name is chosen, nothing is added; the same name in another case is not added either.
    const int zap = contractor->findText(QStringLiteral("Zap Electric"));
    ASSERT_GE(zap, 0);
    contractor->setCurrentIndex(zap);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit contractor->activated(zap);
    EXPECT_EQ(contractor->Edit()->text(), QStringLiteral("Zap Electric"));
    // Replaces the whole text the way a user would. Leaving the edit is the step that matters,
    // because that is when a new name is added.
    const auto typeName = [contractor](const QString& name) {
        TDBLookupEdit* edit = contractor->Edit();
        edit->setFocus();
        edit->selectAll();
        PressKey(edit, Qt::Key_Delete);
        TypeKeys(edit, name);
        LeaveEdit(edit);
    };
    typeName(QStringLiteral("zap electric"));
    // Still only Bolt Bros: the employer Zap Electric is matched whatever the case of the letters
    // typed.
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR"), 1);

    // Another workstation names a contractor after this list was read: typing it here adds nothing
    // twice and says nothing.
    db_->Exec("insert into ORGANIZED_CONTRACTOR (CONTRACTOR_NAME) values ('Amp Co')");
    // Dialogs shown so far. The same number at the end proves that neither Amp Co nor Volt & Sons
    // brought up a message.
    const qsizetype before = TDialogTestHook::Shown().size();
    typeName(QStringLiteral("Amp Co"));
    // The combo's list does not have this name yet, so it is the adding itself that must cope with
    // a row that already exists.
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR where CONTRACTOR_NAME = 'Amp Co'"), 1);

    // A new name is kept at once, before the member is saved, and offered from then on.
    typeName(QStringLiteral("Volt & Sons"));
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR where CONTRACTOR_NAME = 'Volt & Sons'"), 1) << "committed on leaving the edit";
    // The list in memory is brought up to date too, so typing the name again would find it there.
    EXPECT_TRUE(contractor->InList(QStringLiteral("Volt & Sons")));
    EXPECT_EQ(TDialogTestHook::Shown().size(), before);
    screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar("select ORGANIZED_CONTRACTOR from MEMBER_UNION where MEMBER_TABLE_ID = 11").toString(),
              QStringLiteral("Volt & Sons"));
    // Bolt Bros, Amp Co and Volt & Sons. Saving the member added no further row.
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR"), 3);
}

TEST_F(MemberCodes, AContractorNameIsKeptOnceAndRefusedWhenTooLong) {
    TDatabase& database = Database();
    // Another workstation (the test's own attachment) added the name after this one decided it was new.
    db_->Exec("insert into ORGANIZED_CONTRACTOR (CONTRACTOR_NAME) values ('Volt & Sons')");
    // A name that is already there counts as success, since the caller only needs it to exist.
    EXPECT_NO_THROW(OrganizedContractors::Add(database, QStringLiteral("Volt & Sons")));
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR where CONTRACTOR_NAME = 'Volt & Sons'"), 1);

    struct TCase {
        QString Typed;
        bool Refused;
        int Rows;  // rows of ORGANIZED_CONTRACTOR afterwards
    };
    // Exactly as long as a name may be, so one more character must be refused.
    const QString widest(OrganizedContractors::kNameWidth, QLatin1Char('W'));
    // The cases share one table, so the row counts build up from the 1 row of Volt & Sons. Blanks
    // add nothing and are no error. The widest name plus X is refused and the count stays at 1.
    // The widest name with two blanks on each side is accepted, giving 2, which shows that the
    // length is measured after trimming. Amp Co makes 3.
    const std::vector<TCase> cases{
        {QStringLiteral("   "), false, 1},
        {widest + QLatin1Char('X'), true, 1},
        {QStringLiteral("  ") + widest + QStringLiteral("  "), false, 2},
        {QStringLiteral(" Amp Co "), false, 3},
    };
    for (const TCase& c : cases) {
        bool refused = false;
        try {
            OrganizedContractors::Add(database, c.Typed);
        } catch (const EDatabaseError& e) {
            // Only a database error counts as a refusal; an exception of another type would leave
            // the loop and fail the test.
            refused = true;
            EXPECT_EQ(e.Message(), QStringLiteral("The contractor name is too long: at most 35 characters."));
        }
        EXPECT_EQ(refused, c.Refused) << c.Typed.toStdString();
        EXPECT_EQ(Count("ORGANIZED_CONTRACTOR"), c.Rows) << c.Typed.toStdString();
    }
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR where CONTRACTOR_NAME = 'Amp Co'"), 1) << "kept trimmed";
}

}  // namespace

namespace {

// Stands in for the dialogs behind the district buttons: it answers each question with yes and
// records what it was asked and offered.
class RecordingDistrictHost : public IDistrictHost {
public:
    QStringList Asked;
    QString Choice;
    // The district the chooser was opened on and the number offered, joined by a colon: 1:2 means
    // opened on district 1 with two to choose from.
    QString OfferedOn;
    int SetUps = 0;
    // Saying yes is what leads the screen on to EditDivisions, so SetUps rises after an offer to
    // enter divisions.
    bool Ask(const QString& question) override {
        Asked << question;
        return true;
    }
    // The division is passed both ways: it comes in as the member's current district and goes out
    // as the chosen one. With no Choice set it returns false, as a cancelled dialog would, and
    // leaves the division unchanged.
    bool ChooseDistrict(QWidget*, const std::vector<TDistrictChoice>& districts, QString& division) override {
        OfferedOn = division + u':' + QString::number(int(districts.size()));
        if (Choice.isEmpty())
            return false;
        division = Choice;
        return true;
    }
    void EditDivisions() override { ++SetUps; }
};

TEST_F(MemberCodes, ADistrictIsChosenPerDivisionTypeAndCleared) {
    // Two districts of type CD and one of HD, so an offer of two rather than three shows that the
    // list is limited to the member's type.
    for (const char* row : {"'USA', 'CO', 'CD', '1', 'First'", "'USA', 'CO', 'CD', '2', 'Second'", "'USA', 'CO', 'HD', '7', 'House 7'"})
        db_->Exec(QStringLiteral("insert into POLITICAL_DIVISION (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE, "
                                 "DESCRIPTION) values (%1)").arg(QLatin1String(row)));
    TMemberForm* screen = OpenScreen();
    ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
    RecordingDistrictHost host;
    screen->DistrictHost = &host;
    screen->MainPageControl->setCurrentWidget(screen->LocalTab);

    // No division rows yet: the set-up is offered.
    screen->DivisionEditButton->click();
    ASSERT_EQ(host.Asked.size(), 1);
    // The districts themselves exist by now. It is the member having no MEMBER_DIVISION row that
    // brings up this question.
    EXPECT_EQ(host.Asked[0], QStringLiteral("No Political Divisions have been created.  Do you want to enter/edit Political Divisions now?"));
    EXPECT_EQ(host.SetUps, 1);

    db_->Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) "
              "values (11, 'USA', 'CO', 'CD', '1')");
    // The row was added outside the screen, so the member is read again and the page shown anew
    // before the button is used.
    screen->RefreshButton->click();
    screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
    screen->MainPageControl->setCurrentWidget(screen->LocalTab);
    host.Choice = "2";
    screen->DivisionEditButton->click();
    EXPECT_EQ(host.OfferedOn, QStringLiteral("1:2")) << "on the member's district, among the two of its type";
    // A single code in the joined list: the choice replaced district 1 instead of adding a second
    // row.
    EXPECT_EQ(db_->Scalar("select list(DIVISION_CODE) from MEMBER_DIVISION where MEMBER_TABLE_ID = 11").toString(), "2");

    // The screen's own list dialog: positioned on the member's district, the first chosen.
    screen->DistrictHost = nullptr;
    QString shownCurrent;
    modal_dialogs::WhenModal<QDialog>([&shownCurrent](QDialog* dialog) {
        // The callback accepts any QDialog, so the object name makes sure that it has hold of the
        // right one.
        ASSERT_EQ(dialog->objectName(), QStringLiteral("PoliticalDivisionLookupDlg"));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("DistrictList"));
        ASSERT_NE(list, nullptr);
        // Noted before the row is changed below. It shows that the dialog opened on district 2,
        // the one saved by the step before.
        shownCurrent = list->currentItem() ? list->currentItem()->text() : QString();
        list->setCurrentRow(0);
        dialog->accept();
    });
    screen->DivisionEditButton->click();
    EXPECT_EQ(shownCurrent, QStringLiteral("2 - Second"));
    EXPECT_EQ(db_->Scalar("select list(DIVISION_CODE) from MEMBER_DIVISION where MEMBER_TABLE_ID = 11").toString(), "1");

    // With the host back in place, its answers stand in for a user again.
    screen->DistrictHost = &host;
    screen->DivisionClearButton->click();
    // The row itself is deleted, not just emptied of its district code.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_DIVISION where MEMBER_TABLE_ID = 11").toInt(), 0);

    // A type without districts offers their set-up.
    db_->Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE) values (11, 'USA', 'CO', 'SEN')");
    screen->RefreshButton->click();
    screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
    screen->MainPageControl->setCurrentWidget(screen->LocalTab);
    screen->DivisionEditButton->click();
    // The member now has a row of type SEN, but no district of that type exists. The last question
    // is looked at because earlier clicks have left theirs in the list.
    EXPECT_EQ(host.Asked.last(), QStringLiteral("No lookup values have been created for political divison: SEN.  Do you want to "
                                                "enter/edit these values now?"));
    // One set-up from the first click and one from this click, so choosing and clearing in between
    // started none.
    EXPECT_EQ(host.SetUps, 2);
}

}  // namespace
