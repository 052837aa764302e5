// The employer screen's own actions through its widgets: the code button, the delete with the members'
// question, the merge dialog, the contact dialog's refusals, the worksite editor reached through the
// shell, the contract notification form, and the portal page by option.
#include "records/fixtures/EmployerFixture.h"

#include "components/search/CusttvnEmployerSearchForm.h"
#include "components/search/tvnDBLookupDlg.h"
#include <QCheckBox>
#include "records/employer/AdvancedEmployerForm.h"
#include "records/employer/ContactEntryDlg.h"
#include "records/employer/ContractNotifyForm.h"
#include "records/employer/CustWebUserEditorForm.h"
#include "records/employer/EditWorksiteForm.h"
#include "records/employer/EmployerDeleteDlg.h"
#include "records/employer/EmployerMergeDlg.h"
#include "records/employer/EmployerRecord.h"
#include "components/edits/DBPictureEdit.h"
#include "records/controls/DBControls.h"
#include "records/controls/SpareFieldBoxes.h"
#include "records/controls/FieldPopup.h"
#include "records/controls/DefaultSizeSplitters.h"
#include "records/controls/DBLookupCombo.h"
#include <QKeyEvent>
#include "framework/scaling/DPIUtil.h"
#include <QContextMenuEvent>
#include <QSplitter>
#include "components/grid/tvnDBGrid.h"
#include "components/dialogs/GetDualStringLists.h"
#include <QHeaderView>
#include "components/grid/tvnDBNav.h"
#include "components/prompts/EditLookupDlg.h"
#include "records/documents/tvnDocumentManager.h"
#include <QAction>
#include <QMenu>
#include "components/audit/FieldAuditDisplay.h"
#include <QMouseEvent>
#include <QWindow>
#include <QGroupBox>
#include "shell/datamodule/data.h"
#include "shell/edition/WorksiteEditing.h"
#include "framework/printing/Qcklabel.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using modal_dialogs::WhenModal;

// Answers the next code dialog with `code`; with `thenCancel` a refused code is followed by Cancel.
void AnswerCodeDialog(const QString& code, bool thenCancel = false) {
    // Registered before the click that opens the dialog, because a modal dialog keeps that click
    // from returning until it is closed. The handler finds the edit by its object name and
    // replaces the whole text, so the code shown at the start does not mix with the typed one.
    WhenModal<QDialog>([code, thenCancel](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("CodeEdit"));
        edit->selectAll();
        TypeKeys(edit, code);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // A refused code leaves the dialog open after OK. Without this Cancel it would stay modal
        // and the click in the test would not return; an accepted code has already closed it,
        // hence the test for visibility.
        if (thenCancel && dialog->isVisible())
            dialog->reject();
    });
}

// The next employer search that shows searches each code of `typed` in turn (the rows found by each
// go to `found`) and goes to the row of `code` when the last search lists it, else cancels.
void ChooseInNextEmployerSearch(QObject* owner, const QString& code, QStringList typed = {}, std::vector<int>* found = nullptr,
                                bool archived = false) {
    // A search needs some text, so with no code to choose ZZZ is typed, which matches none of the
    // employers set up here. With a code and no list, that code is searched for.
    if (typed.isEmpty())
        typed << (code.isEmpty() ? QStringLiteral("ZZZ") : code);
    // The search form is opened later, inside a modal call, so a timer looks for it every 5
    // milliseconds from within that call's event loop. The timer belongs to the owner and goes
    // with it if no search ever shows.
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, code, typed, found, archived] {
        TtvnEmployerSearchForm* search = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TtvnEmployerSearchForm*>(window); form && form->isVisible())
                search = form;
        if (!search)
            return;
        // Stopped before the form is driven: the clicks below can process events, and another tick
        // would then start a second round on the same form.
        poll->stop();
        // Ticked when the wanted employer is archived, because an ordinary search would leave it
        // out.
        search->SearchAllCBX->setChecked(archived);
        for (const QString& text : typed) {
            // A search can close the form by itself, so visibility is tested before each code and
            // once more before the final choice.
            if (!search->isVisible())
                break;
            search->EmployerCodeEdit->selectAll();
            TypeKeys(search->EmployerCodeEdit, text);
            LeaveEdit(search->EmployerCodeEdit);
            search->SearchBtn->click();
            // A query that is not open counts as 0 rows, so `found` receives one number for each
            // search made and its positions match those in `typed`.
            if (found)
                found->push_back(search->LocalSearchQuery->Active() ? search->LocalSearchQuery->RecordCount() : 0);
        }
        if (search->isVisible()) {
            // Locate moves the query to the wanted row, and GoToClick then takes the current row.
            // When the last search does not list the code the form is cancelled, so the modal call
            // still ends and the test fails on its own checks instead of hanging.
            if (!code.isEmpty() && search->LocalSearchQuery->Active() &&
                search->LocalSearchQuery->Locate(QStringLiteral("EMPLOYER_CODE"), code))
                search->GoToClick();
            else
                search->CancelClick();
        }
        // The code runs inside the timer's own signal, so the timer is released later, from the
        // event loop, and not deleted on the spot.
        poll->deleteLater();
    });
    poll->start();
}

class EmployerScreenDialogs : public EmployerFixture {
protected:
    // ACME has a worksite and two members, which the tests use to see whether rows follow a
    // rename, a delete or a merge. BOLT and CORE start without either, so rows found under them
    // later must have been moved there.
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"));
        AddEmployer(QStringLiteral("BOLT"), QStringLiteral("Bolt Power"));
        AddEmployer(QStringLiteral("CORE"), QStringLiteral("Core Wiring"));
        db_->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values ('ACME', 'YARD')");
        db_->Exec("update MEMBER set EMPLOYER_CODE = 'ACME' where MEMBER_TABLE_ID in (11, 12)");
    }
    TAdvancedEmployerForm* Open(const QString& code) {
        auto* screen = OpenScreen<TAdvancedEmployerForm>();
        screen->GetEmpRecord(code);
        return screen;
    }
    // The text of the latest message box recorded by the dialog hook, or an empty string when none
    // was shown. Boxes are answered from the queue filled by Push, in order, so the answers have
    // to be pushed before the click that brings them up.
    QString LastMessage() const {
        return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
    }
    // Parent of the polling timers. A timer whose search form did not show is destroyed with the
    // fixture and cannot act on a form of a later test.
    QObject owner_;
};

