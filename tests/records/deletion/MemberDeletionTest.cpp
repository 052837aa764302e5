// Deleting a member: the counts of what the member still has (a table of cases), a count that cannot
// be made is reported and stops the delete, the typed "YES" (in capitals), making the member
// inactive instead, and a delete that removes what the dialog promises in one transaction.
#include "records/fixtures/MemberScreenFixture.h"

#include "db/connection/tvnDatabase.h"
#include "platform/data/Field.h"
#include "records/deletion/MemberDelete.h"
#include "records/deletion/MemberDeletion.h"
#include "support/ModalDialogDriver.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Runs the delete dialog and the delete itself against the fixture database. The helpers below add
// one row of one kind, so that a case names just what it needs, and Dialog() carries the user's
// choice out of the closed form into `choice`.
class MemberDeletion : public MemberScreenFixture {
public:
    // The base SetUp comes first because the inserts go through db_. The two batches give the
    // tests one of each kind: 9001 is reconciled and reads as closed in the dialog, 9002 is not
    // and reads as open.
    void SetUp() override {
        MemberScreenFixture::SetUp();
        LoginAs("clerk1");
        db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, RECONCILED) values (9001, 'T')");
        db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, RECONCILED) values (9002, 'F')");
    }
    // The activity code decides whether the row blocks the delete, the batch decides only the
    // wording: "X" blocks in both batches, while "CN" and "Y" do not block even in the open one.
    void Transaction(int key, int member, const char* activity, int batch) {
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, ACTIVITY_CODE, "
                  "TRANSACTION_BATCH_TABLE_ID) values (?, ?, ?, ?)",
                  {key, member, QString::fromLatin1(activity), batch});
    }
    void Note(int key, int member) {
        db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE) values (?, ?, 'n')", {key, member});
    }
    void Registration(int key, int member, const char* active) {
        db_->Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, ACTIVE_REGISTRATION) "
                  "values (?, ?, ?)",
                  {key, member, QString::fromLatin1(active)});
    }
    // Made on demand, because the fixture database has no such table. Tests that skip this show
    // that a missing table counts as no grievances: the delete stays enabled there.
    void GrievanceTable() {
        db_->Exec("create table GRIEVANCE (GRIEVANCE_TABLE_ID integer not null primary key, "
                  "MAIN_GRIEVANT_MEMBER_TABLE_ID integer)");
    }
    // Shows the dialog for member 11 and hands it to `drive` once its loop runs.
    void Dialog(bool inactive, std::function<void(TMemberDeleteForm*)> drive) {
        TMemberDeleteForm dialog;
        dialog.MTID = 11;
        dialog.Inactive = inactive;
        // The driver is armed before ShowModal, which does not return until the form closes. Each
        // `drive` must therefore end with a click that closes the dialog, or the test hangs.
        modal_dialogs::WhenModal<TMemberDeleteForm>(drive);
        dialog.ShowModal();
        // Read while the form still exists; it goes out of scope at the end of this method.
        choice = dialog.UserChoice;
    }
    TDeleteOption choice = doNothing;
};

