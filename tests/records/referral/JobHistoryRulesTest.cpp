// The job history rules on real rows: the applicant's last-dispatch pointer, the offer of a current
// employer, an inactive employer, the follow-up of a deleted history row in one transaction with its
// activity, termination's questions, the terminate buttons by status and the organising choices.
#include "records/referral/ReferralFixture.h"

#include "records/member/MemberJobHistoryPage.h"
#include "records/referral/AfterDeleteEmploymentDlg.h"
#include "records/referral/MemberJobHistoryRules.h"
#include "db/datasets/tvnSQLDataset.h"
#include "support/ModalDialogDriver.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// A host that also picks an employer and records the follow-up dialog it was shown.
class JobHost : public RecordingReferralHost {
public:
    // An empty code stands for a user who closes the employer list without choosing.
    QString EmployerCode, EmployerName;
    // Holds the choice as the rules offered it, copied before Tick changes anything; no value
    // means the dialog was never asked for. Without a Tick the dialog counts as cancelled.
    std::optional<TAfterDeleteChoice> Shown;
    std::function<void(TAfterDeleteChoice&)> Tick;
    int Terminations = 0;
    bool ChooseEmployer(QString& code, QString& name) override {
        if (EmployerCode.isEmpty())
            return false;
        code = EmployerCode;
        name = EmployerName;
        return true;
    }
    bool AdjustAfterDeletion(TAfterDeleteChoice& choice) override {
        Shown = choice;
        if (!Tick)
            return false;
        Tick(choice);
        return true;
    }
    // Counts the call and reports success, so a test can tell whether termination went as far as
    // the job itself.
    bool TerminateJob(int, int, const QString&) override { return ++Terminations > 0; }
    // The worksite chosen in the worksite list, and the employer and worksite it was opened on.
    QString Worksite;
    QStringList WorksiteListsShown;
    bool ChooseWorksite(const QString& employerCode, QString& worksiteCode) override {
        // Recorded before the worksite is overwritten, so the entry shows what the list was opened
        // on: "ACME/" means an employer with no worksite yet.
        WorksiteListsShown << employerCode + u'/' + worksiteCode;
        if (Worksite.isEmpty())
            return false;
        worksiteCode = Worksite;
        return true;
    }
};

// Adds one active and one inactive employer to the referral fixture. The helpers below insert rows
// directly for member 11, so a test can set up any state without going through the rules it
// checks.
class JobHistoryRules : public ReferralFixture {
protected:
    void SetUp() override {
        ReferralFixture::SetUp();
        db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('ACME', 'Acme Electric', 'F')");
        db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('GONE', 'Gone Contracting', 'T')");
    }
    // Empty or zero arguments are stored as NULL, not as blanks or zeros: no termination date
    // makes an open row, and a zero registration or request means the row is linked to none.
    void AddHistory(int id, const QString& start, const QString& terminated = {}, int reg = 0, int request = 0,
                    const QString& employer = "ACME") {
        db_->Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, EMPLOYER_NAME, "
                  "START_DATE, TERMINATION_EFFECTIVE_DATE, REGISTRATION_TABLE_ID, JOB_REQUEST_TABLE_ID) values (?, 11, ?, ?, ?, ?, ?, ?)",
                  {id, employer, employer == "ACME" ? QString("Acme Electric") : employer, start,
                   terminated.isEmpty() ? QVariant() : QVariant(terminated), reg ? QVariant(reg) : QVariant(),
                   request ? QVariant(request) : QVariant()});
    }
    // A zero leaves the last-dispatch pointer NULL, which LastHistory reads back as 0.
    void AddApplicant(const QString& status, int lastHistory = 0) {
        db_->Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE, LAST_HISTORY_ID) values (11, ?, ?)",
                  {status, lastHistory ? QVariant(lastHistory) : QVariant()});
    }
    void AddRequest(int id, int filled, const QString& status) {
        db_->Exec("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, EMPLOYER_CODE, POSITIONS_REQUESTED, POSITIONS_FILLED, "
                  "REQUEST_STATUS_CODE) values (?, 'ACME', 3, ?, ?)",
                  {id, filled, status});
    }
    int LastHistory() { return db_->Scalar("select LAST_HISTORY_ID from JOB_APPLICANT where MEMBER_TABLE_ID = 11").toInt(); }
    // Builds a new rules object for each call, so what one call leaves for the next has to be in
    // the database or the host.
    TMemberJobHistoryRules History() { return TMemberJobHistoryRules(DataForm()->Database(), DataForm()->Registration, host); }
    JobHost host;
};