TEST_F(EmployerScreenDialogs, TheCodeButtonRefusesACodeHeldInAnyCaseAndCarriesANewOne) {
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    // Three ways of locking the code are accepted, in the edit or in its field, since the point is
    // that the code can be changed by the button alone.
    EXPECT_TRUE(screen->EmployerCodeEdit->isReadOnly() || !screen->EmployerCodeEdit->isEnabled() ||
                screen->EmployerSDS->FieldByName(QStringLiteral("EMPLOYER_CODE"))->ReadOnly());

    TDialogTestHook::Push(mrNo);
    screen->CodeButton->click();
    EXPECT_EQ(screen->CurrentEmployerCode(), QStringLiteral("ACME")) << "No leaves the code";

    // Two answers, in the order they are used: Yes to the question whether to change the code,
    // then Ok to the refusal shown while the code dialog is open. The dialog stays after a
    // refusal, so the answer function is told to cancel it.
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::Push(mrOk);
    AnswerCodeDialog(QStringLiteral("bolt"), true);
    screen->CodeButton->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("An employer exists with this employer code.  Please Try again!"));
    EXPECT_EQ(screen->CurrentEmployerCode(), QStringLiteral("ACME"));

    // One answer suffices this time, because an accepted code brings no message. "acme2" is typed
    // small and comes back as ACME2.
    TDialogTestHook::Push(mrYes);
    AnswerCodeDialog(QStringLiteral("acme2"));
    screen->CodeButton->click();
    EXPECT_EQ(screen->CurrentEmployerCode(), QStringLiteral("ACME2"));
    EXPECT_EQ(db_->Scalar("select count(*) from WORKSITE where EMPLOYER_CODE = 'ACME2'").toInt(), 1);
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER where EMPLOYER_CODE = 'ACME2'").toInt(), 2);
    // The dataset on the screen is checked besides the database: after a rename it has to be read
    // again under the new code, or it would still look for ACME's rows.
    EXPECT_EQ(screen->WorksiteSDS->RecordCount(), 1) << "the screen shows the renamed employer's rows";
}

TEST_F(EmployerScreenDialogs, DeleteAsksAboutTheMembersAndBlankClearsTheirCode) {
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    // Set up before the click, as the members' question opens modally from within it. It accepts
    // without touching the choice, so the cleared codes below also prove that the default is what
    // gets used.
    WhenModal<TEmployerDeleteDlg>([](TEmployerDeleteDlg* dialog) {
        EXPECT_TRUE(dialog->BlankRadio->isChecked()) << "Blank is the default";
        dialog->accept();
    });
    // Answers the message box of the delete; the members' question is a dialog of its own and is
    // handled above.
    TDialogTestHook::Push(mrOk);
    screen->DeleteButton->click();
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("ACME")), 0);
    EXPECT_EQ(Rows(QStringLiteral("WORKSITE"), QStringLiteral("ACME")), 0);
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("ACME")), 0);
    // After the delete the screen holds no employer, so later edits or saves cannot address the
    // removed code.
    EXPECT_FALSE(screen->HasEmployer());
}

TEST_F(EmployerScreenDialogs, DeleteIsRefusedWithEmploymentHistory) {
    db_->Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE) values (1, 11, 'ACME')");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    // No handler for the members' question is registered here: the history refuses the delete
    // first, and the single Ok closes that refusal.
    TDialogTestHook::Push(mrOk);
    screen->DeleteButton->click();
    EXPECT_EQ(LastMessage(), QString::fromLatin1(kEmployerHistoryRefusal));
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("ACME")), 1);
}

TEST_F(EmployerScreenDialogs, TheMergeRefusesTheEmployerItselfThenLeavesItOutAndFolds) {
    TEmployerMergeDlg dialog(Database());
    dialog.SetEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"));
    // Filled from inside the handler and compared after exec() returns, when the modal part is
    // over.
    std::vector<int> found;
    QStringList excluded;
    WhenModal<TEmployerMergeDlg>([&](TEmployerMergeDlg* shown) {
        // First the employer itself is chosen: refused, and the dialog stays.
        ChooseInNextEmployerSearch(&owner_, QStringLiteral("ACME"));
        TDialogTestHook::Push(mrOk);
        shown->OKButton->click();
        EXPECT_EQ(LastMessage(), QStringLiteral("An Employer cannot be merged into itself. Please select a different employer "
                                                "to merge into or click 'Cancel' to exit."));
        EXPECT_TRUE(shown->isVisible());
        // The next search leaves the one chosen before out; BOLT survives.
        ChooseInNextEmployerSearch(&owner_, QStringLiteral("BOLT"), {QStringLiteral("ACME"), QStringLiteral("BOLT")}, &found);
        // Yes answers the question before the merge, Ok closes the message that follows it. With
        // the first one missing or out of order the merge would not run.
        TDialogTestHook::Push(mrYes);
        TDialogTestHook::Push(mrOk);
        shown->OKButton->click();
        excluded = shown->EmployerLookup->ExtraFieldValues();
    });
    const int result = dialog.exec();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(found, (std::vector<int>{0, 1})) << "ACME is not found the second time";
    // The exclusion is held as a filter text for the lookup, field, "!" and code, which is why the
    // second search does not list ACME.
    EXPECT_EQ(excluded, QStringList{QStringLiteral("EMPLOYER_CODE ! ACME")});
    EXPECT_EQ(dialog.GoodEmployer, QStringLiteral("BOLT"));
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("ACME")), 0);
    // Both members of ACME now belong to BOLT, which had none before.
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("BOLT")), 2);
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER_ALIAS where EMPLOYER_CODE = 'BOLT' and EMPLOYER_NAME = 'Acme Electric'").toInt(), 1);
}

TEST_F(EmployerScreenDialogs, CancellingTheSearchOrAnsweringNoReturnsNoEmployer) {
    // Two ways of backing out: with true the search is cancelled, with false BOLT is chosen and
    // the question is answered with No. Both have to give the same empty result and leave ACME in
    // place.
    for (const bool cancelSearch : {true, false}) {
        SCOPED_TRACE(cancelSearch);
        ChooseInNextEmployerSearch(&owner_, cancelSearch ? QString() : QStringLiteral("BOLT"));
        // The answer is pushed in the second round alone. In the first no employer is chosen, so
        // the question is not asked, and an unused answer would stay in the queue for the next
        // box.
        if (!cancelSearch)
            TDialogTestHook::Push(mrNo);
        WhenModal<TEmployerMergeDlg>([](TEmployerMergeDlg* shown) { shown->OKButton->click(); });
        EXPECT_EQ(MergeEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"), Database()), QString());
        EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("ACME")), 1);
    }
}

