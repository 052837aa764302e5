// The job request screen from the main window's "Job Requests": the list of open requests, a new
// request for an employer, the short-call book, the ended worksite re-activated and stamped, the book
// required after the first save, skills ticked with the type-ahead and unticked again, the
// call-by-name list, copy, revert, and the delete refused for a request with a dispatch.
#include "referral/requests/Request.h"
#include "referral/dispatch/RegistOffer.h"

#include "components/grid/tvnDBGrid.h"
#include "framework/registry/Formutil.h"
#include "platform/data/Field.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "records/controls/FieldPopup.h"
#include "records/dialogs/TypeAheadSearch.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/employer/AdvancedEmployerForm.h"
#include "records/member/CustomOVMemberFormNew.h"
#include "db/datasets/tvnSQLDataset.h"
#include "records/referral/SkillConditionEntryDlg.h"
#include "components/edits/DBPictureEdit.h"
#include "components/search/tvnOVExpSearchEmployer.h"
#include "components/search/tvnSearchRequest.h"
#include "platform/data/DataSource.h"
#include "support/EditKeys.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QCheckBox>
#include <QTimer>
#include <deque>

namespace {

// Answers the screen's questions and searches from queues, and records what it was told.
class TRecordingRequestHost : public IRequestHost {
public:
    bool Ask(const QString& text, TMsgDlgType) override {
        asked << text;
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(const QString& text, TMsgDlgType) override { told << text; }
    bool ChooseEmployer(TChosenEmployer& chosen) override {
        if (employer.Code.isEmpty())
            return false;
        chosen = employer;
        return true;
    }
    bool ChooseMember(int& memberTableID) override {
        if (members.empty())
            return false;
        memberTableID = members.front();
        members.pop_front();
        return true;
    }
    int ChooseContact(const std::vector<TRequestContact>& contacts) override {
        offeredContacts.clear();
        for (const TRequestContact& c : contacts)
            offeredContacts << c.Person;
        return contactChoice;
    }
    bool InputText(const QString& caption, const QString&, QString& value) override {
        prompts << caption;
        if (inputs.empty())
            return false;
        value = inputs.front();
        inputs.pop_front();
        return true;
    }
    bool EditWorksite(const QString& employerCode, const QString&, QString& worksiteCode, bool insert) override {
        if (newWorksite.isEmpty() || !insert)
            return false;
        // As the worksite editor would save it.
        made->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, INACTIVE_RECORD) values (?, ?, 'F')", {employerCode, newWorksite});
        worksiteCode = newWorksite;
        return true;
    }
    bool ChooseDateRange(QDate& start, QDate& end) override {
        start = rangeStart;
        end = rangeEnd;
        return rangeStart.isValid();
    }

