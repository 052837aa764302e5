// Re-registration processing against a real database: which registrations are delinquent, the drop
// and the roll of a batch run, the exempt, one book, a failing applicant, another workstation
// re-signing meanwhile, the closing recomputation and the printed list.
#include "referral/processing/ProcessingLists.h"
#include "referral/processing/ReRegProcessingRules.h"
#include "shell/options/ShellOptions.h"
#include "ProcessingFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the re-registration rules without a form, against the members and registrations of the base
// fixture, and reads the outcome back from the tables. A test shapes the data first, calls
// Retrieve to fill the applicants, and then processes one, some or all of them. The scripted host
// supplies the answers to the questions and keeps every text for checking. A batch asks twice,
// whether to continue and whether to print, so most runs queue the answers true and false. Options
// such as rolling are set before the rules object is built, which is why the object is replaced
// when they change.
class ReRegProcessing : public ProcessingFixture {
protected:
    void SetUp() override {
        ProcessingFixture::SetUp();
        today_ = QDate::currentDate();
        // Lee (7) missed his re-sign, Moss (8) has time left, Nash (9) missed it but is exempt by status.
        Deadline(7, today_.addDays(-3));
        Deadline(8, today_.addDays(5));
        Deadline(9, today_.addDays(-3));
        Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'MILITARY' where MEMBER_TABLE_ID = 9");
        rules_ = Make();
    }
    // Builds a fresh rules object on the fixture's station, services and scripted host. The retry
    // hook is set to do nothing; a test that must act while the run waits on a lock puts its own
    // hook in afterwards.
    std::unique_ptr<TReRegProcessingRules> Make() {
        auto rules = std::make_unique<TReRegProcessingRules>(Station(), *services_, processingHost_);
        rules->BeforeLockRetry = [](int) {};
        return rules;
    }
    // Turns rolling on and rebuilds the rules so that they work under the new option. Call it
    // before Retrieve: the old object goes away with its applicants, and any pointer from Listed()
    // with it.
    void Roll() {
        Station().Options().SetValue(QStringLiteral("RollAfterNoResign"), QStringLiteral("True"));
        rules_ = Make();
    }
    // Finds a member in the list of the last Retrieve, or gives null when he is not on it. The
    // pointer goes into Applicants itself, so it is good only until that list is refilled or the
    // rules are rebuilt.
    const TReRegApplicant* Listed(int member) {
        for (const TReRegApplicant& a : rules_->Applicants)
            if (a.MemberTableID == member)
                return &a;
        return nullptr;
    }
    QDate today_;
    std::unique_ptr<TReRegProcessingRules> rules_;
};

TEST_F(ReRegProcessing, TheProcedureListsLapsedDeadlinesOnBooksThatAreNotExempt) {
    struct Case {
        const char* what;
        int deadlineDays;  // from the comparison date; 999: none
        const char* book;
        bool listed;
    } cases[] = {
        {"a deadline the day before", -1, "WIRE", true},
        {"a deadline on the day itself", 0, "WIRE", false},
        {"no deadline", 999, "WIRE", false},
        {"a book name exempt from re-signing", -1, "APPRENTICE", false},
    };
    // Each case gets its own member and registration, 101 with 1010 up to 104 with 1040, clear of
    // the fixture's keys.
    int key = 100;
    for (const Case& c : cases) {
        ++key;
        Member(key, "Case", c.what, "0046");
        Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
             "ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (?, ?, ?, 1, 'T', 45001)",
             {key * 10, key, QString::fromLatin1(c.book)});
        // The deadline is at 17:00 and the comparison below at 09:30. Yesterday at 17:00 is a mere
        // 16.5 hours earlier and still counts as lapsed, while today's deadline does not.
        if (c.deadlineDays != 999)
            Exec("update JOB_APPLICANT set REREGISTRATION_DEADLINE = ? where MEMBER_TABLE_ID = ?",
                 {QDateTime(today_.addDays(c.deadlineDays), QTime(17, 0)), key});
        // Filtering by member keeps Lee and Nash, who are also delinquent, out of the count.
        // Comparing with exactly 1 also catches a member listed twice.
        const bool listed =
            Count("select count(*) from GET_DELINQUENT_REREGISTRATIONS(?) where MEMBER_TABLE_ID = ?", {QDateTime(today_, QTime(9, 30)), key}) == 1;
        EXPECT_EQ(listed, c.listed) << c.what;
    }
    // The two exemptions work differently: an exempt book name keeps the row out of the result,
    // while an exempt status leaves it in with the flag T, so the applicant is listed but not
    // penalised.
    EXPECT_EQ(Scalar("select RESIGN_EXEMPT from GET_DELINQUENT_REREGISTRATIONS(?) where MEMBER_TABLE_ID = 9", {QDateTime(today_, QTime(0, 0))})
                  .toString(),
              "T")
        << "the status's exemption";
    EXPECT_EQ(Count("select count(*) from GET_DELINQUENT_REREGISTRATIONS(?) where MEMBER_TABLE_ID = 7 and RESIGN_EXEMPT = 'F'",
                    {QDateTime(today_, QTime(0, 0))}),
              1);
}