TEST_F(EmployerScreenDialogs, AFailedMergeSaysSoAndChangesNothing) {
    // The trigger refuses updates of WORKSITE, so the merge fails when it tries to move ACME's
    // YARD to BOLT. Members and employer are counted afterwards to show that steps done earlier
    // were undone.
    db_->ExecScript("CREATE EXCEPTION E_TEST_NO_MERGE 'worksites stay';\n"
                    "SET TERM ^ ;\nCREATE TRIGGER TEST_KEEP_SITES FOR WORKSITE ACTIVE BEFORE UPDATE POSITION 0 AS "
                    "BEGIN EXCEPTION E_TEST_NO_MERGE; END^\nSET TERM ; ^");
    ChooseInNextEmployerSearch(&owner_, QStringLiteral("BOLT"));
    TDialogTestHook::Push(mrYes);
    // Closes the failure message, after the Yes that let the merge start.
    TDialogTestHook::Push(mrOk);
    WhenModal<TEmployerMergeDlg>([](TEmployerMergeDlg* shown) { shown->OKButton->click(); });
    // The function reports a failed merge as an empty code, the same value as a cancelled one; the
    // reason reaches the user through the message.
    EXPECT_EQ(MergeEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"), Database()), QString());
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Merge Failed: "))) << LastMessage().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("EMPLOYER"), QStringLiteral("ACME")), 1);
    EXPECT_EQ(Rows(QStringLiteral("MEMBER"), QStringLiteral("ACME")), 2);
    EXPECT_EQ(Rows(QStringLiteral("WORKSITE"), QStringLiteral("ACME")), 1);
}

TEST_F(EmployerScreenDialogs, TheContactDialogRefusesAMissingMemberOrName) {
    TContactEntryDlg dialog;
    dialog.Setup(QVariant(), QString());
    dialog.show();
    // The dialog is shown without exec(), so the test can click and read results in turn. The Ok
    // is for the refusal, after which the dialog must still be open.
    TDialogTestHook::Push(mrOk);
    dialog.OKButton->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("Contact Name has not been entered."));
    EXPECT_TRUE(dialog.isVisible());
    // Ticked with the search cancelled: a member must be chosen.
    AnswerNextMemberSearch(&owner_, QStringLiteral("nobody"), QStringLiteral("NOBODY"));
    dialog.MemberCheck->click();
    TDialogTestHook::Push(mrOk);
    dialog.OKButton->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("Member must be selected from Membership database."));
    EXPECT_TRUE(dialog.isVisible());
    // The second click removes the tick, so the dialog goes back to asking for a name and no
    // member is needed.
    dialog.MemberCheck->click();
    TypeKeys(dialog.NameEdit, QStringLiteral("Pat Acme"));
    dialog.OKButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.MemberChosen());
    EXPECT_EQ(dialog.NameText(), QStringLiteral("Pat Acme"));
}

TEST_F(EmployerScreenDialogs, TheShellOpensTheWorksiteEditorByItsClassName) {
    // Registered first, since EditWorksiteDetails does not return until the editor is closed. The
    // address is typed in small letters and the edit is left before OK, so that the value compared
    // at the end has gone through the change to capitals.
    WhenModal<TEditWorksiteForm>([](TEditWorksiteForm* editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Worksite Form"));
        EXPECT_EQ(editor->EmployerEdit->text(), QStringLiteral("Acme Electric"));
        TypeKeys(editor->Address1Edit, QStringLiteral("9 east rd"));
        LeaveEdit(editor->Address1Edit);
        editor->OKButton->click();
    });
    // Passed by reference-like use as a named variable and compared afterwards: a new worksite
    // keeps the code it was asked for.
    QString worksite = QStringLiteral("EAST");
    ASSERT_TRUE(form_->EditWorksiteDetails(QStringLiteral("ACME"), QStringLiteral("Acme Electric"), worksite, true));
    EXPECT_EQ(worksite, QStringLiteral("EAST"));
    EXPECT_EQ(db_->Scalar("select ADDRESS_1 from WORKSITE where EMPLOYER_CODE = 'ACME' and WORKSITE_CODE = 'EAST'").toString(),
              QStringLiteral("9 EAST RD"));
}

TEST_F(EmployerScreenDialogs, TheNotificationFormReadsTheChosenMonth) {
    db_->Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, CONTRACT_EXPIRE_DATE) values ('ACME', 'IW', '2025-03-30')");
    // The form is given its date, so the test does not depend on the day it runs. It opens on that
    // date's month and year, January 2025, and 2025 less one is the lowest year that can be
    // chosen.
    TContractNotifyForm form(Database(), nullptr, QDate(2025, 1, 20));
    EXPECT_EQ(form.MonthCombo->currentText(), QStringLiteral("JANUARAY"));
    EXPECT_EQ(form.YearEdit->minimum(), 2024) << "last year at the earliest";
    EXPECT_TRUE(form.Rows().empty());
    // The combo counts from 0, so index 2 is March, the month in which the contract of 2025-03-30
    // expires. January, shown at first, has no such contract; one step of the year leads to March
    // 2026, which has none either.
    form.MonthCombo->setCurrentIndex(2);
    ASSERT_EQ(form.Rows().size(), 1u);
    EXPECT_EQ(form.Rows()[0].EmpCode, QStringLiteral("ACME"));
    form.YearEdit->stepBy(1);
    EXPECT_TRUE(form.Rows().empty()) << "March 2026";
}

TEST_F(EmployerScreenDialogs, WithoutTheOptionNoWebPageShows) {
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    EXPECT_EQ(screen->WebPage, nullptr);
    EXPECT_EQ(screen->findChild<TCustWebUserEditorForm*>(), nullptr);
}

TEST_F(EmployerScreenDialogs, AContactAccountIsMadeOnlyForAChosenContactAndItsPasswordIsNeverShown) {
    // Set before the screen is opened, because the screen decides on opening whether it has the
    // page; the test above shows that without the option there is none.
    options_[QStringLiteral("WebEmployerAccountType")] = QStringLiteral("EmployerContact");
    db_->Exec("insert into EMPLOYER_CONTACT (EMPLOYER_CONTACT_TABLE_ID, EMPLOYER_CODE, CONTACT_PERSON, EMAIL) "
              "values (7, 'ACME', 'Pat Acme', 'pat@acme.example')");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    ASSERT_NE(screen->WebPage, nullptr);
    screen->MainPageControl->setCurrentWidget(screen->WebPage);
    TCustEmployerContactWebUserEditorForm* editor = screen->EmployerContactWebUserEditorForm;
    ASSERT_EQ(screen->WebPersonnelList->count(), 1);
    EXPECT_FALSE(editor->CreateButton->isEnabled()) << "no contact chosen yet";
    QString shownPassword;
    // Stands in for the box that tells the new password. The text is kept here because it is the
    // one chance to learn it, and the search through the screen below needs it.
    editor->ShowNewPassword = [&](const QString&, const QString& password) { shownPassword = password; };
    screen->WebPersonnelList->setCurrentRow(0);
    EXPECT_TRUE(editor->CreateButton->isEnabled());
    editor->CreateButton->click();
    ASSERT_FALSE(shownPassword.isEmpty()) << "told once, to hand to the contact";
    // Looked up by the contact's id, 7, which ties the account to the contact. The name is the
    // contact's e-mail address in capitals.
    const auto row = db_->Rows("select WEB_USER_NAME, WEB_USER_PASSWORD, EMPLOYER_CONTACT_TABLE_ID from WEB_USER "
                               "where EMPLOYER_CONTACT_TABLE_ID = 7");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toString(), QStringLiteral("PAT@ACME.EXAMPLE"));
    EXPECT_EQ(screen->WebPersonnelList->item(0)->text(), QStringLiteral("Pat Acme [web account]"));
    EXPECT_FALSE(editor->CreateButton->isEnabled()) << "one account per contact";
    // Neither the password nor what is stored appears anywhere on the screen, for any role.
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(edit->text().contains(shownPassword)) << edit->objectName().toStdString();
        EXPECT_FALSE(edit->text().contains(row[0][1].toString())) << edit->objectName().toStdString();
    }
    for (QLabel* label : screen->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(shownPassword)) << label->objectName().toStdString();
}

}  // namespace