    std::deque<bool> answers;
    std::deque<int> members;
    std::deque<QString> inputs;
    int contactChoice = -1;
    QString newWorksite;
    TestDatabase* made = nullptr;
    QStringList offeredContacts, prompts;
    TChosenEmployer employer;
    QDate rangeStart, rangeEnd;
    QStringList asked, told;
};

// Hands every question to a recording host that the fixture keeps.
class TForwardingRequestHost : public IRequestHost {
public:
    explicit TForwardingRequestHost(IRequestHost& to) : to_(to) {}
    bool Ask(const QString& text, TMsgDlgType type) override { return to_.Ask(text, type); }
    void Tell(const QString& text, TMsgDlgType type) override { to_.Tell(text, type); }
    bool ChooseEmployer(TChosenEmployer& chosen) override { return to_.ChooseEmployer(chosen); }
    bool ChooseMember(int& memberTableID) override { return to_.ChooseMember(memberTableID); }
    bool ChooseRequest(int& jobRequestTableID) override { return to_.ChooseRequest(jobRequestTableID); }
    bool ChooseDateRange(QDate& start, QDate& end) override { return to_.ChooseDateRange(start, end); }
    bool EditWorksite(const QString& employerCode, const QString& employerName, QString& worksiteCode, bool insert) override {
        return to_.EditWorksite(employerCode, employerName, worksiteCode, insert);
    }
    bool InputText(const QString& caption, const QString& prompt, QString& value) override {
        return to_.InputText(caption, prompt, value);
    }
    int ChooseContact(const std::vector<TRequestContact>& contacts) override { return to_.ChooseContact(contacts); }

private:
    IRequestHost& to_;
};

// A type-ahead timer that only fires when the test says so: keys typed in a row count as quick.
class TManualTimer : public ITypeAheadTimer {
public:
    void Start(int) override {}
    void Stop() override {}
};

class RequestScreen : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        for (const char* sql : {
                 "insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('ACME', 'Acme Electric', 'F')",
                 "insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION, INACTIVE_RECORD, FLAGS) values ('INSIDE', 'Inside wiremen', 'F', 0)",
                 "insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION, INACTIVE_RECORD, FLAGS) values ('SHORT', 'Short calls', 'F', 3)",
                 "insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION, INACTIVE_RECORD, FLAGS) values ('OLD', 'Never marked', null, 0)",
                 "insert into REQUEST_STATUS (REQUEST_STATUS_CODE, DESCRIPTION, ACTIVE_STATUS) values ('ACTIVE', 'Active', 'T')",
                 "insert into REQUEST_STATUS (REQUEST_STATUS_CODE, DESCRIPTION, ACTIVE_STATUS) values ('CLOSED', 'Closed', 'F')",
                 "insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, WORKSITE_DESCRIPTION) values ('ACME', 'YARD', 'Yard')",
                 "insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION, SORT_CODE) values ('CRANE', 'Crane', 1)",
                 "insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION, SORT_CODE) values ('ELECTRIC', 'Electrician', 2)",
                 "insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION, SORT_CODE) values ('ELEV', 'Elevators', 3)",
                 "insert into JOB_SKILL (JOB_SKILL_CODE, JOB_SKILL_DESCRIPTION, SORT_CODE) values ('WELD', 'Welding', 4)",
                 "insert into JOB_CONDITION (JOB_CONDITION_CODE, JOB_CONDITION_DESCRIPTION, SORT_CODE) values ('NIGHT', 'Nights', 1)",
                 "insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME) values (7, 'ANN', 'LEE')",
                 "insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME) values (8, 'BOB', 'RAY')",
                 "insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastRequestID', '41')",
                 // An open request made earlier, and a closed one.
                 "insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, BOOK_NAME, REQUEST_STATUS_CODE, "
                 "REQUEST_DATE, START_DATE, POSITIONS_REQUESTED, POSITIONS_FILLED) values (900, 12, 'ACME', 'INSIDE', 'ACTIVE', "
                 "'2026-03-02', '2026-03-03', 3, 1)",
                 "insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, BOOK_NAME, REQUEST_STATUS_CODE, "
                 "REQUEST_DATE, POSITIONS_REQUESTED, POSITIONS_FILLED) values (901, 13, 'ACME', 'INSIDE', 'CLOSED', "
                 "'2026-03-02 10:30', 2, 2)",
             })
            db_->Exec(QString::fromLatin1(sql));
        db_->Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, WORKSITE_DESCRIPTION, WORKSITE_END_DATE) values "
                  "('ACME', 'PLANT', 'North plant', ?)",
                  {QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))});
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }

    TRequestForm* Open() {
        auto* form = qobject_cast<TRequestForm*>(OpenScreen("JobRequests1", "TRequestForm"));
        if (!form)
            return nullptr;
        // The screen frees itself (and its host) when closed; the recording outlives it for the checks.
        hosts_.push_back(std::make_unique<TRecordingRequestHost>());
        host_ = hosts_.back().get();
        form->Host = std::make_unique<TForwardingRequestHost>(*host_);
        form->MakeTypeAheadTimer = [] { return std::make_unique<TManualTimer>(); };
        host_->employer = {QStringLiteral("ACME"), QStringLiteral("Acme Electric"), false};
        return form;
    }
    static void Choose(QComboBox* combo, const QString& code) {
        const int index = combo->findData(code);
        ASSERT_GE(index, 0) << code.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void Key(QWidget* target, int key, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }
    // Types the keys into the check list when it opens, then closes it as Close (Escape) does.
    static void WhenCheckListOpens(const QString& keys) {
        modal_dialogs::WhenModal<TSkillConditionEntryDlg>([keys](TSkillConditionEntryDlg* dialog) {
            for (QChar key : keys)
                dialog->TargetGridKeyPress(key);
            dialog->reject();
        });
    }
    QVariant Value(const QString& sql, const std::vector<QVariant>& params = {}) { return db_->Scalar(sql, params); }
    int Count(const QString& sql, const std::vector<QVariant>& params = {}) { return Value(sql, params).toInt(); }

    std::vector<std::unique_ptr<TRecordingRequestHost>> hosts_;
    TRecordingRequestHost* host_ = nullptr;
};