TEST_F(JobHistoryRules, TheLastDispatchPointerFollowsOnlyTheLatestOpenRow) {
    struct Case {
        const char* name;
        const char* start;
        const char* terminated;
        bool moves;
    };
    // The cases build on each other, since their rows stay in the table. The pointer starts at 900
    // and moves to 911, the newer open row. Row 912 starts earlier and leaves it at 911; row 913
    // starts latest of all but is already terminated, so 911 stays.
    const Case cases[] = {
        {"open and latest", "2026-05-01", "", true},
        {"open, not the latest", "2025-01-01", "", false},
        {"terminated", "2026-07-01", "2026-07-15", false},
    };
    AddApplicant("WORKING", 900);
    AddHistory(900, "2026-02-01");
    int id = 910;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because the first one has moved the pointer.
        const int before = LastHistory();
        AddHistory(++id, c.start, c.terminated);
        EXPECT_EQ(History().KeepLastHistory(11, id), c.moves);
        EXPECT_EQ(LastHistory(), c.moves ? id : before);
    }
}

TEST_F(JobHistoryRules, TheCurrentEmployerIsOfferedOnlyForAnotherEmployer) {
    EXPECT_FALSE(History().ChangeCurrentEmployer("ACME", "ACME", "Acme Electric", "")) << "the same employer again";
    EXPECT_FALSE(History().ChangeCurrentEmployer("", "ACME", "Acme Electric", "ACME")) << "already the member's";
    // Both refusals above must come without a question; the member is asked about just when the
    // employer would really change.
    EXPECT_TRUE(host.Asked.empty());
    // An answer is used up by one question. This Yes serves the offer below, so the question about
    // the inactive employer further down finds none left and gets No.
    host.Answers = {true};
    EXPECT_TRUE(History().ChangeCurrentEmployer("", "ACME", "Acme Electric", "OTHER"));
    EXPECT_EQ(host.Asked.back(), "Do you want to update this members current employer to be: Acme Electric?");

    QString code = "ACME", name = "Acme Electric";
    host.EmployerCode = "GONE";
    host.EmployerName = "Gone Contracting";
    EXPECT_FALSE(History().GetMeAnEmployer(code, name, true)) << "No to the inactive employer";
    EXPECT_EQ(host.Asked.back(), "This employer is inactive, do you want to continue?");
    // Declining leaves the caller's code as it was; the rejected GONE must not leak into it.
    EXPECT_EQ(code, "ACME");
    host.EmployerCode = "ACME";
    EXPECT_FALSE(History().GetMeAnEmployer(code, name, true)) << "the employer already set";
}