namespace {

TEST_F(EmployerScreenDialogs, TheEnvelopeCarriesTheNameAndTheMainOfficeAddress) {
    db_->Exec("insert into EMPLOYER_OFFICE (EMPLOYER_OFFICE_TABLE_ID, EMPLOYER_CODE, OFFICE_TYPE_CODE, ADDRESS_1, CITY, STATE_PROV, ZIP) "
              "values (1, 'ACME', 'MAIN OFFICE', '12 Main St', 'Denver', 'CO', '80202')");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    QString label;
    // The text is read before the button is clicked, as the form is gone once the envelope call
    // returns. The label joins the employer's name, the street, and city, state and postal code on
    // a last line with single blanks.
    WhenModal<TAddressLabelForm>([&](TAddressLabelForm* form) {
        label = form->Memo1()->toPlainText();
        form->BitBtn1()->click();
    });
    screen->EnvelopeButton->click();
    EXPECT_EQ(label, QStringLiteral("Acme Electric\n12 Main St\nDenver CO 80202"));
}

}  // namespace

namespace {

TEST_F(EmployerScreenDialogs, TheGridViewListsEmployersActiveOnlyWhenAskedAndSearchFindsOneInIt) {
    db_->Exec("update EMPLOYER set INACTIVE_RECORD = 'T' where EMPLOYER_CODE = 'CORE'");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    // Switching to the grid replaces the one loaded record by the whole list, 3 employers, but
    // stays on the one that was shown.
    screen->GridViewCB->click();
    EXPECT_TRUE(screen->InTableView());
    EXPECT_FALSE(screen->DeleteButton->isVisible());
    EXPECT_EQ(screen->EmployerSDS->RecordCount(), 3);
    EXPECT_EQ(screen->CurrentEmployerCode(), QStringLiteral("ACME")) << "on the employer that was loaded";
    screen->ActiveOnlyCB->click();
    EXPECT_EQ(screen->EmployerSDS->RecordCount(), 2) << "CORE is archived";
    // A search for an employer outside the list says so and keeps the grid.
    ChooseInNextEmployerSearch(&owner_, QStringLiteral("CORE"), {}, nullptr, true);
    TDialogTestHook::Push(mrOk);
    screen->FindButton->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("This employer is not part of the currently selected group of records. Please check any "
                                            "filters you may have set."));
    EXPECT_TRUE(screen->GridViewCB->isChecked());
    // One in the list is loaded in the form view.
    ChooseInNextEmployerSearch(&owner_, QStringLiteral("BOLT"));
    screen->FindButton->click();
    EXPECT_FALSE(screen->GridViewCB->isChecked());
    EXPECT_EQ(screen->CurrentEmployerCode(), QStringLiteral("BOLT"));
    // Back in the form view the dataset holds the single employer again, not the list of the grid.
    EXPECT_EQ(screen->EmployerSDS->RecordCount(), 1);
}

}  // namespace

namespace {

TEST_F(EmployerScreenDialogs, OtherScreensOpenAnEmployerByItsCodeAndAnEmployeeOpensTheMemberScreen) {
    auto* screen = OpenScreen<TAdvancedEmployerForm>();
    // The key is passed as one text of field name, equals sign and value, in the form other
    // screens use to open a record.
    screen->GetFormRecord(QStringLiteral("SEARCH"), {QStringLiteral("EMPLOYER_CODE=BOLT")});
    EXPECT_EQ(screen->CurrentEmployerCode(), QStringLiteral("BOLT"));
    screen->GetEmpRecord(QStringLiteral("ACME"));
    screen->MainPageControl->setCurrentWidget(screen->EmployeesPage);
    ASSERT_EQ(screen->EmployeesSDS->RecordCount(), 2);
    // The double click opens the member of the current row, so the dataset is first moved to
    // member 12. Members 11 and 12 are both listed, and the id checked at the end tells them
    // apart.
    screen->EmployeesSDS->Locate(QStringLiteral("MEMBER_TABLE_ID"), 12);
    screen->EmployeeGridDblClick();
    auto* member = qobject_cast<TMemberForm*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(member, nullptr);
    // This screen was opened by the double click and not by OpenScreen, so it is added by hand to
    // the fixture's list of screens.
    screens_.push_back(member);
    EXPECT_EQ(member->CurrentMemberTableID(), 12);
}

}  // namespace