TEST_F(RequestScreen, ANewRequestIsEnteredSavedAndCopiedThroughTheScreen) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Request Form");
    EXPECT_EQ(form->FormMode, fmAll);
    ASSERT_EQ(form->ListGrid->rowCount(), 1) << "only the open request is listed";
    EXPECT_EQ(form->ListGrid->item(0, 0)->text(), "12");
    EXPECT_EQ(form->ListGrid->item(0, 6)->text(), "2");

    form->NewBtn->click();
    ASSERT_EQ(form->FormMode, fmIndividual);
    const int key = form->Request().TableID;
    ASSERT_GT(key, 0) << host_->told.join(" | ").toStdString();
    EXPECT_TRUE(form->NewRecord);
    EXPECT_EQ(Count("select JOB_REQUEST_ID from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}), 42);
    EXPECT_EQ(Value("select REQUEST_STATUS_CODE || SHORT_CALL || REJECTION_PENALTY || POSITIONS_FILLED from JOB_REQUEST "
                    "where JOB_REQUEST_TABLE_ID = ?",
                    {key})
                  .toString(),
              "ACTIVEFF0");
    EXPECT_EQ(form->EmployerEdit->text(), "Acme Electric");
    EXPECT_GE(form->BookCombo->findData("OLD"), 0) << "a book whose inactive mark was never written is not inactive";
    // "What is this Field?" names the column behind a control; the captions stay the screen's own.
    ASSERT_NE(form->FieldPopup, nullptr);
    const QString info = DatabaseFieldInfoText(form, form->ReportToCityEdit);
    EXPECT_TRUE(info.contains("Table: \tWORKSITE")) << info.toStdString();
    EXPECT_TRUE(info.contains("Field: \tCITY")) << info.toStdString();
    EXPECT_TRUE(DatabaseFieldInfoText(form, form->BookCombo).contains("Field: \tBOOK_NAME"));
    for (QLabel* label : form->BasicPage->findChildren<QLabel*>())
        EXPECT_NE(label->text(), label->buddy() ? label->buddy()->objectName() : QString("-")) << "caption kept";

    // The book decides the short-call box.
    Choose(form->BookCombo, "SHORT");
    EXPECT_TRUE(form->ShortCallCB->isChecked());
    Choose(form->BookCombo, "INSIDE");
    EXPECT_FALSE(form->ShortCallCB->isChecked());
    Choose(form->BookCombo, "");

    // A worksite that ended yesterday: re-activated on Yes, and it becomes the report-to location.
    Choose(form->WorksiteCombo, "PLANT");
    ASSERT_EQ(host_->asked.size(), 1);
    EXPECT_TRUE(host_->asked[0].startsWith("You have selected a worksite that is inactive."));
    EXPECT_TRUE(Value("select WORKSITE_END_DATE from WORKSITE where WORKSITE_CODE = 'PLANT'").isNull());
    EXPECT_EQ(form->ReportToCombo->currentData().toString(), "PLANT");

    // The first save takes the request without a book; the worksite named gets today's referral date.
    form->RequestedEdit->setText("2");
    form->SaveBtn->click();
    EXPECT_TRUE(host_->told.isEmpty()) << host_->told.join(" | ").toStdString();
    EXPECT_FALSE(form->NewRecord);
    EXPECT_EQ(Value("select WORKSITE_CODE || '/' || REPORT_TO_LOCATION_CODE || '/' || POSITIONS_REQUESTED from JOB_REQUEST "
                    "where JOB_REQUEST_TABLE_ID = ?",
                    {key})
                  .toString(),
              "PLANT/PLANT/2");
    EXPECT_EQ(Value("select LAST_REFERRAL_DATE from WORKSITE where WORKSITE_CODE = 'PLANT'").toDate(), QDate::currentDate());
    EXPECT_TRUE(Value("select LAST_REFERRAL_DATE from WORKSITE where WORKSITE_CODE = 'YARD'").isNull());

    // Later saves of an active request need the book.
    form->CommentEdit->setText("Bring tools");
    form->SaveBtn->click();
    ASSERT_EQ(host_->told.size(), 1);
    EXPECT_EQ(host_->told[0], "The Book for this request is required.");
    EXPECT_TRUE(Value("select COMMENT from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}).isNull());
    EXPECT_TRUE(form->RequestDataPending()) << "the edit stays on the screen";
    Choose(form->BookCombo, "INSIDE");
    form->SaveBtn->click();
    EXPECT_EQ(Value("select BOOK_NAME || '/' || COMMENT from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}).toString(),
              "INSIDE/Bring tools");

    // Skills: E and L typed quickly find ELECTRIC, Enter ticks it; unticked again and closed, it is gone.
    WhenCheckListOpens("EL\r");
    form->SkillEditBtn->click();
    EXPECT_EQ(Value("select list(JOB_SKILL_CODE) from REQUEST_SKILL where JOB_REQUEST_TABLE_ID = ?", {key}).toString(), "ELECTRIC");
    EXPECT_EQ(form->SkillGrid->rowCount(), 1);
    WhenCheckListOpens("\r");
    Key(form->SkillGrid, Qt::Key_E, "E");  // a letter in the grid opens the dialog on that letter
    EXPECT_EQ(Count("select count(*) from REQUEST_SKILL where JOB_REQUEST_TABLE_ID = ?", {key}), 0)
        << "E stands on ELECTRIC, which Enter unticked before Close";
    EXPECT_EQ(form->SkillGrid->rowCount(), 0);
    WhenCheckListOpens("EL\r");
    form->SkillEditBtn->click();
    WhenCheckListOpens("N\r");
    form->ConditionEditBtn->click();
    EXPECT_TRUE(form->ConditionChange);
    EXPECT_EQ(Value("select list(JOB_CONDITION_CODE) from REQUEST_CONDITION where JOB_REQUEST_TABLE_ID = ?", {key}).toString(), "NIGHT");

    // The call-by-name list: a member once only; the last one taken off names nobody.
    host_->members = {7};
    form->ByNameBtn->click();
    EXPECT_EQ(Count("select MEMBER_TABLE_ID from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}), 7);
    host_->members = {7};
    Key(form->ByNameGrid, Qt::Key_Insert);
    EXPECT_EQ(host_->told.last(), "This member has already been selected for the call-by-name list.");
    host_->members = {8};
    Key(form->ByNameGrid, Qt::Key_Insert);
    EXPECT_EQ(Count("select count(*) from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = ?", {key}), 2);
    EXPECT_EQ(Count("select MEMBER_TABLE_ID from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}), 8);
    ASSERT_EQ(form->ByNameGrid->rowCount(), 2);
    form->ByNameGrid->setCurrentCell(0, 0);
    Key(form->ByNameGrid, Qt::Key_Delete);
    EXPECT_EQ(Count("select MEMBER_TABLE_ID from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}), 8)
        << "a member is still on the list";
    Key(form->ByNameGrid, Qt::Key_Delete);
    EXPECT_EQ(Count("select count(*) from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = ?", {key}), 0);
    EXPECT_TRUE(Value("select MEMBER_TABLE_ID from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}).isNull());

    // Copy: a new open request with the next number and the skills, nothing filled, nobody named.
    db_->Exec("update JOB_REQUEST set POSITIONS_FILLED = 1, MEMBER_TABLE_ID = 7, REQUEST_STATUS_CODE = 'CLOSED' "
              "where JOB_REQUEST_TABLE_ID = ?",
              {key});
    form->RefreshBtn->click();
    host_->told.clear();
    form->CopyBtn->click();
    const int copy = form->Request().TableID;
    ASSERT_NE(copy, key) << host_->told.join(" | ").toStdString();
    EXPECT_TRUE(host_->asked.last().startsWith("This will make an identical duplicate copy of the current request"));
    EXPECT_EQ(host_->told.value(0), "Previous Request was successfully copied.  You are now working on the new request.");
    EXPECT_EQ(form->RequestIDEdit->text(), "43");
    EXPECT_EQ(Value("select REQUEST_STATUS_CODE || '/' || POSITIONS_FILLED || '/' || coalesce(MEMBER_TABLE_ID, 0) || '/' || BOOK_NAME "
                    "from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?",
                    {copy})
                  .toString(),
              "ACTIVE/0/0/INSIDE");
    EXPECT_EQ(Count("select count(*) from REQUEST_SKILL where JOB_REQUEST_TABLE_ID = ?", {copy}), 1);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->CopyBtn->isEnabled()) << "the button comes back after the copy";
}

TEST_F(RequestScreen, RevertingANewRequestDeletesItAndItsDetailsButKeepsItsNumberUsed) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->NewBtn->click();
    const int key = form->Request().TableID;
    ASSERT_GT(key, 0);
    WhenCheckListOpens("C\r");
    form->SkillEditBtn->click();
    ASSERT_EQ(Count("select count(*) from REQUEST_SKILL where JOB_REQUEST_TABLE_ID = ?", {key}), 1);
    db_->Exec("insert into REQUEST_NOTE (REQUEST_NOTE_TABLE_ID, JOB_REQUEST_TABLE_ID, REQUEST_NOTE) values (5, ?, 'x')", {key});
    host_->members = {7};
    form->ByNameBtn->click();
    ASSERT_EQ(Count("select count(*) from REQUEST_APPLICANT where JOB_REQUEST_TABLE_ID = ?", {key}), 1);
    form->RevertBtn->click();
    EXPECT_FALSE(form->NewRecord);
    // The call-by-name rows go too, so none is left pointing at a request that is gone.
    for (const char* table : {"JOB_REQUEST", "REQUEST_SKILL", "REQUEST_NOTE", "REQUEST_APPLICANT"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where JOB_REQUEST_TABLE_ID = ?").arg(QLatin1String(table)), {key}), 0)
            << table;
    EXPECT_FALSE(form->MainPageControl->isEnabled());
    form->NewBtn->click();
    EXPECT_EQ(form->RequestIDEdit->text(), "43") << "the reverted request's number is not given back";
}

// New makes the request's row at once; left untouched (closed without a save, or another New), it is
// no request and is not listed as an open one. One a person worked on stays.
TEST_F(RequestScreen, ANewRequestLeftUntouchedIsTakenAwayAgain) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->NewBtn->click();
    const int first = form->Request().TableID;
    ASSERT_GT(first, 0);
    form->NewBtn->click();
    const int second = form->Request().TableID;
    ASSERT_GT(second, first);
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {first}), 0);
    form->close();
    Settle();
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where JOB_REQUEST_TABLE_ID not in (900, 901)"), 0) << host_->told.join(" | ").toStdString();

    form = Open();
    ASSERT_NE(form, nullptr);
    form->NewBtn->click();
    const int kept = form->Request().TableID;
    WhenCheckListOpens("C\r");
    form->SkillEditBtn->click();
    form->close();
    Settle();
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {kept}), 1) << "its skill was chosen";
}

TEST_F(RequestScreen, ARequestWithADispatchIsNotDeletedOneWithoutIs) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    db_->Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, DISPATCH_DATE) "
              "values (1, 7, 900, '2026-03-04')");
    form->GetReqRecord("900");
    form->FormMode = fmIndividual;
    form->SetFormControlsForMode();
    ASSERT_EQ(form->DispatchGrid->rowCount(), 1);
    EXPECT_EQ(form->DispatchGrid->item(0, 1)->text(), "LEE, ANN");
    // A double click on the dispatched member shows him on the member screen's Referral page.
    emit form->DispatchGrid->cellDoubleClicked(0, 1);
    Settle();
    auto* member = qobject_cast<TCustomOVMemberFormNew*>(TFormUtility::GetForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(member, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(member->CurrentMemberTableID(), 7);
    EXPECT_EQ(member->MainPageControl->currentWidget()->objectName(), "ReferralSheet");
    form->DeleteBtn->click();
    EXPECT_EQ(host_->told.value(0), "This request cannot be deleted because dispatches have been processed for it.  Please change the "
                                    "status to \"Closed\" instead.");
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900"), 1);
    form->GetReqRecord("901");
    form->DeleteBtn->click();
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 901"), 0);
}

TEST_F(RequestScreen, ADeclinedReactivationKeepsTheWorksiteEndedAndTheReportToEmpty) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->GetReqRecord("900");
    host_->answers = {false};
    Choose(form->WorksiteCombo, "PLANT");
    EXPECT_EQ(host_->asked.size(), 1);
    EXPECT_EQ(form->WorksiteCombo->currentData().toString(), "PLANT") << "the chosen code stays";
    EXPECT_EQ(form->ReportToCombo->currentData().toString(), "");
    EXPECT_FALSE(Value("select WORKSITE_END_DATE from WORKSITE where WORKSITE_CODE = 'PLANT'").isNull());
    // An active worksite is taken without a question and fills the empty report-to location.
    Choose(form->WorksiteCombo, "YARD");
    EXPECT_EQ(host_->asked.size(), 1);
    EXPECT_EQ(form->ReportToCombo->currentData().toString(), "YARD");
}

TEST_F(RequestScreen, AFullRequestThatIsNoLongerFullMayBeReactivated) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        form->GetReqRecord("901");
        host_->answers = {yes};
        form->FilledEdit->setText("1");
        emit form->FilledEdit->editingFinished();
        EXPECT_EQ(host_->asked.value(host_->asked.size() - 1), "Change request status to ACTIVE?");
        EXPECT_EQ(form->StatusCombo->currentData().toString(), yes ? "ACTIVE" : "CLOSED");
        form->RevertBtn->click();
    }
}

TEST_F(RequestScreen, AllRequestsOfADayAreThoseDatedAtItsMidnight) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    host_->rangeStart = host_->rangeEnd = QDate(2026, 3, 2);
    form->ViewAllRequests1->trigger();
    EXPECT_EQ(form->FormMode, fmAllOpenAndClosed);
    EXPECT_EQ(form->ListLabel->text(), "All Requests between 03/02/2026 and 03/02/2026");
    ASSERT_EQ(form->ListGrid->rowCount(), 1) << "the request dated 10:30 that day is outside the range";
    EXPECT_EQ(form->ListGrid->item(0, 0)->text(), "12");
    EXPECT_EQ(form->ViewAllRequests1->text(), "Enter New Date Filter");
    host_->rangeStart = QDate(2026, 3, 3);
    form->ViewAllRequests1->trigger();
    EXPECT_EQ(host_->told.value(0), "Start Date must be before End Date");
    form->ViewOpenRequests1->trigger();
    EXPECT_EQ(form->FormMode, fmAll);
    EXPECT_EQ(form->ListLabel->text(), "All Open Requests");
    // The list's double click shows the request in detail.
    form->ListGrid->setCurrentCell(0, 0);
    emit form->ListGrid->cellDoubleClicked(0, 0);
    EXPECT_EQ(form->FormMode, fmIndividual);
    EXPECT_EQ(form->HeaderLabel->text(), "Request # 12  Acme Electric: ");
    EXPECT_EQ(form->ToggleBtn->text(), "Grid View");
    form->ToggleBtn->click();
    EXPECT_EQ(form->FormMode, fmAll);
}

// Notes are added in the grid and written with the request; a note too long for its column is refused
// naming the field, and nothing is written. Closing the screen saves a new request without the book
// check, since its first save has not happened yet.
TEST_F(RequestScreen, NotesAreSavedWithTheRequestAndClosingSavesANewOne) {
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->NewBtn->click();
    const int key = form->Request().TableID;
    ASSERT_GT(key, 0);
    Key(form->NotesGrid, Qt::Key_Insert);
    ASSERT_EQ(form->NotesGrid->rowCount(), 1);
    form->NotesGrid->item(0, 1)->setText("Phone");
    form->NotesGrid->item(0, 2)->setText(QString(201, u'x'));
    form->CommentEdit->setText("Day shift");
    EXPECT_TRUE(form->RequestDataPending());
    form->SaveBtn->click();
    ASSERT_EQ(host_->told.size(), 1);
    EXPECT_TRUE(host_->told[0].contains("'Note' is too long: 201 characters, at most 200")) << host_->told[0].toStdString();
    EXPECT_EQ(Count("select count(*) from REQUEST_NOTE where JOB_REQUEST_TABLE_ID = ?", {key}), 0);
    EXPECT_TRUE(Value("select COMMENT from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}).isNull())
        << "the request's own change waits with the note";
    form->NotesGrid->item(0, 2)->setText("Call the foreman first");
    form->CommentEdit->setText("Night shift");
    form->close();
    Settle();
    EXPECT_EQ(host_->told.size(), 1) << host_->told.join(" | ").toStdString();
    EXPECT_EQ(Value("select NOTE_SOURCE || ': ' || REQUEST_NOTE from REQUEST_NOTE where JOB_REQUEST_TABLE_ID = ?", {key}).toString(),
              "Phone: Call the foreman first");
    EXPECT_EQ(Value("select COMMENT from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}).toString(), "Night shift");
    EXPECT_TRUE(Value("select BOOK_NAME from JOB_REQUEST where JOB_REQUEST_TABLE_ID = ?", {key}).isNull());
}

// The report-to location's address is edited on the request and saved with it; the contact to report
// to is chosen among the employer's worksite contacts or made new.
TEST_F(RequestScreen, TheReportToAddressAndContactAreSavedWithTheRequest) {
    db_->Exec("update JOB_REQUEST set WORKSITE_CODE = 'YARD', REPORT_TO_LOCATION_CODE = 'YARD' where JOB_REQUEST_TABLE_ID = 900");
    db_->Exec("insert into EMPLOYER_CONTACT (EMPLOYER_CONTACT_TABLE_ID, EMPLOYER_CODE, WORKSITE_CODE, CONTACT_PERSON) values "
              "(31, 'ACME', 'YARD', 'Joe Foreman')");
    db_->Exec("insert into EMPLOYER_CONTACT (EMPLOYER_CONTACT_TABLE_ID, EMPLOYER_CODE, WORKSITE_CODE, CONTACT_PERSON) values "
              "(32, 'ACME', '  ', 'Sue Office')");
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->GetReqRecord("900");
    EXPECT_TRUE(form->ReportToCityEdit->isEnabled());
    EXPECT_TRUE(form->ContactPhoneEdit->isReadOnly()) << "no contact yet";
    form->ReportToCityEdit->setText("springfield");
    // A county the list lacks is offered for the county code table and kept either way.
    form->ReportToCountyEdit->setText("lake");
    emit form->ReportToCountyEdit->editingFinished();
    EXPECT_EQ(host_->asked.value(0), "The value \"LAKE\" is not currently in the County code table would you like to add it now?");
    EXPECT_EQ(Count("select count(*) from COUNTY where COUNTY = 'LAKE'"), 1);
    form->ReportToAddress1Edit->setText("12 Main St");
    // The contact list leaves out personnel without a worksite; a contact chosen is named on the request.
    host_->contactChoice = 0;
    form->ContactBtn->click();
    EXPECT_EQ(host_->offeredContacts, QStringList{"Joe Foreman"});
    EXPECT_EQ(form->ContactPersonEdit->text(), "Joe Foreman");
    EXPECT_FALSE(form->ContactPhoneEdit->isReadOnly());
    form->ContactPhoneEdit->setText("555-0100");
    EXPECT_TRUE(form->RequestDataPending());
    form->SaveBtn->click();
    EXPECT_TRUE(host_->told.isEmpty()) << host_->told.join(" | ").toStdString();
    EXPECT_EQ(Value("select CITY || '/' || ADDRESS_1 || '/' || COUNTY from WORKSITE where WORKSITE_CODE = 'YARD'").toString(),
              "SPRINGFIELD/12 MAIN ST/LAKE");
    EXPECT_EQ(Value("select REPORT_TO_CONTACT_TABLE_ID from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900").toString(), "31");
    EXPECT_EQ(Value("select CONTACT_PHONE from EMPLOYER_CONTACT where EMPLOYER_CONTACT_TABLE_ID = 31").toString(), "555-0100");
    EXPECT_FALSE(form->RequestDataPending());

    // A new worksite made from the report-to list becomes the report-to location.
    host_->made = db_.get();
    host_->newWorksite = QStringLiteral("DOCK");
    form->NewReportToWorksite1->trigger();
    EXPECT_EQ(form->ReportToCombo->currentData().toString(), "DOCK");
    EXPECT_EQ(form->WorksiteCombo->currentData().toString(), "YARD");
    form->SaveBtn->click();
    EXPECT_EQ(Value("select REPORT_TO_LOCATION_CODE from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900").toString(), "DOCK");
    EXPECT_EQ(Value("select LAST_REFERRAL_DATE from WORKSITE where WORKSITE_CODE = 'DOCK'").toDate(), QDate::currentDate());

    // NEW with an empty name is refused; with a name, the contact is made at "WORKSITE" and listed after.
    host_->contactChoice = IRequestHost::kNewContact;
    host_->inputs = {QString()};
    form->ContactBtn->click();
    EXPECT_EQ(host_->told.value(0), "New Contact Name is required");
    host_->inputs = {QStringLiteral("Pat Doe")};
    form->ContactBtn->click();
    EXPECT_EQ(host_->prompts.last(), "Create New Worksite Contact");
    EXPECT_EQ(form->ContactPersonEdit->text(), "Pat Doe");
    form->SaveBtn->click();
    const QVariant made = Value("select EMPLOYER_CONTACT_TABLE_ID from EMPLOYER_CONTACT where CONTACT_PERSON = 'Pat Doe' and "
                                "WORKSITE_CODE = 'WORKSITE' and EMPLOYER_CODE = 'ACME'");
    ASSERT_TRUE(made.isValid());
    EXPECT_EQ(Value("select REPORT_TO_CONTACT_TABLE_ID from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900").toString(), made.toString());
    host_->contactChoice = -1;
    form->ContactBtn->click();
    EXPECT_EQ(host_->offeredContacts, (QStringList{"Joe Foreman", "Pat Doe"}));
}

// The request's documents are listed on the Documents page from REQUEST_DOCUMENT.
TEST_F(RequestScreen, TheDocumentsPageListsTheRequestsDocuments) {
    db_->Exec("insert into REQUEST_DOCUMENT (DOCUMENT_TABLE_ID, JOB_REQUEST_TABLE_ID, FILE_NAME, DOCUMENT_DATE) values "
              "(1, 900, 'site-map.pdf', '2026-03-02')");
    db_->Exec("insert into REQUEST_DOCUMENT (DOCUMENT_TABLE_ID, JOB_REQUEST_TABLE_ID, FILE_NAME, DOCUMENT_DATE) values "
              "(2, 901, 'other.pdf', '2026-03-02')");
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->GetReqRecord("900");
    form->FormMode = fmIndividual;
    form->SetFormControlsForMode();
    form->MainPageControl->setCurrentWidget(form->DocumentsPage);
    ASSERT_TRUE(form->JobRequestDocumentManager->Active()) << host_->told.join(" | ").toStdString();
    TDataSet* documents = form->JobRequestDocumentManager->DocumentsDataSet();
    ASSERT_NE(documents, nullptr);
    ASSERT_EQ(documents->RecordCount(), 1);
    EXPECT_EQ(documents->FieldByName("FILE_NAME")->AsString(), "site-map.pdf");
    form->GetReqRecord("901");
    documents = form->JobRequestDocumentManager->DocumentsDataSet();
    ASSERT_EQ(documents->RecordCount(), 1);
    EXPECT_EQ(documents->FieldByName("FILE_NAME")->AsString(), "other.pdf");
}

// Find runs the request search ("Request Search"); the request chosen there is shown in detail.
TEST_F(RequestScreen, FindShowsTheRequestChosenInTheRequestSearch) {
    auto* form = qobject_cast<TRequestForm*>(OpenScreen("JobRequests1", "TRequestForm"));
    ASSERT_NE(form, nullptr);
    QObject owner;
    auto* poll = new QTimer(&owner);
    poll->setInterval(5);
    bool searched = false;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &searched] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* search = qobject_cast<TRequestSearchForm*>(window); search && search->isVisible()) {
                poll->stop();
                searched = true;
                TypeKeys(search->RequestIdEdit, QStringLiteral("13"));
                LeaveEdit(search->RequestIdEdit);
                search->SearchBtnClick();
                if (search->LocalQueryDataSource->DataSet()->Locate(QStringLiteral("JOB_REQUEST_ID"), 13))
                    search->GoToClick();
                else
                    search->CancelClick();
                return;
            }
    });
    poll->start();
    form->FindBtn->click();
    EXPECT_TRUE(searched);
    EXPECT_EQ(form->FormMode, fmIndividual);
    EXPECT_EQ(form->Request().TableID, 901) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->RequestIDEdit->text(), "13");
}

// New without an employer runs the employer search; an inactive employer is taken only after Yes.
TEST_F(RequestScreen, NewTakesItsEmployerFromTheEmployerSearch) {
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('OLDCO', 'Old Company', 'T')");
    auto* form = qobject_cast<TRequestForm*>(OpenScreen("JobRequests1", "TRequestForm"));
    ASSERT_NE(form, nullptr);
    QObject owner;
    auto* poll = new QTimer(&owner);
    poll->setInterval(5);
    QStringList searchChoices;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &searchChoices] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* search = qobject_cast<TtvnOvExpEmployerSearchForm*>(window); search && search->isVisible()) {
                poll->stop();
                searchChoices << QStringLiteral("alias %1, contract %2").arg(search->UseAliasSearch).arg(search->ContractRequired);
                search->SearchAllCBX->setChecked(true);  // inactive employers too
                TypeKeys(search->EmployerCodeEdit, QStringLiteral("OLDCO"));
                LeaveEdit(search->EmployerCodeEdit);
                search->SearchBtnClick();
                if (search->LocalQueryDataSource->DataSet()->Locate(QStringLiteral("EMPLOYER_CODE"), QStringLiteral("OLDCO")))
                    search->GoToClick();
                else
                    search->CancelClick();
                return;
            }
    });
    poll->start();
    TakeMessages();
    form->NewBtn->click();
    EXPECT_TRUE(TakeMessages().contains("You have selected an employer whose status is inactive.  Do you want to continue?"));
    EXPECT_EQ(form->Request().EmployerCode, "OLDCO");
    EXPECT_EQ(form->EmployerEdit->text(), "Old Company");
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where EMPLOYER_CODE = 'OLDCO'"), 1);
    EXPECT_EQ(searchChoices, QStringList{"alias 0, contract 0"}) << "no alias search; contracts not required";

    // With contracts required the search finds only employers with one: OLDCO has none, so no request
    // (and the first, left untouched, is taken away as the screen moves on).
    form->NewRequestRequireContract = true;
    poll->start();
    form->NewBtn->click();
    EXPECT_EQ(searchChoices.value(1), "alias 0, contract 1");
    EXPECT_EQ(form->Request().TableID, 0);
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where EMPLOYER_CODE = 'OLDCO'"), 0);
}