TEST_F(MemberDeletion, TheCountsSayWhatStopsTheDelete) {
    struct Case {
        const char* what;
        // Adds the rows of the case through the fixture's helpers. It runs after the tables are
        // emptied, so it states the whole content for member 11.
        std::function<void(MemberDeletion&)> rows;
        bool deletable;
        // A fragment looked for in the label, not its full text, so the closed-batch case can
        // check its own sentence alone.
        const char* transactionsText;
    } cases[] = {
        {"nothing", [](MemberDeletion&) {}, true, "No non-deletable transactions"},
        {"notes only", [](MemberDeletion& t) { t.Note(1, 11); }, true, "No non-deletable transactions"},
        {"hidden audit transactions only",
         [](MemberDeletion& t) {
             t.Transaction(1, 11, "CN", 9002);
             t.Transaction(2, 11, "Y", 9002);
         },
         true, "No non-deletable transactions"},
        {"a payment in an open batch", [](MemberDeletion& t) { t.Transaction(3, 11, "X", 9002); }, false,
         "1 non-deletable history transactions exist for this member. This member record cannot be deleted. All "
         "transactions are in open batches."},
        {"a payment in a closed batch", [](MemberDeletion& t) { t.Transaction(4, 11, "X", 9001); }, false,
         "1 of these transactions are in closed batches."},
        {"an active registration", [](MemberDeletion& t) { t.Registration(1, 11, "T"); }, false,
         "No non-deletable transactions"},
        {"an ended registration", [](MemberDeletion& t) { t.Registration(2, 11, "F"); }, true,
         "No non-deletable transactions"},
        {"another member's payment", [](MemberDeletion& t) { t.Transaction(5, 12, "X", 9002); }, true,
         "No non-deletable transactions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database and one member, so leftovers would spill over: the
        // open-batch payment 3 would still be there beside payment 4 and turn the expected "1 of
        // these transactions" case into a member with two payments.
        db_->Exec("delete from MEMBER_TRANSACTION");
        db_->Exec("delete from MEMBER_NOTE");
        db_->Exec("delete from JOB_REFERRAL_REGISTRATION");
        c.rows(*this);
        Dialog(false, [&](TMemberDeleteForm* form) {
            EXPECT_EQ(form->DeleteBtn->isEnabled(), c.deletable);
            EXPECT_TRUE(form->TransactionsLabel->text().contains(QString::fromLatin1(c.transactionsText)))
                << form->TransactionsLabel->text().toStdString();
            // Compared in full, including the trailing blank of the refusal. An active
            // registration gets this same refusal although its transactions text says there are
            // none.
            EXPECT_EQ(form->DeleteExplanationLabel->text(),
                      c.deletable ? "Delete member record and all notes and detail information."
                                  : "(Member record has existing transactions or grievances and cannot be deleted.) ");
            form->CloseBtn->click();
        });
    }
}

TEST_F(MemberDeletion, AGrievanceStopsTheDeleteAndIsNamedInLowerCase) {
    GrievanceTable();
    // The member is tied to the grievance as its main grievant, which is the column the count
    // reads.
    db_->Exec("insert into GRIEVANCE (GRIEVANCE_TABLE_ID, MAIN_GRIEVANT_MEMBER_TABLE_ID) values (1, 11)");
    Dialog(false, [](TMemberDeleteForm* form) {
        EXPECT_EQ(form->GrievancesLabel->text(), "Grievances: 1  Grievances exist for this member. ");
        EXPECT_FALSE(form->DeleteBtn->isEnabled());
        EXPECT_TRUE(form->DeleteExplanationLabel->text().contains("transactions or grievances"));
        form->CloseBtn->click();
    });
}

TEST_F(MemberDeletion, ACountThatFailsIsReportedAndStopsTheDelete) {
    // A grievance table without the column the count reads: the statement fails.
    db_->Exec("create table GRIEVANCE (GRIEVANCE_TABLE_ID integer not null primary key)");
    Dialog(false, [](TMemberDeleteForm* form) {
        // The failure text stands where the number would be, after the same "Grievances: " prefix.
        EXPECT_TRUE(form->GrievancesLabel->text().startsWith("Grievances: The grievances could not be counted"))
            << form->GrievancesLabel->text().toStdString();
        EXPECT_FALSE(form->DeleteBtn->isEnabled()) << "a failed count is never taken as none";
        // The explanation differs from the one for existing rows, so the user can tell a failed
        // count from a real obstacle.
        EXPECT_TRUE(form->DeleteExplanationLabel->text().contains("could be counted"));
        form->CloseBtn->click();
    });
    // The same failure without the dialog. Count() hands it back as a result to be asked with
    // Failed(), while DeleteMember() throws, so a caller that skips the counts is stopped too.
    TMemberDeletion deletion(form_->Database());
    EXPECT_TRUE(deletion.Count(TMemberCount::Grievances, 11).Failed());
    EXPECT_THROW(deletion.DeleteMember(11), EDatabaseError);
    EXPECT_EQ(Count("MEMBER where MEMBER_TABLE_ID = 11"), 1);
}

TEST_F(MemberDeletion, OnlyYesInCapitalsDeletes) {
    // Three tries in one showing of the dialog: wrong case, cancelled prompt, right word. The
    // first two must leave it open for the next.
    Dialog(false, [](TMemberDeleteForm* form) {
        // Answers are queued before the click, because the click runs the prompt and the message
        // after it before it returns. The text goes to the prompt, mrOk to the message.
        TDialogTestHook::PushInput("yes");
        TDialogTestHook::Push(mrOk);
        form->DeleteBtn->click();
        EXPECT_TRUE(form->isVisible()) << "the dialog stays open";
        EXPECT_EQ(TDialogTestHook::Shown().back().text,
                  "To confirm deletion, try again and type YES (all caps) or Cancel.");
        TDialogTestHook::PushInputCancel();
        TDialogTestHook::Push(mrOk);
        form->DeleteBtn->click();
        EXPECT_EQ(TDialogTestHook::Shown().back().text, "Delete was canceled.");
        EXPECT_TRUE(form->isVisible());
        // No mrOk is queued here: the right word closes the dialog without a message of its own.
        TDialogTestHook::PushInput("YES");
        form->DeleteBtn->click();
    });
    EXPECT_EQ(choice, doDelete);
}

TEST_F(MemberDeletion, AnInactiveMemberCannotBeMadeInactiveAgain) {
    // The dialog goes by the flag it is given, not by the table: the stored INACTIVE_RECORD of
    // member 11 is 'F' in this fixture.
    Dialog(true, [](TMemberDeleteForm* form) {
        EXPECT_FALSE(form->InactiveBtn->isEnabled());
        EXPECT_EQ(form->InactiveExplanationLabel->text(), "(Member record is already inactive.) ");
        EXPECT_TRUE(form->InactiveStatusLabel->text().startsWith("Member record is Inactive."));
        form->CloseBtn->click();
    });
    EXPECT_EQ(choice, doNothing);
}

TEST_F(MemberDeletion, TheScreenDeletesTheMemberWithItsNotesAndDetailsInOneTransaction) {
    Note(1, 11);
    // The control row: a delete that forgot its member condition would take this note as well.
    Note(2, 12);
    db_->Exec("insert into MEMBER_PHONE (MEMBER_TABLE_ID, PHONE_TYPE, PHONE_NUMBER) values (11, 'CELL', '555')");
    db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE) values (11, 'D')");
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    modal_dialogs::WhenModal<TMemberDeleteForm>([](TMemberDeleteForm* form) {
        TDialogTestHook::PushInput("YES");
        // Answers "Record was deleted.", which the screen shows once the dialog has closed.
        TDialogTestHook::Push(mrOk);
        form->DeleteBtn->click();
    });
    screen->DeleteButton->click();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Record was deleted.");
    EXPECT_EQ(Count("MEMBER where MEMBER_TABLE_ID = 11"), 0);
    for (const char* table : {"MEMBER_NOTE", "MEMBER_UNION", "MEMBER_OTHER", "MEMBER_CUSTOM", "MEMBER_PHONE",
                              "MEMBER_PAYMENT_DATE"})
        EXPECT_EQ(Count(QString::fromLatin1(table) + " where MEMBER_TABLE_ID = 11"), 0) << table;
    EXPECT_EQ(Count("MEMBER_NOTE where MEMBER_TABLE_ID = 12"), 1) << "other members keep theirs";
    EXPECT_FALSE(screen->HasRecords());
}