// Row 920 is linked to a registration and a request and is the applicant's last dispatch, so all
// four adjustments are offered. Ticking them takes the request from 2 filled to 1 and from CLOSED
// to ACTIVE, reactivates the registration, makes the applicant unemployed and clears the member's
// employer.
TEST_F(JobHistoryRules, TheFollowUpOfADeletedRowAdjustsWhatWasTicked) {
    AddApplicant("WORKING", 920);
    AddRegistration(520, "F", 0);
    AddRequest(30, 2, "CLOSED");
    AddRequest(31, 0, "ACTIVE");
    AddHistory(920, "2026-03-01", {}, 520, 30);
    AddHistory(921, "2026-03-05", {}, 0, 31);
    host.Tick = [](TAfterDeleteChoice& c) {
        c.AdjustRequest = c.ActivateRegistration = c.ChangeStatus = c.ClearCurrentEmployer = true;
        c.Comment = "wrong member";
    };
    // Gives the member the employer of the row about to be deleted; without it there would be
    // nothing to clear.
    db_->Exec("update MEMBER set EMPLOYER_CODE = 'ACME' where MEMBER_TABLE_ID = 11");
    EXPECT_TRUE(History().DeleteHistoryRow(920, "ACME"));
    ASSERT_TRUE(host.Shown);
    EXPECT_TRUE(host.Shown->ShowRequest && host.Shown->ShowRegistration && host.Shown->ShowStatus && host.Shown->ShowClearEmployer);
    // This is the comment the dialog opens with; the text put in by Tick shows up in the activity
    // below.
    EXPECT_EQ(host.Shown->Comment, "Remove dispatch");
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 920"), 0);
    EXPECT_EQ(db_->Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 30").toInt(), 1);
    EXPECT_EQ(db_->Scalar("select REQUEST_STATUS_CODE from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 30").toString(), "ACTIVE");
    EXPECT_EQ(RegValue(520, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT").toString(), "UNEMPLOYED");
    EXPECT_EQ(MemberValue(11, "EMPLOYER_CODE"), "");
    // Two activities are expected, in this order. The deletion carries a fixed text and the
    // employer's name, while the reactivation carries the comment typed in the dialog.
    const auto rows = Activities(520);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toString(), "DELETE EMPLOYMENT RECORD");
    EXPECT_EQ(rows[0][1].toString(), "Manual deletion");
    EXPECT_EQ(rows[0][2].toString(), "Acme Electric");
    EXPECT_EQ(rows[1][0].toString(), "RE-ACTIVATE");
    EXPECT_EQ(rows[1][2].toString(), "wrong member");

    // A request with nothing filled and still active is left as it is.
    host.Shown.reset();
    // Tick is still set and accepts every adjustment, yet the result is false: there was nothing
    // to take back. The filled count must stay at 0 and not fall to -1.
    EXPECT_FALSE(History().DeleteHistoryRow(921, ""));
    ASSERT_TRUE(host.Shown) << "the request alone shows the dialog";
    EXPECT_FALSE(host.Shown->ShowStatus);
    EXPECT_EQ(db_->Scalar("select POSITIONS_FILLED from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 31").toInt(), 0);
}

TEST_F(JobHistoryRules, WithoutAnythingToAdjustOnlyTheActivityIsWritten) {
    AddApplicant("UNEMPLOYED");
    AddHistory(930, "2026-03-01");
    // Setting a Tick that fails the test guards against a dialog on a row with no registration, no
    // request and an applicant who isn't working.
    host.Tick = [](TAfterDeleteChoice&) { ADD_FAILURE() << "no dialog"; };
    EXPECT_FALSE(History().DeleteHistoryRow(930, "ACME"));
    EXPECT_FALSE(host.Shown);
    // The row had no registration, so its activity has none either and has to be found by member.
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'DELETE EMPLOYMENT RECORD' and "
                    "REGISTRATION_TABLE_ID is null and MEMBER_TABLE_ID = 11"),
              1);
}

TEST_F(JobHistoryRules, AFailureInsideTheFollowUpKeepsTheRowAndWritesNoActivity) {
    // The trigger makes each update of a job request fail while inserts still pass, so the rows
    // below can be set up. SET TERM changes the statement terminator because the trigger body
    // contains semicolons of its own.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_TEST 'request refused'^\n"
                    "CREATE TRIGGER T_FAIL FOR JOB_REQUEST BEFORE UPDATE AS BEGIN EXCEPTION E_TEST; END^\nSET TERM ; ^\n");
    AddApplicant("WORKING", 940);
    AddRequest(40, 1, "CLOSED");
    AddHistory(940, "2026-03-01", {}, 0, 40);
    host.Tick = [](TAfterDeleteChoice& c) { c.AdjustRequest = c.ChangeStatus = true; };
    EXPECT_THROW(History().DeleteHistoryRow(940, ""), std::exception);
    // The history row, the activity and the applicant's status are all checked because any of them
    // could have been written before the request update failed; the rollback has to cover them
    // together.
    EXPECT_EQ(Count("EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 940"), 1);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
    EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT").toString(), "WORKING");
}