// The employer screen's "New Rqst" makes a request of its employer on the request screen; a double
// click on its request list shows that request in detail there.
TEST_F(RequestScreen, TheEmployerScreenOpensTheRequestScreenOnItsEmployer) {
    auto* employer = qobject_cast<TAdvancedEmployerForm*>(OpenScreen("Employers1", "TAdvancedEmployerForm"));
    ASSERT_NE(employer, nullptr);
    employer->GetEmpRecord("ACME");
    ASSERT_EQ(employer->CurrentEmployerCode(), "ACME");
    employer->NewRequestButton->click();
    Settle();
    auto* form = qobject_cast<TRequestForm*>(TFormUtility::GetForm(QStringLiteral("TRequestForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->FormMode, fmIndividual);
    EXPECT_TRUE(form->NewRecord);
    EXPECT_EQ(form->Request().EmployerCode, "ACME");
    EXPECT_EQ(form->RequestIDEdit->text(), "42");
    EXPECT_EQ(Count("select count(*) from JOB_REQUEST where EMPLOYER_CODE = 'ACME'"), 3);

    form->ToggleBtn->click();  // back to the list
    ASSERT_EQ(form->FormMode, fmAll);
    employer->GetEmpRecord("ACME");
    employer->RequestsSDS->Last();  // the oldest: request 12
    emit employer->RequestGrid->doubleClicked(employer->RequestGrid->currentIndex());
    Settle();
    EXPECT_EQ(form->FormMode, fmIndividual);
    EXPECT_EQ(form->Request().TableID, 900);
    EXPECT_EQ(form->RequestIDEdit->text(), "12");
}

// Job type and shift are chosen from their code tables. A code kept as loaded saves even when its
// table no longer has it; a code chosen that the table lost meanwhile is refused and nothing is written.
TEST_F(RequestScreen, JobTypeAndShiftAreChosenFromTheirCodeTables) {
    for (const char* sql : {"insert into JOB_TYPE_CODE (JOB_TYPE_CODE, JOB_TYPE_DESCRIPTION) values ('FT', 'Full time')",
                            "insert into JOB_TYPE_CODE (JOB_TYPE_CODE, JOB_TYPE_DESCRIPTION) values ('PT', 'Part time')",
                            "insert into SHIFT_CODE (SHIFT_CODE, SHIFT_DESCRIPTION) values ('DAY', 'Days')",
                            "insert into SHIFT_CODE (SHIFT_CODE, SHIFT_DESCRIPTION) values ('NIGHT', 'Nights')",
                            "update JOB_REQUEST set JOB_TYPE_CODE = 'GONE' where JOB_REQUEST_TABLE_ID = 900"})
        db_->Exec(QString::fromLatin1(sql));
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->GetReqRecord("900");
    EXPECT_EQ(form->JobTypeCombo->itemText(form->JobTypeCombo->findData("PT")), "Part time (PT)");
    EXPECT_GE(form->ShiftTypeCombo->findData("NIGHT"), 0);
    EXPECT_EQ(form->JobTypeCombo->currentData().toString(), "GONE") << "a code the table lacks is shown as it stands";
    EXPECT_TRUE(DatabaseFieldInfoText(form, form->ShiftTypeCombo).contains("Field: \tSHIFT_TYPE_CODE"));

    form->CommentEdit->setText("Kept type");
    form->SaveBtn->click();
    EXPECT_TRUE(host_->told.isEmpty()) << host_->told.join(" | ").toStdString();
    EXPECT_EQ(Value("select JOB_TYPE_CODE || '/' || COMMENT from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900").toString(), "GONE/Kept type");

    Choose(form->JobTypeCombo, "PT");
    Choose(form->ShiftTypeCombo, "NIGHT");
    form->SaveBtn->click();
    EXPECT_EQ(Value("select JOB_TYPE_CODE || '/' || SHIFT_TYPE_CODE from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900").toString(),
              "PT/NIGHT");

    // Another workstation removes FT after this screen read its list.
    db_->Exec("delete from JOB_TYPE_CODE where JOB_TYPE_CODE = 'FT'");
    Choose(form->JobTypeCombo, "FT");
    form->CommentEdit->setText("Refused");
    form->SaveBtn->click();
    EXPECT_EQ(host_->told.value(0), "'FT' is not a valid Job Type");
    EXPECT_EQ(Value("select JOB_TYPE_CODE || '/' || COMMENT from JOB_REQUEST where JOB_REQUEST_TABLE_ID = 900").toString(), "PT/Kept type");
    EXPECT_TRUE(form->RequestDataPending());
}

// A saved request of the dispatch board's current book, or one moved off it, marks the open board's
// request list for a refresh; a request of another book leaves it alone.
TEST_F(RequestScreen, SavingARequestMarksTheDispatchBoardOfItsBook) {
    db_->Exec("update JOB_REQUEST set BOOK_NAME = 'SHORT', REQUEST_STATUS_CODE = 'ACTIVE' where JOB_REQUEST_TABLE_ID = 901");
    auto* board = qobject_cast<TRegListOfferForm*>(OpenScreen("Dispatch1", "TRegListOfferForm"));
    ASSERT_NE(board, nullptr);
    // The board on the book INSIDE, its request list matched to the book.
    board->Filter.CurrentApplicantBook = QStringLiteral("INSIDE");
    board->Filter.RequestFilterMode = rfMatch;
    board->RefreshRequests(false);
    ASSERT_TRUE(board->LocateRequest(900)) << "the board stands on request 12 of INSIDE";
    ASSERT_EQ(board->CurrentRequest()->BookName, "INSIDE");
    board->ReqRefreshNeeded = false;
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);

    form->GetReqRecord("901");
    form->CommentEdit->setText("Other book");
    form->SaveBtn->click();
    ASSERT_TRUE(host_->told.isEmpty()) << host_->told.join(" | ").toStdString();
    EXPECT_FALSE(board->ReqRefreshNeeded) << "a request of book SHORT";

    form->GetReqRecord("900");
    form->RequestedEdit->setText("5");
    form->SaveBtn->click();
    EXPECT_TRUE(board->ReqRefreshNeeded);

    board->RefreshRequests(true);
    ASSERT_FALSE(board->ReqRefreshNeeded);
    Choose(form->BookCombo, "SHORT");
    form->SaveBtn->click();
    EXPECT_TRUE(board->ReqRefreshNeeded) << "the request left the board's book";

    // Nothing changed, nothing saved: the mark stays as the board left it.
    board->RefreshRequests(true);
    form->SaveBtn->click();
    EXPECT_FALSE(board->ReqRefreshNeeded);
}

// The notes' Print On Slip check box is a column the person adds through the titles' menu; the
// grids' columns and the book sort are kept for the user when the screen closes and come back with it.
TEST_F(RequestScreen, PrintOnSlipIsAColumnAddedByThePersonAndTheLayoutIsKept) {
    db_->Exec("insert into REQUEST_NOTE (REQUEST_NOTE_TABLE_ID, JOB_REQUEST_TABLE_ID, NOTE_DATE, REQUEST_NOTE) values "
              "(5, 900, '2026-03-02 09:00', 'Hard hats')");
    TRequestForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->PrintBtn->isVisible());
    EXPECT_FALSE(form->DispatchBtn->isVisible());
    EXPECT_EQ(form->DispatchBtn->toolTip(), "Quick Dispatch: bypass normal rules and checks");
    form->GetReqRecord("900");
    form->FormMode = fmIndividual;
    form->SetFormControlsForMode();
    ASSERT_EQ(form->NotesGrid->rowCount(), 1);
    EXPECT_FALSE(form->NotesGrid->ColumnShown("Print On Slip")) << "not shown until the person adds it";

    // The titles' menu adds the column.
    emit form->NotesGrid->horizontalHeader()->customContextMenuRequested(QPoint(2, 2));
    QAction* slipItem = nullptr;
    for (QAction* item : form->NotesGrid->ColumnMenu->actions())
        if (item->text() == "Print On Slip")
            slipItem = item;
    ASSERT_NE(slipItem, nullptr);
    EXPECT_FALSE(slipItem->isChecked());
    slipItem->trigger();
    form->NotesGrid->ColumnMenu->close();
    ASSERT_TRUE(form->NotesGrid->ColumnShown("Print On Slip"));
    QTableWidgetItem* box = form->NotesGrid->item(0, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->flags() & Qt::ItemIsUserCheckable);
    box->setCheckState(Qt::Checked);
    EXPECT_TRUE(form->RequestDataPending());
    form->SaveBtn->click();
    EXPECT_TRUE(host_->told.isEmpty()) << host_->told.join(" | ").toStdString();
    EXPECT_EQ(Value("select PRINT_ON_SLIP from REQUEST_NOTE where REQUEST_NOTE_TABLE_ID = 5").toString(), "T");

    // The list's columns moved, the notes' source narrowed, the books sorted by code; then closed.
    form->ListGrid->horizontalHeader()->moveSection(6, 0);
    form->NotesGrid->setColumnWidth(1, 77);
    form->SortByCode1->setChecked(true);
    form->SortByDescription1->setChecked(false);
    form->close();
    Settle();
    // The closed screen is freed once the loop gets to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(TFormUtility::GetForm(QStringLiteral("TRequestForm")), nullptr);

    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->NotesGrid->ColumnShown("Print On Slip"));
    EXPECT_EQ(form->ListGrid->horizontalHeader()->logicalIndex(0), 6) << "Open Positions first";
    EXPECT_EQ(form->NotesGrid->columnWidth(1), 77);
    EXPECT_TRUE(form->SortByCode1->isChecked());
    EXPECT_FALSE(form->SortByDescription1->isChecked());
    EXPECT_EQ(form->BookCombo->itemText(form->BookCombo->findData("INSIDE")), "INSIDE - Inside wiremen");
    form->GetReqRecord("900");
    EXPECT_EQ(form->NotesGrid->item(0, 3)->checkState(), Qt::Checked);
}

}  // namespace
