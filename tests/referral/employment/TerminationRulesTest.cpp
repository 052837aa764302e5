// Ending an employment against a real database: the drop boxes, the activity order, the days worked,
// Cancel, a transaction the caller left open, and a failing last write.
#include "referral/employment/TerminationRules.h"
#include "../offer/OfferFixture.h"
#include "db/access/OneStatement.h"

#include <gtest/gtest.h>

namespace {

// Takes the place of the message boxes: questions get the answer in yes, and the texts are kept so
// a test can read the last one with back().
class TScriptedTerminationHost : public ITerminationHost {
public:
    bool Ask(const QString& text, TMsgDlgType) override {
        asked.push_back(text);
        return yes;
    }
    void Tell(const QString& text, TMsgDlgType) override { told.push_back(text); }
    bool yes = true;
    std::vector<QString> asked, told;
};

class Termination : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        Exec("insert into TERMINATION_REASON (TERMINATION_REASON_CODE, TERMINATION_REASON_DESCRIPTION) values ('RIF', 'Layoff')");
        // Lee was dispatched from WIRE (registration 70) and also stands on INSIDE.
        Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, JOB_REQUEST_TABLE_ID, "
             "EMPLOYER_CODE, EMPLOYER_NAME, START_DATE, DISPATCH_DATE) values (300, 7, 70, 500, 'ACME', 'Acme Electric', "
             "'2026-12-01', '2026-11-30')");
        // The registration, the applicant and the member record all point at the job or its
        // employer. Ending the job has to undo the three, and the tests read them back.
        Exec("update JOB_REFERRAL_REGISTRATION set EMPLOYMENT_HISTORY_TABLE_ID = 300 where REGISTRATION_TABLE_ID = 70");
        Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'WORKING', LAST_HISTORY_ID = 300 where MEMBER_TABLE_ID = 7");
        Exec("update MEMBER set EMPLOYER_CODE = 'ACME' where MEMBER_TABLE_ID = 7");
        Register(71, 7, "INSIDE", 1, 45001, 1);
        // With False the last day counts too: 1 to 4 December is 4 days.
        Station().Options().SetValue(QStringLiteral("DontIncludeTermDate"), QStringLiteral("False"));
        rules_t = std::make_unique<TTerminationRules>(Station(), *services_, termHost_);
    }
    // The rules were built on the station and the services of the fixture, so they go before those
    // are torn down.
    void TearDown() override {
        rules_t.reset();
        OfferFixture::TearDown();
    }
    // A null comes back as an empty string, so an expected "" below stands for a column without a
    // value. Trimming takes off the blanks around a code.
    QString Value(const char* sql) { return Scalar(QString::fromLatin1(sql)).toString().trimmed(); }

    TScriptedTerminationHost termHost_;
    std::unique_ptr<TTerminationRules> rules_t;
};