namespace {

TEST_F(EmployerScreenDialogs, TheCustomLocalFieldsAreEditedOnTheirPageAndWrittenForTheEmployer) {
    // The columns are added before the screen opens, since its page is built from the columns the
    // table has. They cover a text with a choice list, a true-or-false value, an amount of money
    // and a free text.
    for (const char* column : {"SHIRT VARCHAR(10)", "ON_CALL PSEUDO_LOG", "BOND NUMERIC(15,2)", "NOTE VARCHAR(20)"})
        db_->Exec(QStringLiteral("ALTER TABLE EMPLOYER_CUSTOM ADD ") + QLatin1String(column));
    // The column's comment steers its control: DRP asks for a drop-down, the next words become the
    // label "Shirt size", and S, M and L are the choices.
    db_->Exec("COMMENT ON COLUMN EMPLOYER_CUSTOM.SHIRT IS 'DRP:Shirt size,S,M,L'");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    screen->MainPageControl->setCurrentWidget(screen->SparePage);
    ASSERT_EQ(screen->SpareBoxes->Controls().size(), 4u);
    EXPECT_EQ(screen->SpareBoxes->ShownBoxes().size(), 1u) << "eleven to a box: one box shows";
    EXPECT_TRUE(screen->SpareBoxes->Boxes[0]->isVisible());
    EXPECT_FALSE(screen->SpareBoxes->Boxes[1]->isVisible());
    EXPECT_EQ(screen->SpareBoxes->PositionPopup(), nullptr) << "moving columns is the administrator's";
    auto* shirt = qobject_cast<TDBComboBox*>(screen->SpareBoxes->ControlOf(QStringLiteral("SHIRT")));
    auto* onCall = qobject_cast<TDBComboBox*>(screen->SpareBoxes->ControlOf(QStringLiteral("ON_CALL")));
    auto* bond = qobject_cast<TDBPictureEdit*>(screen->SpareBoxes->ControlOf(QStringLiteral("BOND")));
    auto* note = qobject_cast<TDBPictureEdit*>(screen->SpareBoxes->ControlOf(QStringLiteral("NOTE")));
    // The casts give null when a column got another kind of control, so this also checks which
    // kind was made for each type.
    ASSERT_TRUE(shirt && onCall && bond && note);
    const QLabel* shirtLabel = screen->SparePage->findChild<QLabel*>(QStringLiteral("EMPLOYER_CUSTOMLabel1"));
    ASSERT_NE(shirtLabel, nullptr);
    EXPECT_EQ(shirtLabel->text(), QStringLiteral("Shirt size"));

    // A new employer's first custom value makes its row.
    shirt->ChooseValue(QStringLiteral("M"));
    onCall->ChooseValue(QStringLiteral("T"));
    // The focus is set before typing and the edit is left after it, as a person would do; leaving
    // is what hands the text to the field.
    bond->setFocus();
    TypeKeys(bond, QStringLiteral("12.5"));
    LeaveEdit(bond);
    note->setFocus();
    TypeKeys(note, QStringLiteral("gate 4"));
    LeaveEdit(note);
    screen->SaveButton->click();
    // In SQL, joining with || gives null as soon as one part is null, so a single column that was
    // not written fails the comparison. The amount typed as 12.5 reads 12.50 because the column
    // has two decimals.
    EXPECT_EQ(db_->Scalar("select SHIRT || '|' || ON_CALL || '|' || BOND || '|' || NOTE from EMPLOYER_CUSTOM where EMPLOYER_CODE = 'ACME'")
                  .toString(),
              QStringLiteral("M|T|12.50|gate 4"));
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER_CUSTOM").toInt(), 1);

    // Another employer starts empty; back on the first the values and the money format come back.
    screen->GetEmpRecord(QStringLiteral("BOLT"));
    // The page is left and shown again because the custom values are read for the current employer
    // when the page comes up.
    screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
    screen->MainPageControl->setCurrentWidget(screen->SparePage);
    EXPECT_EQ(shirt->currentText(), QString());
    screen->GetEmpRecord(QStringLiteral("ACME"));
    screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
    screen->MainPageControl->setCurrentWidget(screen->SparePage);
    EXPECT_EQ(shirt->currentText(), QStringLiteral("M"));
    EXPECT_EQ(onCall->currentText(), QStringLiteral("True"));
    // The edit shows the plain number for typing, while the field's display text has the currency
    // sign and two decimals. Checking both keeps the two formats from being confused.
    EXPECT_EQ(bond->text(), QStringLiteral("12.5"));
    EXPECT_EQ(screen->CustomSDS->FieldByName(QStringLiteral("BOND"))->DisplayText(), QStringLiteral("$12.50"));
}

TEST_F(EmployerScreenDialogs, ARightClickOnADataControlOffersWhatIsThisField) {
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    screen->show();
    QApplication::processEvents();
    // Sends the release to the native window and not to the control, the way a real click arrives,
    // with the position converted to the window's coordinates. The screen must be shown first,
    // because windowHandle() is null until the native window exists.
    const auto rightRelease = [screen](QWidget* over) {
        const QPoint global = over->mapToGlobal(over->rect().center());
        const QPoint local = screen->mapFromGlobal(global);
        QMouseEvent event(QEvent::MouseButtonRelease, local, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(screen->windowHandle(), &event);
    };
    QWidget* name = screen->findChild<QWidget*>(QStringLiteral("PublishedNameEdit"));
    ASSERT_NE(name, nullptr);
    rightRelease(name);
    EXPECT_EQ(screen->FieldPopup->TargetControl(), name);
    EXPECT_EQ(ControlPopupMenu(name), screen->FieldPopup->Menu);
    // The item answers with a message box, which needs its Ok in the queue before the trigger.
    TDialogTestHook::Push(mrOk);
    screen->FieldPopup->WhatIsThisField->trigger();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("EMPLOYER"))) << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("PUBLISHED_NAME"))) << LastMessage().toStdString();

    // A button is no data control: no pop-up.
    rightRelease(screen->EnvelopeButton);
    EXPECT_EQ(ControlPopupMenu(screen->EnvelopeButton), nullptr);
}

TEST_F(EmployerScreenDialogs, TheDocumentTypesAreEditedBehindTheirList) {
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    if (!screen->DocumentManager)
        GTEST_SKIP() << "no document manager on this system";
    ASSERT_NE(screen->LookupTablePopup, nullptr);
    EXPECT_EQ(screen->DocumentManager->TypeFilter->contextMenuPolicy(), Qt::CustomContextMenu);
    // Replaces the check of rights for editing lookup tables: true allows the dialog, and viewOnly
    // set to false allows changes in it. It is taken back with nullptr after the trigger, so later
    // tests get the ordinary check again.
    SetLookupEditRights([](bool& viewOnly) {
        viewOnly = false;
        return true;
    });
    // Acts as the user inside the modal dialog: a new row by the navigator's insert button, two
    // values, OK. The row read from the database afterwards shows that OK also stores it.
    WhenModal<TEditLookupDlg>([](TEditLookupDlg* dialog) {
        TDataSet& table = *dialog->wwDBGrid1->DataSet();
        dialog->wwDBNavigator1->BtnClick(nbInsert);
        table.FieldByName(QStringLiteral("DOCUMENT_TYPE_CODE"))->SetAsString("LICENSE");
        table.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString("Contractor license");
        dialog->bbOK->click();
    });
    screen->EnterEditLookupValues1->trigger();
    SetLookupEditRights(nullptr);
    EXPECT_EQ(db_->Scalar("select DESCRIPTION from DOCUMENT_TYPE where DOCUMENT_TYPE_CODE = 'LICENSE'").toString(),
              QStringLiteral("Contractor license"));
}

}  // namespace

TEST_F(EmployerScreenDialogs, TheOfficeAndContractSplittersReturnToTheirDefaultHeights) {
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    screen->resize(1000, 760);
    screen->show();
    const std::pair<QWidget*, QSplitter*> pages[] = {{screen->OfficesPage, screen->OfficesSplitter},
                                                      {screen->ContractsPage, screen->ContractsSplitter}};
    // The designed heights, 219 for the offices and 269 for the contracts, are scaled because the
    // splitters are laid out at the current zoom; the bare numbers would match at 100 percent
    // alone.
    const int heights[] = {ScaleToZoom(219), ScaleToZoom(269)};
    for (int i = 0; i < 2; ++i) {
        screen->MainPageControl->setCurrentWidget(pages[i].first);
        QApplication::processEvents();
        ASSERT_NE(pages[i].second, nullptr);
        EXPECT_EQ(pages[i].second->sizes().value(0), heights[i]) << "opens at the designed height";
        // Moves the handle far from the default, so that the equal heights at the end can come
        // from nothing but the reset.
        pages[i].second->setSizes({40, 600});
    }
    // A right click on the contracts' pane (not a data control) offers the item.
    QWidget* pane = screen->findChild<QWidget*>(QStringLiteral("ContractsPanel"));
    ASSERT_NE(pane, nullptr);
    // A context menu event is built by hand and sent to the pane, with the position given both
    // within the pane and on the screen, where the menu opens.
    QContextMenuEvent click(QContextMenuEvent::Mouse, pane->rect().center(), pane->mapToGlobal(pane->rect().center()));
    QApplication::sendEvent(pane, &click);
    EXPECT_TRUE(screen->SizeSplitters->Menu->isVisible());
    EXPECT_EQ(screen->SizeSplitters->ReturnToDefaultSize->text(), QStringLiteral("Return to default size settings"));
    screen->SizeSplitters->ReturnToDefaultSize->trigger();
    // The item was triggered from code, which leaves the menu open, so it is hidden before the
    // sizes are read.
    screen->SizeSplitters->Menu->hide();
    QApplication::processEvents();
    // Both splitters, also the one of the page not showing.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(pages[i].second->sizes().value(0), heights[i]) << i;
}