// Walks one member through the three situations termination can meet: no history at all, history
// without a last-dispatch pointer, and a pointer to an open row. The first two ask, each with its
// own question; the third goes straight to the job.
TEST_F(JobHistoryRules, TerminationFindsTheJobOrAsks) {
    AddApplicant("WORKING");
    EXPECT_FALSE(History().Terminate(11, "SMITH, JOHN")) << "No to the question";
    EXPECT_TRUE(host.Asked.back().startsWith("This member does not have any employment records."));
    db_->Exec("update MEMBER set EMPLOYER_CODE = 'ACME', WORKSITE_CODE = 'PLANT' where MEMBER_TABLE_ID = 11");
    // With no history row to end, a Yes just clears employer and worksite and sets the applicant
    // to unemployed.
    host.Answers = {true};
    EXPECT_TRUE(History().Terminate(11, "SMITH, JOHN"));
    EXPECT_EQ(MemberValue(11, "EMPLOYER_CODE"), "");
    EXPECT_EQ(MemberValue(11, "WORKSITE_CODE"), "");
    EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT").toString(), "UNEMPLOYED");

    // The row is open, but the applicant's pointer is still NULL, so it isn't taken as the active
    // job and the question changes.
    AddHistory(950, "2026-03-01");
    host.Asked.clear();
    EXPECT_FALSE(History().Terminate(11, "SMITH, JOHN"));
    EXPECT_TRUE(host.Asked.back().startsWith("This member does not have an \"active\" employment record."));
    db_->Exec("update JOB_APPLICANT set LAST_HISTORY_ID = 950");
    host.Asked.clear();
    EXPECT_TRUE(History().Terminate(11, "SMITH, JOHN"));
    EXPECT_TRUE(host.Asked.empty()) << "the last dispatch is found";
    // The count covers the whole test, so it also shows that the earlier Yes never reached
    // TerminateJob.
    EXPECT_EQ(host.Terminations, 1);
}

TEST_F(JobHistoryRules, TheTerminateButtonsFollowTheStatusAndTheOrganisingChoicesTheIndustry) {
    // An empty status, as for a member without an applicant status, must not enable termination.
    for (const auto& [status, allowed] : {std::pair{"WORKING", true}, std::pair{"SHORT CALL", true},
                                          std::pair{"UNEMPLOYED", false}, std::pair{"", false}})
        EXPECT_EQ(TMemberJobHistoryRules::TerminateAllowed(status), allowed) << status;

    // The choices hang on the industry code of the job class, not on the class itself, so the two
    // classes differ in that code.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, IO_INDUSTRY_CODE) values ('LINE', 'Lineman', 'B')");
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, IO_INDUSTRY_CODE) values ('WIRE', 'Wireman', 'C')");
    // The screen uses the shell's one list (the same as new-member entry's).
    EXPECT_EQ(History().OrganizedChoices("LINE"), QStringList({"Election", "Stripped", "Employer Signed"}));
    EXPECT_EQ(History().OrganizedChoices("WIRE"),
              QStringList({"Election", "Card Check", "Voluntary Recognition", "Internal Drive"}));
}

// --- through the page's widgets ---------------------------------------------------------------------

class JobHistoryPageRoad : public JobHistoryRules {
protected:
    // Opens the member through the name search, brings the history sheet to the front and puts the
    // recording host in place of the page's dialogs. Rows the screen should show at once have to
    // be inserted before this call; what is changed by SQL afterwards needs a refresh.
    TMemberForm* OpenOnHistory() {
        TMemberForm* screen = OpenScreen();
        EXPECT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH")));
        screen->MainPageControl->setCurrentWidget(screen->JobHistorySheet);
        screen->JobHistoryPage->SetHost(&host);
        return screen;
    }
    TDialogTestScope dialogs;
};