TEST_F(Termination, BothBoxesDropInOneGoAndTheActivitiesSortTerminatedThenDispatchThenOthers) {
    ASSERT_TRUE(rules_t->SetupTermination(7, 300, QStringLiteral("Ann Lee")));
    EXPECT_TRUE(rules_t->Data.DropDispatchEnabled);
    EXPECT_TRUE(rules_t->Data.DropAllEnabled);
    EXPECT_EQ(rules_t->Data.NoticeDate, QDate::currentDate()) << "an empty notice date becomes today";
    rules_t->Data.ReasonCode = QStringLiteral("RIF");
    rules_t->Data.DropDispatch = rules_t->Data.DropAll = true;
    // 1 December to 4 December, both ends counted, gives the 4 that Finish writes to DAYS_WORKED.
    rules_t->RecalculateDaysWorked(QDate(2026, 12, 4));
    ASSERT_TRUE(rules_t->Finish());
    // With both boxes on, the question put last is the one about the member's active registrations
    // on the books, not the one naming a single book.
    EXPECT_TRUE(termHost_.asked.back().contains("drop any active registrations for this member on the out-of-work books."));
    EXPECT_EQ(Value("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70"), "F");
    EXPECT_EQ(Value("select INACTIVE_REASON_CODE from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 71"), "JOB TERMINATION");
    // The drop of 71 keeps the number of the dispatched registration, 70, so it can be traced to
    // the termination that caused it.
    EXPECT_EQ(Value("select INACTIVE_ID_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 71"), "70");
    EXPECT_EQ(Value("select EMPLOYMENT_HISTORY_TABLE_ID from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70"), "");
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "UNEMPLOYED");
    EXPECT_EQ(Value("select LAST_HISTORY_ID from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "");
    EXPECT_EQ(Value("select LAST_DROP_ID from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "70");
    EXPECT_EQ(Value("select EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "");
    EXPECT_EQ(Value("select TERMINATION_REASON_CODE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 300"), "RIF");
    EXPECT_EQ(Value("select DAYS_WORKED from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 300"), "4");
    std::vector<QString> order;
    // Sorted by time alone, so the order holds only if the three activities are written with
    // different times; equal ones could come back in any order.
    for (const auto& row : db_->Rows("select REGISTRATION_ACTION_CODE, REGISTRATION_TABLE_ID from REGISTRATION_ACTIVITY order by ACTIVITY_DATE"))
        order.push_back(row[0].toString().trimmed() + u' ' + row[1].toString());
    EXPECT_EQ(order, (std::vector<QString>{"TERMINATED 70", "DROPPED 70", "DROPPED 71"}));
}

TEST_F(Termination, WithoutARegistrationBothBoxesAreDisabledAndTheActivityHasNoRegistration) {
    Exec("update EMPLOYMENT_HISTORY set REGISTRATION_TABLE_ID = null where EMPLOYMENT_HISTORY_TABLE_ID = 300");
    Exec("update JOB_REFERRAL_REGISTRATION set ACTIVE_REGISTRATION = 'F' where MEMBER_TABLE_ID = 7");
    ASSERT_TRUE(rules_t->SetupTermination(7, 300, QStringLiteral("Ann Lee")));
    EXPECT_FALSE(rules_t->Data.DropDispatchEnabled);
    EXPECT_FALSE(rules_t->Data.DropAllEnabled);
    ASSERT_TRUE(rules_t->Finish());
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'TERMINATED' and "
                    "REGISTRATION_TABLE_ID is null"),
              "1");
    EXPECT_EQ(Value("select LAST_DROP_ID from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "");
}

TEST_F(Termination, DaysWorkedAreKeptWithinTheirRange) {
    ASSERT_TRUE(rules_t->SetupTermination(7, 300, QStringLiteral("Ann Lee")));
    // Weekends and holidays count while these are False, so the first results are plain calendar
    // days.
    Station().Options().SetValue(QStringLiteral("Exclude_Shortcall_Weekends"), QStringLiteral("False"));
    Station().Options().SetValue(QStringLiteral("Exclude_ShortCall_Holidays"), QStringLiteral("False"));
    rules_t->Data.StartDate = QDateTime(QDate(1920, 1, 1), QTime(0, 0), Qt::UTC);
    // Both ends count, so adding 39999 days makes 40000; the result stops at 32000 and a warning
    // is told.
    EXPECT_EQ(rules_t->RecalculateDaysWorked(QDate(1920, 1, 1).addDays(39999)), 32000) << "40000 days";
    EXPECT_TRUE(termHost_.told.back().startsWith("The date entered appears to be invalid"));
    rules_t->Data.StartDate = QDateTime(QDate(2026, 12, 4), QTime(0, 0), Qt::UTC);  // a Friday
    EXPECT_EQ(rules_t->RecalculateDaysWorked(QDate(2026, 12, 7)), 4);
    // An empty end date lies far before the start, and the negative count is raised to 0.
    EXPECT_EQ(rules_t->RecalculateDaysWorked(QDate()), 0) << "no end counts to day zero";
    // The options are changed under the same rules object, so they have to be read at each
    // calculation and not kept from the setup.
    Station().Options().SetValue(QStringLiteral("Exclude_Shortcall_Weekends"), QStringLiteral("True"));
    Station().Options().SetValue(QStringLiteral("Exclude_ShortCall_Holidays"), QStringLiteral("True"));
    Exec("insert into DEFAULT_HOLIDAY (HOLIDAY_DATE, DESCRIPTION) values ('2026-12-07', 'Test day')");
    // 4 to 8 December is 5 days; Saturday and Sunday go as weekend and Monday the 7th as the
    // holiday, which leaves 2.
    EXPECT_EQ(rules_t->RecalculateDaysWorked(QDate(2026, 12, 8)), 2) << "Friday and Tuesday";
    Station().Options().SetValue(QStringLiteral("DontIncludeTermDate"), QStringLiteral("True"));
    // Start and end are the same day: 1 day counted, less the day of termination, is 0.
    EXPECT_EQ(rules_t->RecalculateDaysWorked(QDate(2026, 12, 4)), 0) << "a one-day job";
    // The end lies three days before the start and the last day is taken off as well; the result
    // must not go below 0.
    EXPECT_EQ(rules_t->RecalculateDaysWorked(QDate(2026, 12, 1)), 0) << "0 stays 0";
    // Ends the termination begun by SetupTermination, so nothing of it is left open for the
    // teardown.
    rules_t->Cancel();
}

TEST_F(Termination, CancelAndAFailingLastWriteLeaveNothing) {
    ASSERT_TRUE(rules_t->SetupTermination(7, 300, QStringLiteral("Ann Lee")));
    rules_t->Data.DropAll = true;
    // Nothing the setup wrote may remain after this: the log stays empty and the applicant stays
    // 'WORKING'.
    rules_t->Cancel();
    EXPECT_TRUE(rules_t->BailMeOut);
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY"), "0");
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "WORKING");

    // The trigger refuses just the update that takes the job off a registration. Registration 71
    // has no job, so its drop passes, and the failure comes when 70 is released, after other work
    // was done. SET TERM changes the end mark so that the semicolons inside the body do not cut
    // the statement.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_KEEP_JOB 'registration refused'^\n"
                    "CREATE TRIGGER KEEP_JOB FOR JOB_REFERRAL_REGISTRATION BEFORE UPDATE AS BEGIN "
                    "IF (NEW.EMPLOYMENT_HISTORY_TABLE_ID IS NULL AND OLD.EMPLOYMENT_HISTORY_TABLE_ID IS NOT NULL) THEN "
                    "EXCEPTION E_KEEP_JOB; END^\nSET TERM ; ^");
    // The same rules object is used again after Cancel, so a setup must not carry over the earlier
    // BailMeOut.
    ASSERT_TRUE(rules_t->SetupTermination(7, 300, QStringLiteral("Ann Lee")));
    rules_t->Data.DropAll = true;
    EXPECT_FALSE(rules_t->Finish());
    EXPECT_TRUE(rules_t->Failed);
    EXPECT_TRUE(termHost_.told.back().startsWith("Problem completing transaction: ("));
    EXPECT_FALSE(rules_t->InTransaction());
    // The log, the registrations, the applicant and the employment are four different tables, and
    // one rollback has to take back what was written to them.
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY"), "0");
    EXPECT_EQ(Value("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 71"), "T");
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "WORKING");
    EXPECT_EQ(Value("select TERMINATION_NOTICE_DATE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 300"), "");
}

TEST_F(Termination, ACallersOpenTransactionIsToldAboutAndLeftUncommitted) {
    Db().StartTransaction();
    // An uncommitted change on another member, which shows afterwards whether the setup committed
    // work that was not its own.
    ExecOne(Db(), QStringLiteral("update MEMBER set WORKSITE_CODE = 'PENDING' where MEMBER_TABLE_ID = 8"));
    EXPECT_FALSE(rules_t->SetupTermination(7, 300, QStringLiteral("Ann Lee")));
    EXPECT_TRUE(rules_t->BailMeOut);
    EXPECT_TRUE(termHost_.told.back().startsWith("A problem was encountered preparing for this termination."));
    EXPECT_TRUE(Db().InTransaction()) << "the caller's work is still open";
    Db().Rollback();
    EXPECT_EQ(Value("select WORKSITE_CODE from MEMBER where MEMBER_TABLE_ID = 8"), "") << "and was never committed";
}

TEST_F(Termination, ARefusedSetupStopsBeforeAnyTransaction) {
    EXPECT_FALSE(rules_t->SetupTermination(7, 999, QStringLiteral("Ann Lee")));
    EXPECT_TRUE(termHost_.told.back().startsWith("No valid employment history record exists to terminate."));
    // An end date already on the job leads to a question, not to a refusal; the refusal comes from
    // the answer no in the next line.
    Exec("update EMPLOYMENT_HISTORY set TERMINATION_EFFECTIVE_DATE = '2026-12-02' where EMPLOYMENT_HISTORY_TABLE_ID = 300");
    termHost_.yes = false;
    EXPECT_FALSE(rules_t->SetupTermination(7, 300, QStringLiteral("Ann Lee")));
    EXPECT_TRUE(termHost_.asked.back().startsWith("Warning, this applicant may have been previously terminated"));
    EXPECT_FALSE(rules_t->InTransaction());
}

}  // namespace

#include "referral/employment/TerminationDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

TEST_F(Termination, TheDialogShowsTheEmploymentCountsTheDaysAndOKEndsIt) {
    TTerminationDlg dialog(nullptr, &Station());
    dialog.SetupTermination(7, 300, QStringLiteral("Ann Lee"));
    ASSERT_FALSE(dialog.BailMeOut());
    EXPECT_EQ(dialog.NameLabel->text(), "Ann Lee");
    EXPECT_EQ(dialog.EmployedAtLabel->text(), "Acme Electric");
    EXPECT_TRUE(dialog.DropDispatchCB->isEnabled());
    EXPECT_FALSE(dialog.DropDispatchCB->isChecked());
    dialog.show();
    dialog.TermDateSet->setChecked(true);
    // The new date makes the dialog count again at once: 1 to 3 December, both ends counted, is 3
    // days.
    dialog.TermDateEdit->setDate(QDate(2026, 12, 3));
    EXPECT_EQ(dialog.DaysWorkedEdit->text(), "3");
    dialog.ReasonCombo->setCurrentIndex(dialog.ReasonCombo->findData(QStringLiteral("RIF")));
    dialog.DropDispatchCB->setChecked(true);
    TDialogTestScope scope;
    // Answers the one question OK asks before it writes; queued ahead, because the click waits for
    // it.
    TDialogTestHook::Push(mrOk);
    dialog.OKBtn->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("drop this member's registration on the WIRE out-of-work book."));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Value("select DAYS_WORKED from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 300"), "3");
    EXPECT_EQ(Value("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 70"), "F");
    EXPECT_EQ(Value("select ACTIVE_REGISTRATION from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 71"), "T");
}

TEST_F(Termination, TheDialogsCancelWritesNothing) {
    TTerminationDlg dialog(nullptr, &Station());
    dialog.SetupTermination(7, 300, QStringLiteral("Ann Lee"));
    dialog.show();
    dialog.TermDateSet->setChecked(true);
    dialog.CancelBtn->click();
    EXPECT_TRUE(dialog.BailMeOut());
    // The setup works inside a transaction, and Cancel has to end it as well as drop the entries.
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Value("select TERMINATION_NOTICE_DATE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = 300"), "");
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY"), "0");
}

}  // namespace