TEST_F(MemberDeletion, ATransactionSavedMeanwhileOnAnotherWorkstationRefusesTheDelete) {
    Dialog(false, [](TMemberDeleteForm* form) {
        EXPECT_TRUE(form->DeleteBtn->isEnabled());
        form->CloseBtn->click();
    });
    Transaction(9, 11, "X", 9002);  // another workstation, after the counts were shown
    // DeleteMember() must look at the rows again at the time of the delete. The dialog's counts
    // were right when shown, but payment 9 came after them.
    EXPECT_THROW(TMemberDeletion(form_->Database()).DeleteMember(11), EDatabaseError);
    EXPECT_EQ(Count("MEMBER where MEMBER_TABLE_ID = 11"), 1);
    // A detail row is checked besides the member itself, since a refusal halfway through could
    // leave the member without its details.
    EXPECT_EQ(Count("MEMBER_UNION where MEMBER_TABLE_ID = 11"), 1) << "nothing of the member was deleted";
}

TEST_F(MemberDeletion, MakingTheMemberInactiveIsASaveLikeAnyOther) {
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    modal_dialogs::WhenModal<TMemberDeleteForm>([](TMemberDeleteForm* form) {
        TDialogTestHook::Push(mrOk);
        form->InactiveBtn->click();
    });
    screen->DeleteButton->click();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Record is now inactive.");
    // The button changes the record on the screen only; the table keeps 'F' until Save posts it,
    // so the user can still back out.
    EXPECT_EQ(MemberValue(11, "INACTIVE_RECORD"), "F") << "pending until saved";
    screen->SaveButton->click();
    EXPECT_EQ(MemberValue(11, "INACTIVE_RECORD"), "T");

    // A second round after the save: closing the dialog without a choice makes the screen report
    // the cancel, and the member stays.
    modal_dialogs::WhenModal<TMemberDeleteForm>([](TMemberDeleteForm* form) {
        TDialogTestHook::Push(mrOk);
        form->CloseBtn->click();
    });
    screen->DeleteButton->click();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Delete was canceled.");
    EXPECT_EQ(Count("MEMBER where MEMBER_TABLE_ID = 11"), 1);
}

}  // namespace
