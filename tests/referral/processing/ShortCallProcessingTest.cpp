// Short-call processing against a real database: who is over the limit, the drops with their
// activities and the last-drop mark, a member with nothing left to drop, a short call ended at
// another workstation while the run waits for him, a failing member, and the printed list.
#include "referral/processing/ProcessingLists.h"
#include "referral/processing/ShortCallProcessingRules.h"
#include "shell/factories/WriterTables.h"
#include "shell/options/ShellOptions.h"
#include "ProcessingFixture.h"

#include <gtest/gtest.h>

namespace {

// Tests the short-call rules on rows whose days worked are set by hand, so that each member sits
// at a known distance from the limit of 10. ShortCall() opens a job and links it to a
// registration, Retrieve lists the workers past the limit, and DropOne or DropAll deactivates
// their registrations. The recomputation mark is part of the set-up: while it is of today, the
// hand-set days hold, and when it is stale, Retrieve counts them anew. The scripted host gives the
// answers and keeps the messages.
class ShortCallProcessing : public ProcessingFixture {
protected:
    void SetUp() override {
        ProcessingFixture::SetUp();
        Station().Options().SetValue(QStringLiteral("Max_Shortcall_Days"), QStringLiteral("10"));
        Station().Options().SetValue(QStringLiteral("Exclude_Shortcall_Weekends"), QStringLiteral("False"));
        // The books were recomputed today: the days worked stand as the rows say.
        Station().Options().SetDateTimeValue(QStringLiteral("LastBookReorder"), NowStamp());
        // Lee worked 11 days of a short call from his WIRE registration and is also on INSIDE; Moss
        // worked exactly 10.
        Register(71, 7, "INSIDE", 1, 45000.5, 1);
        ShortCall(300, 7, 70, 11);
        ShortCall(301, 8, 80, 10);
        rules_ = Make();
    }
    // Opens a job that began the given number of days ago and links it to the registration, which
    // must already exist because it is updated, not inserted. DAYS_WORKED is set to the same
    // number, one less than a recomputation would give, since that counts both end days.
    void ShortCall(int key, int member, int reg, int days, const char* shortCall = "T") {
        Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, EMPLOYER_CODE, "
             "START_DATE, SHORT_CALL) values (?, ?, ?, 'ACME', ?, ?)",
             {key, member, reg, QDateTime(QDate::currentDate().addDays(-days), QTime(0, 0)), QString::fromLatin1(shortCall)});
        Exec("update JOB_REFERRAL_REGISTRATION set EMPLOYMENT_HISTORY_TABLE_ID = ?, DAYS_WORKED = ? where REGISTRATION_TABLE_ID = ?",
             {key, days, reg});
    }
    // As the option for weekends shapes the wording of a rules object, a test that changes it
    // calls this again for a new one.
    std::unique_ptr<TShortCallProcessingRules> Make() {
        auto rules = std::make_unique<TShortCallProcessingRules>(Station(), *services_, processingHost_);
        rules->BeforeLockRetry = [](int) {};
        return rules;
    }
    std::unique_ptr<TShortCallProcessingRules> rules_;
};

// Best and Cole both have 20 days, far past the limit, so each is kept out by one thing alone:
// Best's job is not a short call, and Cole's has ended.
TEST_F(ShortCallProcessing, TheListHoldsOpenShortCallsPastGracePlusTheMaximum) {
    Member(5, "Best", "Al", "0046");
    Register(50, 5, "WIRE", 1, 45000.01, 4);
    ShortCall(302, 5, 50, 20, "F");  // not a short call
    Member(4, "Cole", "Bo", "0046");
    Register(40, 4, "WIRE", 1, 45000.02, 5);
    ShortCall(303, 4, 40, 20);
    Exec("update EMPLOYMENT_HISTORY set TERMINATION_EFFECTIVE_DATE = 'TODAY' where EMPLOYMENT_HISTORY_TABLE_ID = 303");
    // With no grace the limit is 0 + 10. Lee's 11 is past it and Moss's 10 is not, so reaching the
    // limit is not enough.
    rules_->Retrieve(0, {});
    ASSERT_EQ(rules_->Workers.size(), 1u);
    EXPECT_EQ(rules_->Workers[0].MemberTableID, 7);
    EXPECT_EQ(rules_->Workers[0].RegistrationTableID, 70);
    EXPECT_EQ(rules_->Workers[0].DaysWorked, 11);
    EXPECT_EQ(rules_->DaysWorkedLimit(), 10);
    rules_->Retrieve(1, {});
    EXPECT_TRUE(rules_->Workers.empty()) << "one day of grace: 11 is not past 11";
    // Lee does hold an active INSIDE registration, 71, but his short call came from WIRE, so
    // choosing INSIDE finds nobody.
    TShortCallTarget inside;
    inside.BookName = QStringLiteral("INSIDE");
    rules_->Retrieve(0, inside);
    EXPECT_TRUE(rules_->Workers.empty()) << "the target is the short call's book";
    EXPECT_EQ(rules_->WorkingDaysString, "Days");
    Station().Options().SetValue(QStringLiteral("Exclude_Shortcall_Weekends"), QStringLiteral("True"));
    EXPECT_EQ(Make()->WorkingDaysString, "Working Days");
}

