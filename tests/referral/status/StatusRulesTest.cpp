// Re-signs and status changes against a real database: what the re-sign page says, what a re-sign
// and a status change write, and that a failing write leaves nothing.
#include "referral/status/StatusRules.h"
#include "../offer/OfferFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the re-sign and status-change rules first directly, then through their dialogs, and
// finally the recomputation that carries out scheduled changes. The rules report through a host
// object, which here stores each message so a test can look at the latest one. Results are then
// read back from the tables with SQL, so what counts is what was written and not just the return
// value. Many queries name no member and rely on the test having produced the rows they find.
class TToldHost : public IStatusHost {
public:
    void Tell(const QString& text, TMsgDlgType) override { told.push_back(text); }
    std::vector<QString> told;
};

class StatusRules : public OfferFixture {
protected:
    // Trimmed, so blanks padding a stored code don't upset a comparison with a plain literal.
    // Counts come back as text too, hence "0" and "2" in the checks.
    QString Value(const QString& sql) { return Scalar(sql).toString().trimmed(); }
    TToldHost told_;
};

TEST_F(StatusRules, ScheduledRuleWithoutANextPeriodDisablesResign) {
    Station().Options().SetValue(QStringLiteral("ReregMethod"), QStringLiteral("1"));
    TResignRules rules(Station(), *services_, told_);
    ASSERT_TRUE(rules.GetApplicant(7));
    EXPECT_FALSE(rules.CanResign);
    EXPECT_TRUE(rules.LastReregText.startsWith("The next re-registration period has not been entered."));
    // Resign itself must refuse, not just the CanResign flag, because a caller could skip the
    // flag.
    EXPECT_FALSE(rules.Resign(QDate::currentDate(), QString(), QString()));
    EXPECT_FALSE(rules.GetApplicant(4242)) << "nobody";
}