TEST_F(JobHistoryPageRoad, ANewRowKeepsThePointerAndOffersTheEmployer) {
    AddApplicant("WORKING");
    TMemberForm* screen = OpenOnHistory();
    TMemberJobHistoryPage* page = screen->JobHistoryPage;
    EXPECT_TRUE(page->bbTerminate->isEnabled()) << "a working applicant may be terminated";
    host.EmployerCode = "ACME";
    host.EmployerName = "Acme Electric";
    host.Answers = {true};
    // One click runs the whole chain: the host picks the employer, the row is stored, the pointer
    // moves to it and the member's current employer is offered, which takes the queued Yes.
    page->EHNewBtn->click();
    ASSERT_EQ(page->MemberEmplHistorySDS->RecordCount(), 1);
    const int row = page->MemberEmplHistorySDS->FieldByName("EMPLOYMENT_HISTORY_TABLE_ID")->AsInteger();
    EXPECT_EQ(LastHistory(), row);
    EXPECT_EQ(screen->MemberSDS->FieldByName("EMPLOYER_CODE")->AsString(), "ACME") << "Yes to the current employer";
    // In SQL a NULL on either side makes the joined text NULL, so "FF" proves that the new row got
    // an explicit F in both columns.
    EXPECT_EQ(db_->Scalar("select BY_NAME_REQUEST || SHORT_CALL from EMPLOYMENT_HISTORY").toString(), "FF");

    db_->Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'UNEMPLOYED'");
    // The status was changed behind the screen's back, so the button can't follow until the page
    // reads its data again.
    page->IMHRefreshJobRelatedDatasets();
    EXPECT_FALSE(page->bbTerminate->isEnabled());
}

TEST_F(JobHistoryPageRoad, DeletingThroughTheFollowUpDialog) {
    AddApplicant("WORKING", 960);
    AddRequest(60, 2, "ACTIVE");
    AddHistory(960, "2026-03-01", {}, 0, 60);
    TMemberForm* screen = OpenOnHistory();
    TMemberJobHistoryPage* page = screen->JobHistoryPage;
    page->SetHost(nullptr);  // the screen's own dialogs
    // Starts as true so that the check after the click also fails if the dialog never opens.
    bool regPanelShown = true;
    modal_dialogs::WhenModal<TAfterDeleteEmploymentDlg>([&](TAfterDeleteEmploymentDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Adjust Registration and Job Request");
        regPanelShown = !dialog->RegPanel->isHidden();
        // Only the status box is unticked. The request is left as the dialog presents it, and its
        // filled count still drops from 2 to 1, while the applicant stays WORKING.
        dialog->cbChangeAppStatus->setChecked(false);
        dialog->OKBtn->click();
    });
    // Two dialogs follow the click: the confirmation, answered by this queued result, and then the
    // follow-up, handled by the callback above. Both must be prepared beforehand because the click
    // returns only after they are closed.
    TDialogTestHook::Push(mrOk);  // "Delete record?"
    page->EHDeleteBtn->click();
    EXPECT_FALSE(regPanelShown);
    EXPECT_EQ(page->MemberEmplHistorySDS->RecordCount(), 0);
    EXPECT_EQ(db_->Scalar("select POSITIONS_FILLED from JOB_REQUEST").toInt(), 1);
    EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT").toString(), "WORKING") << "not ticked";
}

}  // namespace