// Rolling is switched on here on purpose, to show that processing a single applicant ignores it.
// The return value is the number of registrations dropped.
TEST_F(ReRegProcessing, ProcessOneDropsWithTheReasonAndNeverRolls) {
    Roll();
    rules_->Retrieve(today_, {});
    ASSERT_EQ(rules_->Applicants.size(), 2u) << "Lee and the exempt Nash";
    ASSERT_NE(Listed(7), nullptr);
    EXPECT_EQ(Listed(7)->FullName, "LEE, ANN");
    EXPECT_EQ(Listed(7)->LocalCode, "0046");
    EXPECT_EQ(rules_->ProcessOne(*Listed(7)), 1);
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "F");
    EXPECT_EQ(Reg(70, "INACTIVE_REASON_CODE"), "MISSED RE-SIGN");
    // A roll would have added a second row for Lee, so one row in total means there was none.
    EXPECT_EQ(Count("select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7"), 1) << "no roll from Process One";
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_TABLE_ID = 70 and REGISTRATION_ACTION_CODE = "
                    "'DROPPED' and DESCRIPTION = 'DELINQUENT RE-REGISTRATION' and COMMENT = ?",
                    {QStringLiteral("CALCULATED AS OF ") + today_.toString(QStringLiteral("MM/dd/yyyy"))}),
              1);
    EXPECT_EQ(processingHost_.told.back(), "1 regisrations were de-activated for LEE, ANN");

    processingHost_.told.clear();
    // Nash is on the list, but his exempt status stops the drop: 0 is returned and the user is
    // told why.
    EXPECT_EQ(rules_->ProcessOne(*Listed(9)), 0);
    EXPECT_EQ(processingHost_.told.back().left(58), "This Applicant is exempt from Re-registration penalties.  ");
    EXPECT_EQ(Reg(90, "ACTIVE_REGISTRATION"), "T");
}