TEST_F(ShortCallProcessing, AStaleRecomputationIsRunBeforeTheList) {
    Station().Options().SetDateTimeValue(QStringLiteral("LastBookReorder"), NowStamp().addDays(-2));
    // With 0 days on the row Lee would not be listed at all, so his presence below proves that the
    // count was made again.
    Exec("update JOB_REFERRAL_REGISTRATION set DAYS_WORKED = 0 where REGISTRATION_TABLE_ID = 70");
    // Calendar days are counted, so that the expected numbers hold whatever weekday the test runs
    // on.
    services_->ExcludeWeekends = QStringLiteral("F");
    services_->ExcludeHolidays = QStringLiteral("F");
    rules_->Retrieve(0, {});
    // Lee started 11 days ago and comes to 12, Moss 10 days ago and comes to 11. Both are now past
    // 10, though Moss was not by the hand-set days.
    ASSERT_EQ(rules_->Workers.size(), 2u) << "both counted from their start dates, both days included";
    EXPECT_EQ(rules_->Workers[0].DaysWorked, 12);
}

TEST_F(ShortCallProcessing, DropAllDropsEveryActiveRegistrationMarksTheLastDropAndCountsTheEmptyHanded) {
    // Abel's short call is open and past the limit, so he is listed, but his one registration is
    // already inactive and leaves nothing to drop.
    Member(6, "Abel", "Dan", "0046");
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
         "ACTIVE_REGISTRATION) values (60, 6, 'WIRE', 1, 'F')");
    ShortCall(304, 6, 60, 15);
    rules_->Retrieve(0, {});
    ASSERT_EQ(rules_->Workers.size(), 2u);
    processingHost_.answers = {true, false};
    EXPECT_FALSE(rules_->DropAll());
    EXPECT_EQ(processingHost_.asked.front(), "This will drop registrations for all listed applicants.  Continue?");
    EXPECT_EQ(processingHost_.asked.back(), "Registration(s) for 2 applicants have been de-activated.   Would you like to print a report?");
    // Counts the workers gone through without an error, Abel included, and not the registrations:
    // two were dropped, but both are Lee's.
    EXPECT_EQ(rules_->DropCount, 2);
    for (int reg : {70, 71}) {
        EXPECT_EQ(Reg(reg, "ACTIVE_REGISTRATION"), "F") << reg;
        EXPECT_EQ(Reg(reg, "INACTIVE_REASON_CODE"), "EXCEED SHORTCALL");
        // Registration 71 also carries 70 here, so a drop on any book can be traced to the short
        // call behind it.
        EXPECT_EQ(Reg(reg, "INACTIVE_ID_NUMBER"), "70") << "the short call that caused it";
        const QDateTime dropped = Scalar("select INACTIVE_DATE from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?", {reg}).toDateTime();
        // The description names the short call's book, WIRE with priority 1, even in the entry for
        // 71, which is on INSIDE. The status is the same before and after, since a drop does not
        // change it.
        const QDateTime logged = Scalar("select ACTIVITY_DATE from REGISTRATION_ACTIVITY where REGISTRATION_TABLE_ID = ? and "
                                        "REGISTRATION_ACTION_CODE = 'DROPPED' and DESCRIPTION = 'EXCEEDED SHORTCALL (WIRE[1])' and "
                                        "PRIOR_STATUS = 'UNEMPLOYED' and NEW_STATUS = 'UNEMPLOYED'",
                                        {reg})
                                     .toDateTime();
        // An invalid time means that no such activity was found; the assertion stops the test
        // before the difference is taken from it.
        ASSERT_TRUE(logged.isValid()) << reg;
        // The two stamps lie 864 ms apart, one hundred-thousandth of a day, so the activity sorts
        // ahead of the drop it belongs to.
        EXPECT_EQ(logged.msecsTo(dropped), 864) << "the activity just before the drop";
    }
    EXPECT_EQ(Scalar("select LAST_DROP_ID from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toInt(), 70);
    EXPECT_TRUE(Scalar("select LAST_DROP_ID from JOB_APPLICANT where MEMBER_TABLE_ID = 6").isNull())
        << "nothing was left to drop for Abel";
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where MEMBER_TABLE_ID = 6"), 0);
    EXPECT_EQ(Reg(80, "ACTIVE_REGISTRATION"), "T") << "Moss is not over the limit";
}

// DropOne returns the number of registrations dropped, 2 for Lee. The second call passes the same
// worker again, finds nothing active and stays silent.
TEST_F(ShortCallProcessing, DropOneTellsOnlyWhenSomethingWasDropped) {
    rules_->Retrieve(0, {});
    ASSERT_EQ(rules_->DropOne(rules_->Workers[0]), 2);
    EXPECT_EQ(processingHost_.told.back(), "Regisration(s) were dropped for LEE, ANN");
    processingHost_.told.clear();
    EXPECT_EQ(rules_->DropOne(rules_->Workers[0]), 0);
    EXPECT_TRUE(processingHost_.told.empty());
}

TEST_F(ShortCallProcessing, AShortCallEndedElsewhereWhileTheRunWaitsKeepsTheRegistrations) {
    rules_->Retrieve(0, {});
    SecondAttachment other(db_->Path());
    other.ExecuteHeld("update EMPLOYMENT_HISTORY set TERMINATION_EFFECTIVE_DATE = 'TODAY' where EMPLOYMENT_HISTORY_TABLE_ID = 300");
    // Lee is already UNEMPLOYED, so this changes no value; it makes the other connection hold the
    // lock on his applicant row as well.
    other.ExecuteHeld("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'UNEMPLOYED' where MEMBER_TABLE_ID = 7");
    int retries = 0;
    // The first retry releases both held updates together, so the run goes on with the short call
    // already ended.
    rules_->BeforeLockRetry = [&](int) {
        if (++retries == 1)
            other.CommitHeld();
    };
    processingHost_.answers = {true, false};
    rules_->DropAll();
    EXPECT_GE(retries, 1);
    // Lee still counts as gone through although both of his registrations stay; the rows and the
    // empty activity log show that nothing was written.
    EXPECT_EQ(rules_->DropCount, 1);
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(71, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY"), 0);
}

// One member's drops, activities and last-drop mark stand or fall together: the refusal of 71 also
// takes back whatever was done for 70.
TEST_F(ShortCallProcessing, AFailingDropLeavesThatMemberWhole) {
    db_->ExecScript(
        "SET TERM ^ ;\nCREATE EXCEPTION E_NO_71 'registration 71 refused'^\n"
        "CREATE TRIGGER REFUSE_71 FOR JOB_REFERRAL_REGISTRATION BEFORE UPDATE AS BEGIN "
        "IF (NEW.REGISTRATION_TABLE_ID = 71 AND NEW.ACTIVE_REGISTRATION = 'F') THEN EXCEPTION E_NO_71; END^\nSET TERM ; ^");
    rules_->Retrieve(0, {});
    EXPECT_ANY_THROW(rules_->DropAll());
    EXPECT_TRUE(processingHost_.told.back().startsWith("Problem completing transaction, please try again."));
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY"), 0);
    EXPECT_TRUE(Scalar("select LAST_DROP_ID from JOB_APPLICANT where MEMBER_TABLE_ID = 7").isNull());
    // Stays false because the one listed worker failed, so no drop was completed.
    EXPECT_FALSE(rules_->OneRemoved);
}

TEST_F(ShortCallProcessing, ThePrintedListSaysWorkingDaysAndTheTarget) {
    rules_->Retrieve(0, {});
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("shortcall.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The limit, the wording and the target are handed in as plain values, so the heading says
    // Working Days although the fixture counts weekends.
    PrintProcessingList(printer, ShortCallListData(rules_->Workers, 10, QStringLiteral("Working Days"), QStringLiteral("Target: All Books"),
                                                   QStringLiteral("0046"), QDate(2026, 12, 30)));
    const QString text = PdfText(pdf);
    for (const char* part : {"12/30/2026", "ORVU LOCAL 46 REFERRAL", "Applicants who have worked longer than 10 Working Days",
                             "as of 12/30/26", "Target: All Books", "START DATE", "LEE, ANN", "UNEMPLOYED",
                             })
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
    // The start date comes from Lee's job row, set relative to today, so it cannot be a fixed text
    // like the dates above.
    EXPECT_TRUE(text.contains(QDate::currentDate().addDays(-11).toString(QStringLiteral("MM/dd/yyyy"))));
}

}  // namespace