namespace {

TEST_F(EmployerScreenDialogs, TheMainOfficeStateIsChosenFromTheStatesOrTyped) {
    // Inserted as CO, then CA, while the list shows CA first: the order comes from the list's
    // query and not from the table.
    db_->Exec("insert into STATE (STATE_CODE) values ('CO')");
    db_->Exec("insert into STATE (STATE_CODE) values ('CA')");
    db_->Exec("insert into EMPLOYER_OFFICE (EMPLOYER_OFFICE_TABLE_ID, EMPLOYER_CODE, OFFICE_TYPE_CODE, ADDRESS_1, CITY, STATE_PROV, ZIP) "
              "values (1, 'ACME', 'MAIN OFFICE', '12 Main St', 'Denver', 'CO', '80202')");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    screen->show();
    QApplication::processEvents();
    const auto stored = [this] {
        return db_->Scalar("select STATE_PROV from EMPLOYER_OFFICE where EMPLOYER_OFFICE_TABLE_ID = 1").toString();
    };

    // Reading the list on the drop-down does not replace the shown state by the list's first code.
    screen->StateLookup->showPopup();
    screen->StateLookup->hidePopup();
    ASSERT_EQ(screen->StateLookup->count(), 2);
    EXPECT_EQ(screen->StateLookup->itemText(0), QStringLiteral("CA"));
    EXPECT_EQ(screen->StateEdit->text(), QStringLiteral("CO"));
    ASSERT_NE(screen->StateLookup->LookupTable(), nullptr);
    EXPECT_EQ(screen->MainOfficeSDS->State(), dsBrowse) << "reading the list changes nothing";

    // Choosing a code writes it, as a click in the list does.
    screen->StateLookup->setCurrentIndex(0);
    // Qt sends activated when a person picks a row, not when setCurrentIndex is called from code,
    // so the test sends it itself.
    emit screen->StateLookup->activated(0);
    EXPECT_EQ(screen->StateEdit->text(), QStringLiteral("CA"));
    screen->SaveButton->click();
    EXPECT_EQ(stored(), QStringLiteral("CA"));

    // A code that is not in the list is kept as typed, not completed from the list.
    screen->StateEdit->selectAll();
    // "C" begins both CA and CO. Completion from the list would turn it into one of them, so this
    // is the text that tells typing and completion apart.
    TypeKeys(screen->StateEdit, QStringLiteral("C"));
    LeaveEdit(screen->StateEdit);
    screen->SaveButton->click();
    EXPECT_EQ(stored(), QStringLiteral("C"));
}

TEST_F(EmployerScreenDialogs, TheCodeColumnsOfTheDetailGridsAreChosenFromTheirCodeTables) {
    db_->Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE) values ('ACME', 'IW')");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    screen->show();
    screen->MainPageControl->setCurrentWidget(screen->ContractsPage);
    QApplication::processEvents();
    TtvnDBGrid* grid = screen->ContractGrid;
    // Cells are addressed by field name and not by a fixed column number, so the test holds when
    // columns are moved.
    const QModelIndex code = grid->model()->index(0, grid->ColumnOfFieldName(QStringLiteral("CONTRACT_CODE")));
    const QModelIndex variant = grid->model()->index(0, grid->ColumnOfFieldName(QStringLiteral("VARIANT_CODE")));
    ASSERT_TRUE(code.isValid());

    // Another column keeps the grid's own editor.
    grid->setCurrentIndex(variant);
    grid->edit(variant);
    // VARIANT_CODE has no code table behind it, so the cell editor must not be a combo box. The
    // events are processed afterwards, before another cell is opened.
    EXPECT_EQ(qobject_cast<QComboBox*>(grid->indexWidget(variant)), nullptr);
    QApplication::processEvents();

    grid->setCurrentIndex(code);
    grid->edit(code);
    auto* combo = qobject_cast<QComboBox*>(grid->indexWidget(code));
    ASSERT_NE(combo, nullptr);
    // Two contract codes are expected, IW and LV; the shown text is the code, and its description
    // is in the tooltip. Opening must leave the stored IW selected, or leaving the cell would
    // change it.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("LV"));
    EXPECT_EQ(combo->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Low voltage"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("IW"));
    combo->setCurrentIndex(1);
    // Return ends the cell's editing and hands the chosen code to the field, where it is checked
    // before anything is saved.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo, &enter);
    QApplication::processEvents();
    EXPECT_EQ(screen->ContractSDS->FieldByName(QStringLiteral("CONTRACT_CODE"))->AsString(), QStringLiteral("LV"));
    // Save is clicked if there is something to save. The database is read in both cases, so the
    // check does not depend on which step wrote the row.
    if (screen->SaveButton->isEnabled())
        screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar("select CONTRACT_CODE from EMPLOYER_CONTRACT where EMPLOYER_CODE = 'ACME'").toString(),
              QStringLiteral("LV"));
}

}  // namespace