TEST_F(StatusRules, APastResignDateIsStoredWhileActivityAndMethodCarryNow) {
    Station().Options().SetValue(QStringLiteral("ReregMethod"), QStringLiteral("3"));
    // A deadline long past brings up the warning, yet under this method the re-sign is still
    // allowed.
    Exec("update JOB_APPLICANT set REREGISTRATION_DEADLINE = '2020-01-16' where MEMBER_TABLE_ID = 7");
    TResignRules rules(Station(), *services_, told_);
    ASSERT_TRUE(rules.GetApplicant(7));
    EXPECT_EQ(rules.LastReregText, "This applicant has no previously recorded re-sign information.");
    EXPECT_TRUE(rules.WarningText.startsWith("Warning: This applicant did not re-register before a previous deadline of 01/16/2020"));
    EXPECT_TRUE(rules.ReregMethodText.startsWith("The 10th thru 16th of each month: "));
    ASSERT_TRUE(rules.CanResign);
    // The chosen date and today must differ to show which column takes which. If today is
    // 03/10/2026, the applicant row and the description carry 03/05/2026, while the activity and
    // method rows are dated 03/10/2026.
    const QDate past = QDate::currentDate().addDays(-5);
    ASSERT_TRUE(rules.Resign(past, QString(), QStringLiteral("walked in")));
    EXPECT_EQ(Scalar("select REREGISTRATION_DATE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toDate(), past);
    EXPECT_EQ(Scalar("select REREGISTRATION_DEADLINE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toDate(), rules.NewReregDeadline.date());
    EXPECT_EQ(Value("select DESCRIPTION from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'RE-SIGNED'"),
              QStringLiteral("as of ") + past.toString("MM/dd/yyyy"))
        << "no method: the description starts with \"as of \"";
    EXPECT_EQ(Scalar("select ACTIVITY_DATE from REGISTRATION_ACTIVITY").toDate(), QDate::currentDate());
    EXPECT_EQ(Scalar("select REGISTRATION_DATE from REGISTRATION_METHOD").toDate(), QDate::currentDate());
}

TEST_F(StatusRules, AFailedResignLeavesTheDeadline) {
    Exec("update JOB_APPLICANT set REREGISTRATION_DEADLINE = '2020-01-16' where MEMBER_TABLE_ID = 7");
    // The trigger body contains semicolons, so the script's terminator becomes ^ while it is
    // defined and is then set back. From here on, an insert into REGISTRATION_METHOD raises the
    // exception, which makes the re-sign fail partway.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_NO_METHOD 'method refused'^\n"
                    "CREATE TRIGGER NO_METHOD FOR REGISTRATION_METHOD BEFORE INSERT AS BEGIN EXCEPTION E_NO_METHOD; END^\nSET TERM ; ^");
    TResignRules rules(Station(), *services_, told_);
    ASSERT_TRUE(rules.GetApplicant(7));
    EXPECT_FALSE(rules.Resign(QDate::currentDate(), QStringLiteral("Fax"), QString()));
    EXPECT_TRUE(told_.told.back().contains("method refused"));
    // The old deadline and the empty activity table together show that the re-sign is one unit: a
    // refused method row takes the other writes with it.
    EXPECT_EQ(Scalar("select REREGISTRATION_DEADLINE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toDate(), QDate(2020, 1, 16));
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY"), "0");
}

TEST_F(StatusRules, BeginAndUntilWriteTwoScheduledRowsAndTwoActivitiesAndLeaveTheStatus) {
    TStatusChangeRules rules(Station(), *services_, told_);
    TStatusChange c;
    c.MemberTableID = 7;
    c.CurrentStatus = QStringLiteral("UNEMPLOYED");
    c.NewStatus = QStringLiteral("HOLD");
    c.Beginning = c.Until = true;
    // Both dates lie ahead, so nothing changes today: one row sets HOLD tomorrow, the other
    // returns to UNEMPLOYED on day five, and the applicant's status stays as it is.
    c.BeginDate = QDate::currentDate().addDays(1);
    c.UntilDate = QDate::currentDate().addDays(5);
    ASSERT_TRUE(rules.Apply(c));
    EXPECT_EQ(Value("select count(*) from SCHEDULED_STATUS_CHANGE where COMPLETED = 'F'"), "2");
    // Descending order puts the "until" row first, and that is the row whose status is read: the
    // one held before the change.
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from SCHEDULED_STATUS_CHANGE order by CHANGE_DATE desc"), "UNEMPLOYED");
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'SCHED. STAT. CHG.'"), "2");
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "UNEMPLOYED");
    EXPECT_EQ(told_.told.back(), "Status change complete.");
}

TEST_F(StatusRules, UnemployedNowClearsTheEmployerAndBadInputWritesNothing) {
    Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'WORKING' where MEMBER_TABLE_ID = 7");
    Exec("update MEMBER set EMPLOYER_CODE = 'ACME' where MEMBER_TABLE_ID = 7");
    TStatusChangeRules rules(Station(), *services_, told_);
    struct Case {
        const char* name;
        std::function<void(TStatusChange&)> change;
        const char* message;
    };
    // Each entry spoils one thing in an otherwise valid change and names the message expected for
    // it. The last gives both dates the same day, three days ahead, so it also shows that "until"
    // must be strictly later than "begin".
    const std::vector<Case> cases{
        {"no status", [](TStatusChange& c) { c.NewStatus.clear(); }, "Status must be filled in.  Press Cancel to Cancel status change."},
        {"no begin", [](TStatusChange& c) { c.Beginning = true; }, "Missing date: Please enter \"begin\" date"},
        {"no until", [](TStatusChange& c) { c.Until = true; }, "Missing date: Please enter \"until\" date"},
        {"until first",
         [](TStatusChange& c) {
             c.Beginning = c.Until = true;
             c.BeginDate = c.UntilDate = QDate::currentDate().addDays(3);
         },
         "\"until\" date must be later than \"begin\" date"},
    };
    for (const Case& k : cases) {
        // Built afresh each round, so one case's damage can't carry over into the next.
        TStatusChange c;
        c.MemberTableID = 7;
        c.CurrentStatus = QStringLiteral("WORKING");
        c.NewStatus = QStringLiteral("UNEMPLOYED");
        k.change(c);
        EXPECT_FALSE(rules.Apply(c)) << k.name;
        EXPECT_EQ(told_.told.back(), QString::fromLatin1(k.message)) << k.name;
    }
    // Read before the valid change below, which writes an activity of its own.
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY"), "0");
    TStatusChange now;
    now.MemberTableID = 7;
    now.CurrentStatus = QStringLiteral("WORKING");
    now.NewStatus = QStringLiteral("UNEMPLOYED");
    now.Comment = QStringLiteral("laid off");
    ASSERT_TRUE(rules.Apply(now));
    // The employer was set to ACME above, so the blank here comes from the move to UNEMPLOYED.
    EXPECT_EQ(Value("select EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "");
    EXPECT_EQ(Value("select STATUS_NOTE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "laid off");
    EXPECT_EQ(Value("select DESCRIPTION from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'STATUS CHANGE'"), "New Status: UNEMPLOYED");
}

}  // namespace

#include "referral/status/StatusDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// An unnamed namespace reopened in the same translation unit is the same namespace, so the
// StatusRules fixture is still in reach here.
TEST_F(StatusRules, TheStatusDialogNeverOffersTheCurrentStatusAndTheAdvancedPanelFollowsItsOption) {
    TJRStatusChangeDlg plain(nullptr, &Station());
    ASSERT_TRUE(plain.GetApplicant(7));
    EXPECT_EQ(plain.NewStatusCombo->findText(QStringLiteral("UNEMPLOYED")), -1);
    EXPECT_GE(plain.NewStatusCombo->findText(QStringLiteral("HOLD")), 0);
    EXPECT_TRUE(plain.AdvancedPanel->isHidden()) << "only immediate, permanent changes";

    Station().Options().SetValue(QStringLiteral("AllowAdvancedReferralStatusChangeFeatures"), QStringLiteral("True"));
    TDialogTestScope scope;
    // Pushed before the click, since the click runs the whole change and nobody is there to answer
    // a message.
    TDialogTestHook::Push(mrOk);
    TJRStatusChangeDlg dialog(nullptr, &Station());
    ASSERT_TRUE(dialog.GetApplicant(7));
    dialog.show();
    dialog.NewStatusCombo->setCurrentIndex(dialog.NewStatusCombo->findText(QStringLiteral("HOLD")));
    dialog.EndDTP->setDate(QDate::currentDate().addDays(4));
    EXPECT_TRUE(dialog.UntilRadio->isChecked()) << "picking a date chooses it";
    // With an end date but no begin date, HOLD applies at once and a single scheduled row, four
    // days ahead, restores UNEMPLOYED.
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "HOLD");
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from SCHEDULED_STATUS_CHANGE"), "UNEMPLOYED") << "a temporary change goes back";
}

TEST_F(StatusRules, TheResignDialogRecordsTheResign) {
    // Method 1 would need a next period on file before it allowed a re-sign; method 3 works from
    // days of the month.
    Station().Options().SetValue(QStringLiteral("ReregMethod"), QStringLiteral("3"));
    // Inserted before the dialog is built, so that its method list can contain Fax.
    Exec("insert into REREGISTRATION_METHOD (REREGISTRATION_METHOD) values ('Fax')");
    TReregDialogueForm dialog(nullptr, &Station());
    ASSERT_TRUE(dialog.GetApplicant(7));
    EXPECT_EQ(dialog.ReregStatusLabel->text(), "Re-registration for ANN LEE");
    // Asks for the panel's own hidden state, because isVisible would be false until the dialog is
    // shown.
    EXPECT_FALSE(dialog.MethodPanel->isHidden());
    dialog.show();
    dialog.RegMethodCombo->setCurrentIndex(dialog.RegMethodCombo->findText(QStringLiteral("Fax")));
    dialog.ResignBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Value("select DESCRIPTION from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'RE-SIGNED'").startsWith("via Fax as of "));
    EXPECT_EQ(Value("select REGISTRATION_METHOD from REGISTRATION_METHOD"), "Fax");
    TReregDialogueForm nobody(nullptr, &Station());
    EXPECT_FALSE(nobody.GetApplicant(4242));
}

}  // namespace

namespace {

TEST_F(StatusRules, TheBookRecomputationAppliesADueScheduledChangeOnce) {
    // Midnight today has already passed whenever the test runs, so member 7's change is due, while
    // member 8's lies three days ahead.
    Exec("insert into SCHEDULED_STATUS_CHANGE (MEMBER_TABLE_ID, CHANGE_DATE, REFERRAL_STATUS_CODE, COMPLETED) values (7, ?, 'HOLD', 'F')",
         {QDateTime(QDate::currentDate(), QTime(0, 0))});
    Exec("insert into SCHEDULED_STATUS_CHANGE (MEMBER_TABLE_ID, CHANGE_DATE, REFERRAL_STATUS_CODE, COMPLETED) values (8, ?, 'HOLD', 'F')",
         {QDateTime(QDate::currentDate().addDays(3), QTime(0, 0))});
    services_->UpdateRegistrationStuff(false);
    // The second run must pass over the row the first marked 'T'; applying it again would leave
    // two STATUS CHANGE activities instead of one.
    services_->UpdateRegistrationStuff(false);
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), "HOLD");
    EXPECT_EQ(Value("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 8"), "UNEMPLOYED") << "not due yet";
    EXPECT_EQ(Value("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'STATUS CHANGE'"), "1");
    EXPECT_EQ(Value("select COMPLETED from SCHEDULED_STATUS_CHANGE where MEMBER_TABLE_ID = 7"), "T");
}

}  // namespace