TEST_F(ReRegProcessing, ProcessAllCountsEveryRegistrationRollsThemAndSkipsTheExempt) {
    Roll();
    Register(71, 7, "INSIDE", 1, 45000.5, 1);
    Register(72, 7, "WIRE", 2, 45000.6, 1);
    rules_->Retrieve(today_, {});
    // The first answer lets the run start and the second declines the report. ProcessAll returns
    // that second answer, so false here does not mean that the run failed.
    processingHost_.answers = {true, false};
    EXPECT_FALSE(rules_->ProcessAll()) << "No to the report";
    EXPECT_EQ(processingHost_.asked.front(), "This will roll registrations for all non-exempt applicants.  Continue?");
    // The count is of registrations, not people: Lee alone accounts for 70, 71 and 72. The message
    // below puts the same 3 before the word applicants.
    EXPECT_EQ(rules_->ProcessCount, 3);
    EXPECT_TRUE(processingHost_.asked.back().startsWith("Registration(s) for 3 applicants with delinquent re-registrations have been "
                                                        "dropped.  3 Registrations were rolled."))
        << processingHost_.asked.back().toStdString();
    EXPECT_TRUE(processingHost_.asked.back().endsWith("\r\rWould you like to print a report?"));
    for (int reg : {70, 71, 72})
        EXPECT_EQ(Reg(reg, "INACTIVE_REASON_CODE"), "MISSED RE-SIGN") << reg;
    // Each roll is active again at the end of its book, once the run re-ordered them.
    EXPECT_EQ(Count("select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and ACTIVE_REGISTRATION = 'T'"), 3);
    // No row may be left with the reason TMP once the run is over.
    EXPECT_EQ(Count("select count(*) from JOB_REFERRAL_REGISTRATION where INACTIVE_REASON_CODE = 'TMP'"), 0);
    // Count serves here to fetch a key. The roll is a new row with its own number, so it is found
    // by member and book; priority 1 leaves out the roll of 72, and the active flag leaves out the
    // dropped 70.
    const int rolledWire = Count("select REGISTRATION_TABLE_ID from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and "
                                 "ACTIVE_REGISTRATION = 'T' and BOOK_NAME = 'WIRE' and BOOK_PRIORITY_NUMBER = 1");
    EXPECT_GT(Reg(rolledWire, "ACTIVE_POSITION_NUMBER").toInt(), Reg(90, "ACTIVE_POSITION_NUMBER").toInt());
    // SetUp put Lee's signing date 30 days before his deadline, that is 33 days ago, so a date
    // later than yesterday can only have been written by the run.
    EXPECT_GT(Scalar("select REREGISTRATION_DATE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toDateTime().date(), today_.addDays(-1))
        << "re-signed by the roll";
    // Nash is exempt: nothing of his.
    EXPECT_EQ(Reg(90, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where MEMBER_TABLE_ID = 9"), 0);
}

// The choice is given as positions in Applicants, not as member keys: here 0 is Abel and 1 is Lee.
TEST_F(ReRegProcessing, ProcessSelectedTakesOnlyTheChosenAndRefusesAnEmptyChoice) {
    Member(6, "Abel", "Dan", "0046");
    Register(60, 6, "WIRE", 1, 45000.05, 1);
    Deadline(6, today_.addDays(-4));
    rules_->Retrieve(today_, {});
    ASSERT_EQ(rules_->Applicants.size(), 3u);
    EXPECT_FALSE(rules_->ProcessSelected({}));
    EXPECT_EQ(processingHost_.told.back(), "No applicants selected");
    EXPECT_FALSE(rules_->BatchRan);
    processingHost_.answers = {true, false};
    rules_->ProcessSelected({1});
    // The host's questions are not cleared in this test, so finding this one at the front also
    // shows that the empty choice was refused without asking anything.
    EXPECT_EQ(processingHost_.asked.front(), "This will drop registrations for all non-exempt selected applicants.  Continue?");
    EXPECT_TRUE(rules_->BatchRan);
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "F") << "Lee, the second listed";
    EXPECT_EQ(Reg(60, "ACTIVE_REGISTRATION"), "T");
    // No to the question writes nothing.
    processingHost_.answers = {false};
    rules_->ProcessSelected({0});
    // The flag was true after the run before, so a declined run sets it back: it speaks for the
    // latest call.
    EXPECT_FALSE(rules_->BatchRan);
    EXPECT_EQ(Reg(60, "ACTIVE_REGISTRATION"), "T");
}

// The chosen book narrows both the list and the drops. Nash has no INSIDE registration and is not
// listed, and Lee is listed for 71 but keeps 70.
TEST_F(ReRegProcessing, OneBookProcessesOnlyThatBooksRegistrations) {
    Register(71, 7, "INSIDE", 1, 45000.5, 1);
    TReRegTarget inside;
    inside.BookName = QStringLiteral("INSIDE");
    rules_->Retrieve(today_, inside);
    ASSERT_EQ(rules_->Applicants.size(), 1u);
    processingHost_.answers = {true, false};
    rules_->ProcessAll();
    EXPECT_EQ(processingHost_.asked.front(), "This will drop registrations for all non-exempt applicants.  Continue?");
    EXPECT_EQ(Reg(71, "ACTIVE_REGISTRATION"), "F");
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "T") << "WIRE was not chosen";
    EXPECT_EQ(rules_->ProcessCount, 1);
}

// Shows that the list is not trusted at the time of the drop: Moss was delinquent when retrieved,
// but his deadline is looked at again once his row can be locked.
TEST_F(ReRegProcessing, AnApplicantWhoReSignsElsewhereWhileTheRunWaitsForHimIsLeftAlone) {
    Register(81, 8, "INSIDE", 1, 45000.5, 1);
    Deadline(8, today_.addDays(-2));
    rules_->Retrieve(today_, {});
    ASSERT_NE(Listed(8), nullptr);
    // Another workstation re-signs Moss and has not committed when the run reaches him.
    SecondAttachment other(db_->Path());
    // Held means executed but not committed, so the other connection keeps the lock on Moss's row
    // until CommitHeld.
    other.ExecuteHeld("update JOB_APPLICANT set REREGISTRATION_DEADLINE = ? where MEMBER_TABLE_ID = 8",
                      {QDateTime(today_.addDays(60), QTime(0, 0))});
    int retries = 0;
    // Commits at the first retry and not again, since nothing is held after that. The run can then
    // get the row and finds a deadline 60 days ahead.
    rules_->BeforeLockRetry = [&](int) {
        if (++retries == 1)
            other.CommitHeld();
    };
    processingHost_.answers = {true, false};
    rules_->ProcessAll();
    EXPECT_GE(retries, 1) << "the run waited for Moss's row";
    EXPECT_EQ(Reg(80, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(81, "ACTIVE_REGISTRATION"), "T");
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "F") << "Lee is still dropped";
    // Lee's one registration. Moss's two add nothing to the count, and neither does the exempt
    // Nash.
    EXPECT_EQ(rules_->ProcessCount, 1);
}

TEST_F(ReRegProcessing, AFailingApplicantRollsBackOnlyHimselfAndTheRollsMadeStillGoToTheEnd) {
    Roll();
    Member(6, "Abel", "Dan", "0046");
    Register(60, 6, "WIRE", 1, 45000.05, 1);
    Deadline(6, today_.addDays(-4));
    Register(71, 7, "INSIDE", 1, 45000.5, 1);
    // The trigger refuses to deactivate 71 but lets other updates of it through, such as a new
    // position from re-ordering the book. The terminator is switched to ^ because the trigger body
    // itself contains semicolons.
    db_->ExecScript(
        "SET TERM ^ ;\nCREATE EXCEPTION E_NO_71 'registration 71 refused'^\n"
        "CREATE TRIGGER REFUSE_71 FOR JOB_REFERRAL_REGISTRATION BEFORE UPDATE AS BEGIN "
        "IF (NEW.REGISTRATION_TABLE_ID = 71 AND NEW.ACTIVE_REGISTRATION = 'F') THEN EXCEPTION E_NO_71; END^\nSET TERM ; ^");
    rules_->Retrieve(today_, {});
    ASSERT_EQ(rules_->Applicants.front().MemberTableID, 6) << "Abel comes first";
    // The failure is told to the user and then thrown on to the caller, so both are checked.
    EXPECT_ANY_THROW(rules_->ProcessAll());
    EXPECT_TRUE(processingHost_.told.back().startsWith("Problem updating database, please try again."));
    EXPECT_EQ(Reg(60, "ACTIVE_REGISTRATION"), "F") << "Abel, done before, stays done";
    EXPECT_EQ(Count("select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 6 and ACTIVE_REGISTRATION = 'T'"), 1)
        << "and his roll was put at the end of the book";
    EXPECT_EQ(Reg(70, "ACTIVE_REGISTRATION"), "T") << "Lee's drops went back with his failure";
    EXPECT_EQ(Reg(71, "ACTIVE_REGISTRATION"), "T");
    // Still 70 and 71 and nothing more: a roll made for Lee before the failure would show as a
    // third row.
    EXPECT_EQ(Count("select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7"), 2);
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where MEMBER_TABLE_ID = 7"), 0);
}

// LastBookReorder serves as the witness of a recomputation: it keeps its date from five days ago
// after a Close without a drop, and moves to today after a Close that follows one.
TEST_F(ReRegProcessing, ClosingRecomputesTheBooksOnlyAfterADrop) {
    const QDateTime before(today_.addDays(-5), QTime(8, 0));
    Station().Options().SetDateTimeValue(QStringLiteral("LastBookReorder"), before);
    rules_->Retrieve(today_, {});
    rules_->Close();
    EXPECT_EQ(Station().Options().DateTimeValue(QStringLiteral("LastBookReorder")).date(), before.date());
    rules_->ProcessOne(*Listed(7));
    rules_->Close();
    EXPECT_EQ(Station().Options().DateTimeValue(QStringLiteral("LastBookReorder")).date(), today_);
}

TEST_F(ReRegProcessing, ThePrintedListHasItsHeadingAndAnExemptMark) {
    rules_->Retrieve(today_, {});
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("rereg.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The comparison date and the print date are fixed and differ, so the text shows which goes
    // where: 12/28/26 in the heading, 12/30/2026 as the day of printing.
    TProcessingListData data = ReRegListData(rules_->Applicants, QDate(2026, 12, 28), QStringLiteral("0046"), QDate(2026, 12, 30));
    EXPECT_EQ(PrintProcessingList(printer, data), 1);
    // Reading the PDF back needs the pdftotext program on the machine; without it the text is
    // empty and the checks below fail.
    const QString text = PdfText(pdf);
    for (const char* part : {"12/30/2026", "1 of 1", "ORVU LOCAL 46 REFERRAL", "Applicants whose registration has expired",
                             "as of 12/28/26", "NAME", "LAST SIGNED", "DEADLINE", "LEE, ANN", "NASH, CY"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("EXEMPT")), 2) << "the heading and Nash";
    // A long list goes on to further pages, each numbered against the count.
    data.Rows.resize(120, data.Rows.front());
    // Prints the list, now padded to 120 rows with copies of the first, over the same file. The
    // return value is the page count, which the footer text must agree with.
    const int pages = PrintProcessingList(printer, data);
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("2 of ") + QString::number(pages)));
}

}  // namespace