namespace {

TEST_F(EmployerScreenDialogs, TheWorksiteEditorsStateAndCountyAreChosenFromTheirTablesOrTyped) {
    // The states are inserted out of order and from two countries: by country, then code, CANADA
    // gives AB and ON and USA gives CO, so CO is last although ON follows it in the alphabet.
    for (const char* sql : {"insert into STATE (STATE_CODE, COUNTRY_CODE) values ('ON', 'CANADA')",
                            "insert into STATE (STATE_CODE, COUNTRY_CODE) values ('CO', 'USA')",
                            "insert into STATE (STATE_CODE, COUNTRY_CODE) values ('AB', 'CANADA')",
                            "insert into COUNTY (COUNTY) values ('JEFFERSON')", "insert into COUNTY (COUNTY) values ('ADAMS')"})
        db_->Exec(QString::fromLatin1(sql));
    WhenModal<TEditWorksiteForm>([](TEditWorksiteForm* editor) {
        QStringList states;
        editor->StateLookup->showPopup();
        editor->StateLookup->hidePopup();
        // RowCode gives the code of a row without the other columns that the list may show beside
        // it.
        for (int row = 0; row < editor->StateLookup->count(); ++row)
            states << editor->StateLookup->RowCode(row);
        EXPECT_EQ(states, QStringList({"AB", "ON", "CO"})) << "by country, then code";
        EXPECT_EQ(editor->StateEdit->text(), QString()) << "reading the list chooses nothing";
        // Index 2 in the expected order. The row is chosen by setCurrentIndex followed by the
        // signal a click would send, as the first alone does not count as a user's choice.
        const int colorado = states.indexOf(QStringLiteral("CO"));
        editor->StateLookup->setCurrentIndex(colorado);
        emit editor->StateLookup->activated(colorado);
        EXPECT_EQ(editor->StateEdit->text(), QStringLiteral("CO"));

        editor->CountyLookup->showPopup();
        editor->CountyLookup->hidePopup();
        ASSERT_EQ(editor->CountyLookup->count(), 2);
        EXPECT_EQ(editor->CountyLookup->RowCode(0), QStringLiteral("ADAMS"));
        // A county not in the list may be typed; it is kept in capitals like the rest of the address.
        editor->CountyEdit->setFocus();
        TypeKeys(editor->CountyEdit, QStringLiteral("boulder"));
        LeaveEdit(editor->CountyEdit);
        editor->OKButton->click();
    });
    QString worksite = QStringLiteral("EAST");
    ASSERT_TRUE(form_->EditWorksiteDetails(QStringLiteral("ACME"), QStringLiteral("Acme Electric"), worksite, true));
    // One text checks both ways of entry: CO taken from the list and BOULDER typed in small
    // letters, though the county table holds only ADAMS and JEFFERSON.
    EXPECT_EQ(db_->Scalar("select STATE_PROV || '|' || COUNTY from WORKSITE where EMPLOYER_CODE = 'ACME' and "
                          "WORKSITE_CODE = 'EAST'")
                  .toString(),
              QStringLiteral("CO|BOULDER"));
    EXPECT_EQ(Count("COUNTY"), 2) << "a typed county is not added to the table";
}

TEST_F(EmployerScreenDialogs, ANotesContractAndWorksiteAreChosenFromTheEmployersOwn) {
    // Each employer has a different contract and its own worksites, so a list that was not limited
    // to ACME would show IW or DOCK.
    db_->Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE) values ('ACME', 'LV')");
    db_->Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE) values ('BOLT', 'IW')");
    db_->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, WORKSITE_DESCRIPTION) values ('ACME', 'PLANT', 'The plant')");
    db_->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values ('BOLT', 'DOCK')");
    db_->Exec("insert into EMPLOYER_NOTE (EMPLOYER_NOTE_TABLE_ID, EMPLOYER_CODE, NOTE_DATE, EMPLOYER_NOTE) "
              "values (1, 'ACME', '2024-03-01', 'Called')");
    TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
    screen->show();
    screen->MainPageControl->setCurrentWidget(screen->NotesPage);
    QApplication::processEvents();
    TtvnDBGrid* grid = screen->NoteGrid;
    // Opens the editor of one cell in the first row and returns its combo box with the choices as
    // "code|description". If the cell has no combo box the loop does not run, and the caller gets
    // null with an empty list, which its own check reports.
    const auto choices = [grid](const char* field) {
        const QModelIndex cell = grid->model()->index(0, grid->ColumnOfFieldName(QString::fromLatin1(field)));
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* combo = qobject_cast<QComboBox*>(grid->indexWidget(cell));
        QStringList offered;
        for (int i = 0; combo && i < combo->count(); ++i)
            offered << combo->itemText(i) + u'|' + combo->itemData(i, Qt::ToolTipRole).toString();
        return std::make_pair(combo, offered);
    };
    auto [contracts, offeredContracts] = choices("CONTRACT_CODE");
    ASSERT_NE(contracts, nullptr);
    EXPECT_EQ(offeredContracts, QStringList({"LV|Low voltage"})) << "not another employer's, nor every contract";
    contracts->setCurrentIndex(0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(contracts, &enter);
    // Lets the grid close the first editor and store its value before the second cell is opened in
    // the same row.
    QApplication::processEvents();
    auto [worksites, offeredWorksites] = choices("WORKSITE_CODE");
    ASSERT_NE(worksites, nullptr);
    // YARD comes from the setup and has no description, hence nothing after its bar. PLANT is
    // first by code.
    EXPECT_EQ(offeredWorksites, QStringList({"PLANT|The plant", "YARD|"})) << "not another employer's";
    worksites->setCurrentIndex(0);
    // The same key event is sent again, now to the second combo box; an event made on the stack
    // stays with the caller after sendEvent.
    QApplication::sendEvent(worksites, &enter);
    QApplication::processEvents();
    if (screen->SaveButton->isEnabled())
        screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar("select CONTRACT_CODE || '|' || WORKSITE_CODE from EMPLOYER_NOTE where EMPLOYER_NOTE_TABLE_ID = 1")
                  .toString(),
              QStringLiteral("LV|PLANT"));
}

TEST_F(EmployerScreenDialogs, TheSplitterHeightsAreKeptPerUserUntilReturnedToTheDefault) {
    // Opens the screen at a fixed size with the offices page in front. Splitter heights depend on
    // the height available, so the three screens must be equally large for their values to be
    // compared.
    const auto open = [this] {
        TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
        screen->resize(1000, 760);
        screen->show();
        screen->MainPageControl->setCurrentWidget(screen->OfficesPage);
        QApplication::processEvents();
        return screen;
    };
    TAdvancedEmployerForm* first = open();
    // The person drags the handle.
    first->OfficesSplitter->setSizes({ScaleToZoom(150), ScaleToZoom(450)});
    // setSizes changes the heights without a signal; splitterMoved is what a drag sends, and it
    // marks the height as the user's choice.
    emit first->OfficesSplitter->splitterMoved(ScaleToZoom(150), 1);
    // The screen is deleted so that the next one has to read the heights from what was stored, not
    // from a window still open.
    delete first;

    TAdvancedEmployerForm* second = open();
    EXPECT_EQ(second->OfficesSplitter->sizes().value(0), ScaleToZoom(150)) << "as this user left it";
    second->MainPageControl->setCurrentWidget(second->ContractsPage);
    QApplication::processEvents();
    EXPECT_EQ(second->ContractsSplitter->sizes().value(0), ScaleToZoom(269)) << "never moved";
    // Triggered while the contracts page is in front, and it must also forget the height kept for
    // the offices page.
    second->SizeSplitters->ReturnToDefaultSize->trigger();
    delete second;

    TAdvancedEmployerForm* third = open();
    // 219 and not 150: the return to the default was stored too, so the earlier drag does not come
    // back in a third screen.
    EXPECT_EQ(third->OfficesSplitter->sizes().value(0), ScaleToZoom(219)) << "the default, kept as such";
}