namespace {

TEST_F(JobHistoryPageRoad, ClearingTheMembersEmployerOrWorksiteIsAskedFirst) {
    db_->Exec("update MEMBER set EMPLOYER_CODE = 'ACME', WORKSITE_CODE = 'PLANT' where MEMBER_TABLE_ID = 11");
    TMemberForm* screen = OpenOnHistory();
    TMemberJobHistoryPage* page = screen->JobHistoryPage;
    // No answer is queued, so the question gets No and the worksite must survive.
    page->ClearWorksiteBtn->click();  // No
    EXPECT_EQ(host.Asked.back(), "Clear worksite for this member?");
    EXPECT_EQ(screen->MemberSDS->FieldByName("WORKSITE_CODE")->AsString(), "PLANT");
    host.Answers = {true};
    page->ClearWorksiteBtn->click();
    EXPECT_TRUE(screen->MemberSDS->FieldByName("WORKSITE_CODE")->IsNull());
    // The worksite button leaves the employer alone; clearing that takes the second button, with a
    // question of its own.
    EXPECT_EQ(screen->MemberSDS->FieldByName("EMPLOYER_CODE")->AsString(), "ACME");
    host.Answers = {true};
    page->ClearEmploymentInfoBtn->click();
    EXPECT_EQ(host.Asked.back(), "Clear employer and worksite for this member?");
    EXPECT_TRUE(screen->MemberSDS->FieldByName("EMPLOYER_CODE")->IsNull());
}

}  // namespace

namespace {

TEST_F(JobHistoryPageRoad, TheFirstPagesWorksiteButtonChoosesAWorksiteOfTheMembersEmployer) {
    TMemberForm* screen = OpenOnHistory();
    // OpenOnHistory leaves the history sheet in front, while the button under test is on the first
    // page.
    screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
    ASSERT_NE(screen->BasicWorksiteButton, nullptr);
    db_->Exec("update MEMBER set EMPLOYER_CODE = null, WORKSITE_CODE = null where MEMBER_TABLE_ID = 11");
    // Loads the values just written by SQL; otherwise the screen would go on with the employer it
    // read when it opened.
    screen->RefreshButton->click();
    if (!screen->BasicWorksiteButton->isEnabled())
        screen->bbEdit->click();  // the editing lock of the first page
    // Clicking a disabled button does nothing in Qt, so without this check a locked page would
    // look like a missing message further on.
    ASSERT_TRUE(screen->BasicWorksiteButton->isEnabled());
    ASSERT_GT(screen->CurrentMemberTableID(), 0);
    screen->BasicWorksiteButton->click();
    ASSERT_FALSE(host.Told.empty());
    EXPECT_EQ(host.Told.back(), QStringLiteral("Employer must be selected before a worksite can be identified."));
    // The missing employer is reported before any list opens, as a list of worksites needs an
    // employer to belong to.
    EXPECT_TRUE(host.WorksiteListsShown.isEmpty());

    db_->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values ('ACME', 'YARD')");
    db_->Exec("update MEMBER set EMPLOYER_CODE = 'ACME' where MEMBER_TABLE_ID = 11");
    screen->RefreshButton->click();
    if (!screen->BasicWorksiteButton->isEnabled())
        screen->bbEdit->click();
    host.Worksite = "YARD";
    screen->BasicWorksiteButton->click();
    EXPECT_EQ(host.WorksiteListsShown, QStringList({"ACME/"}));
    EXPECT_EQ(screen->MemberSDS->FieldByName("WORKSITE_CODE")->AsString(), "YARD");
    // Up to here the choice is in the screen's dataset; saving is what brings it into the table.
    screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar("select WORKSITE_CODE from MEMBER where MEMBER_TABLE_ID = 11").toString(), "YARD");

    // Choosing the worksite the member has already changes nothing.
    if (!screen->BasicWorksiteButton->isEnabled())
        screen->bbEdit->click();
    // The host still answers YARD. The list does open, now on ACME/YARD, but picking the same
    // worksite must not put the dataset into edit state, which would leave a change to save where
    // there is none.
    screen->BasicWorksiteButton->click();
    ASSERT_EQ(host.WorksiteListsShown.size(), 2);
    EXPECT_EQ(host.WorksiteListsShown.last(), "ACME/YARD");
    EXPECT_FALSE(screen->MemberSDS->State() == dsEdit);
}

}  // namespace