// The person's hand on a grid: Shift+right-click opens the column chooser, which leaves out the
// column titled `dropped`; a title is clicked as a mouse click on the header.
void LeaveOutColumn(TtvnDBGrid* grid, const QString& dropped) {
    // The chooser is modal, so its handler is registered before the mouse press that opens it. The
    // title has to match exactly and once; otherwise the handler stops there, since there would be
    // no item to select.
    WhenModal<TDualStringListDlg>([dropped](TDualStringListDlg* dialog) {
        const QList<QListWidgetItem*> found = dialog->DstList->findItems(dropped, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << dropped.toStdString();
        found.front()->setSelected(true);
        dialog->ExcludeBtnClick();
        dialog->OKBtn->click();
    });
    const QPoint at(10, 10);
    // The event goes to the viewport, the part of a Qt item view that receives the mouse, with
    // Shift held; the point (10, 10) lies just inside its corner.
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(grid->viewport(), &press);
}

void ClickTitle(TtvnDBGrid* grid, const QString& field) {
    QHeaderView* header = grid->horizontalHeader();
    const int section = grid->ColumnOfFieldName(field);
    // The middle of the title is used, because a press near a section's edge would start resizing
    // the column instead of sorting by it.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    // A header takes a press and a release on the same section as a click. During the release no
    // button is down any more, which is why the set of held buttons changes with the type.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &event);
    }
}

// The codes of the grid's rows as shown, top down.
QString ListedCodes(TtvnDBGrid* grid) {
    // Reads the model by row, so the text reflects both the sort order and the rows left out:
    // "BOLT ACME" says by name and without CORE.
    QStringList codes;
    const int column = grid->ColumnOfFieldName(QStringLiteral("EMPLOYER_CODE"));
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        codes << grid->model()->index(row, column).data().toString();
    return codes.join(u' ');
}

QString Columns(const QStringList& lines) { return lines.join(QStringLiteral(" | ")); }

TEST_F(EmployerScreenDialogs, TheGridsColumnsActiveOnlyAndTheSortOrderAreKeptPerUser) {
    // With this name ACME comes last by name, though it is first by code. The two orders give
    // different lists, BOLT CORE ACME and ACME BOLT CORE, so the test can tell which one is in
    // force.
    db_->Exec("update EMPLOYER set PUBLISHED_NAME = 'Zenith Acme' where EMPLOYER_CODE = 'ACME'");
    db_->Exec("update EMPLOYER set INACTIVE_RECORD = 'T' where EMPLOYER_CODE = 'CORE'");
    AddClerk(QStringLiteral("CLERK2"), 2);
    const auto open = [this] {
        TAdvancedEmployerForm* screen = Open(QStringLiteral("ACME"));
        screen->resize(1000, 760);
        screen->show();
        QApplication::processEvents();
        return screen;
    };
    // Each kept grid with its page (none for the grid view's).
    const auto grids = [](TAdvancedEmployerForm* s) {
        // The grids come back in a fixed order, which the comparison with the stored layouts
        // relies on. The grid view's entry has no page, and the loops that need one skip it.
        return std::vector<std::pair<TtvnDBGrid*, QWidget*>>{
            {s->OtherOfficeGrid, s->OfficesPage}, {s->PersonnelGrid, s->OfficesPage}, {s->ContractGrid, s->ContractsPage},
            {s->BondGrid, s->ContractsPage},      {s->NoteGrid, s->NotesPage},        {s->EmployeeGrid, s->EmployeesPage},
            {s->FlagGrid, s->FlagsPage},          {s->MainGrid, nullptr}};
    };

    TAdvancedEmployerForm* first = open();
    // The person widens the first column of every grid on its page, and leaves the bond number out.
    for (auto [grid, page] : grids(first)) {
        if (!page)
            continue;
        first->MainPageControl->setCurrentWidget(page);
        QApplication::processEvents();
        QHeaderView* header = grid->horizontalHeader();
        // logicalIndex(0) is the column shown first, wherever it stands in the model. Adding 90 to
        // its present width changes the layout whatever the starting width was.
        header->resizeSection(header->logicalIndex(0), header->sectionSize(header->logicalIndex(0)) + 90);
    }
    first->MainPageControl->setCurrentWidget(first->ContractsPage);
    LeaveOutColumn(first->BondGrid, QStringLiteral("Number"));
    // In the grid view: the owner left out, the employers listed by name, the archived ones hidden.
    first->MainPageControl->setCurrentWidget(first->TabSheet1);
    first->GridViewCB->click();
    QApplication::processEvents();
    LeaveOutColumn(first->MainGrid, QStringLiteral("Owner"));
    ClickTitle(first->MainGrid, QStringLiteral("PUBLISHED_NAME"));
    EXPECT_EQ(ListedCodes(first->MainGrid), "BOLT CORE ACME") << "by name, every employer still listed";
    first->ActiveOnlyCB->click();
    EXPECT_EQ(ListedCodes(first->MainGrid), "BOLT ACME") << "by name, the archived one hidden";
    std::vector<QStringList> chosen;
    for (auto [grid, page] : grids(first)) {
        // Makes sure that the layout of each grid really differs from the designed one. Without
        // this, the equal layouts in the second screen could be two untouched defaults.
        EXPECT_NE(Columns(grid->Selected()), Columns(grid->OriginalSelected())) << grid->objectName().toStdString();
        chosen.push_back(grid->Selected());
    }
    // The next screen must get the layout from storage, as after closing the window.
    delete first;

    // The same user finds it all as left, on pages not shown as well.
    TAdvancedEmployerForm* second = open();
    size_t at = 0;
    // `at` runs along with the grids, so each is compared with the layout noted for the same place
    // in the list. The pages have not been shown in this screen, so the layout must be restored on
    // opening and not on the first show.
    for (auto [grid, page] : grids(second))
        EXPECT_EQ(Columns(grid->Selected()), Columns(chosen[at++])) << grid->objectName().toStdString();
    EXPECT_FALSE(second->BondGrid->VisibleFieldNames().contains(QStringLiteral("BOND_NUMBER")));
    EXPECT_TRUE(second->ActiveOnlyCB->isChecked());
    second->GridViewCB->click();
    QApplication::processEvents();
    // The name order and the filter are in force without a click on the title or the box in this
    // screen.
    EXPECT_EQ(ListedCodes(second->MainGrid), "BOLT ACME") << "read again by name, active only";
    EXPECT_FALSE(second->MainGrid->VisibleFieldNames().contains(QStringLiteral("OWNER")));
    delete second;

    // Another user has the designed layout.
    form_->Database().Close();
    form_->Security().SecurityQuery.Close();
    LoginAs(QStringLiteral("CLERK2"));
    TAdvancedEmployerForm* other = open();
    // Compared with the designed layout: what the first user kept must not reach CLERK2, neither
    // the columns nor, below, the filter and the sort order.
    for (auto [grid, page] : grids(other))
        EXPECT_EQ(Columns(grid->Selected()), Columns(grid->OriginalSelected())) << grid->objectName().toStdString();
    EXPECT_FALSE(other->ActiveOnlyCB->isChecked());
    other->GridViewCB->click();
    QApplication::processEvents();
    EXPECT_EQ(ListedCodes(other->MainGrid), "ACME BOLT CORE") << "by code, every employer";
}

}  // namespace
