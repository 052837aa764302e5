// Bid entry and the board's availability list against a real database: the rank check as a table,
// what OK writes (nothing unchanged, copies of replaced bids, the note as typed with the phone left
// alone), the marks of sign-ins beside bids, adding and removing by hand, and the due status changes
// the board's opening applies.
#include "referral/availability/ApplicantBidRules.h"
#include "referral/availability/BoardAvailability.h"
#include "referral/dispatch/RegistOffer.h"
#include "../processing/ProcessingFixture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Exercises bid entry and the board's availability list against a real database. Most tests put
// rows into APPLICANT_AVAILABILITY, load them for a member and a day, change ranks in the loaded
// rows, save, and then query the tables to see what was written. Bids and sign-ins share that
// table: a bid names its request, while a sign-in has request 0. The later tests take the same
// rows through the marks, the row colours, the manual add and remove, and the opening of the
// board. Member 7 is Lee, 8 is Moss and 9 is Nash, with registrations 70, 80 and 90.
class BidEntry : public ProcessingFixture {
protected:
    void SetUp() override {
        ProcessingFixture::SetUp();
        // A request on a second book, so that the tests can tell a rank repeated across books from
        // one repeated within a book.
        Request(502, 1003, "INSIDE", 1, 0);
        today_ = QDate::currentDate();
        // Known starting values: a phone or note that was overwritten by mistake then differs from
        // what is stored here.
        Exec("update JOB_APPLICANT set TEMP_PHONE = '555.000.1111', STATUS_NOTE = 'old' where MEMBER_TABLE_ID = 7");
    }
    // Stores the day as midnight, as the sign-in rows below do, and leaves STATUS_CODE out.
    void Bid(int member, int request, int priority, const QDate& day) {
        Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, PRIORITY) values (?, ?, ?, ?)",
             {QDateTime(day, QTime(0, 0)), member, request, priority});
    }
    // Returns a reference into rules.Rows, so assigning to Priority changes what CheckPriorities
    // and Save work on.
    TBidEntryRow& Row(TApplicantBidRules& rules, int request) {
        for (TBidEntryRow& r : rules.Rows)
            if (r.JobRequestTableID == request)
                return r;
        // ADD_FAILURE records the failure but does not leave the function, so a static row gives
        // the returned reference something to refer to after the call.
        ADD_FAILURE() << "request " << request << " is not listed";
        static TBidEntryRow none;
        return none;
    }
    // Read once per test, so the inserted rows and the day passed to Load come from the same
    // reading of the clock.
    QDate today_;
};

TEST_F(BidEntry, TheRanksAreRefusedOnlyWhenOneBookHasARankTwice) {
    Request(503, 1004, "WIRE", 1, 0);
    struct Case {
        const char* what;
        // The rank for each request, with 0 for no bid; the trailing comment gives the books in
        // the same order.
        int p500, p501, p502, p503;  // WIRE, WIRE, INSIDE, WIRE
        bool accepted;
    } cases[] = {
        {"1 twice on WIRE", 1, 1, 0, 0, false},
        {"1 twice on WIRE beside a request without a bid", 1, 0, 0, 1, false},
        {"1 on WIRE and 1 on INSIDE", 1, 0, 1, 0, true},
        {"1 and 3 on WIRE", 1, 3, 0, 0, true},
        {"no bids", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Rules are loaded afresh for each case, so no rank carries over from the one before.
        TApplicantBidRules rules(Station());
        rules.Load(7, today_);
        Row(rules, 500).Priority = c.p500;
        Row(rules, 501).Priority = c.p501;
        Row(rules, 502).Priority = c.p502;
        Row(rules, 503).Priority = c.p503;
        // An empty result means the ranks are accepted. With 1, 0, 0, 1 the requests 500 and 503
        // both hold rank 1 on WIRE and are refused; with 1, 0, 1, 0 the second 1 is on INSIDE and
        // passes. The repeated zeros never count as a repeated rank.
        EXPECT_EQ(rules.CheckPriorities().isEmpty(), c.accepted) << c.what;
    }
}

TEST_F(BidEntry, TheListHoldsOpenRequestsAndTheDaysBidsWithTheOwnBooksMarked) {
    // A closed request is still listed if the member has a bid on it for the day, which the next
    // line adds.
    Exec("update JOB_REQUEST set REQUEST_STATUS_CODE = 'CLOSED' where JOB_REQUEST_TABLE_ID = 501");
    Bid(7, 501, 2, today_);
    Bid(7, 500, 1, today_.addDays(-1));  // yesterday's
    TApplicantBidRules rules(Station());
    rules.Load(7, today_);
    // Request 501 comes in through today's bid, 500 and 502 because they are open.
    ASSERT_EQ(rules.Rows.size(), 3u);
    EXPECT_EQ(rules.Rows.front().JobRequestTableID, 501) << "bids first";
    EXPECT_EQ(Row(rules, 501).Priority, 2) << "a bid on a closed request keeps its rank";
    EXPECT_FALSE(Row(rules, 501).Active());
    // Yesterday's rank 1 must not show up as a bid for today.
    EXPECT_EQ(Row(rules, 500).Priority, 0);
    EXPECT_EQ(Row(rules, 500).PositionsOpen, 2);
    EXPECT_EQ(Row(rules, 500).EmployerName, "Acme Electric");
    EXPECT_TRUE(Row(rules, 500).ActiveReg);
    EXPECT_FALSE(Row(rules, 502).ActiveReg) << "Lee is not on INSIDE";
    // Only the member's own books are kept: 502 on INSIDE drops out, while the closed 501 stays.
    EXPECT_EQ(rules.Visible(true).size(), 2u);
    EXPECT_FALSE(rules.BidsNeedUpdating());
}

TEST_F(BidEntry, OkWithNothingChangedWritesNothing) {
    Bid(7, 500, 1, today_);
    TApplicantBidRules rules(Station());
    rules.Load(7, today_);
    // The arguments are the phone before and after, whether the phone could be edited, and the
    // note before and after. Both notes are empty here, which counts as no change, so the stored
    // 'old' has to survive.
    const TBidSaveResult saved = rules.Save(QStringLiteral("555.123.4567"), QStringLiteral("555.123.4567"), false, QString(), QString());
    EXPECT_FALSE(saved.ApplicantUpdated);
    EXPECT_FALSE(saved.BidsWritten);
    // No copy and still one bid: the row was not deleted and written again.
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAIL_DELETED"), 0);
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAILABILITY"), 1);
    EXPECT_EQ(Scalar("select STATUS_NOTE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toString(), "old");
}

TEST_F(BidEntry, ANoteIsStoredAsTypedAndTheHiddenPhoneIsLeftAsStored) {
    TApplicantBidRules rules(Station());
    rules.Load(7, today_);
    // The apostrophe and the semicolon would break a statement pasted together as text, so this
    // note shows that the value reaches the column intact.
    const QString note = QStringLiteral("O'Neil's crew; call after 5");
    const TBidSaveResult saved = rules.Save(QStringLiteral("555.123.4567"), QStringLiteral("555.123.4567"), false, QString(), note);
    EXPECT_TRUE(saved.ApplicantUpdated);
    EXPECT_EQ(Scalar("select STATUS_NOTE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toString(), note);
    EXPECT_EQ(Scalar("select TEMP_PHONE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toString(), "555.000.1111")
        << "not overwritten with the home phone the board passed";
    // With the phone in reach, a cleared one is stored as empty.
    rules.Save(QStringLiteral("555.000.1111"), QStringLiteral("  "), true, note, note);
    // Two blanks count as a cleared phone, and the column ends up null. The note is the same
    // before and after, so the phone is the only change in this save.
    EXPECT_TRUE(Scalar("select TEMP_PHONE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").isNull());
}

TEST_F(BidEntry, NewBidsReplaceTheDaysRowsAndClearingAllKeepsCopies) {
    Bid(7, 500, 1, today_);
    // A sign-in for the same day: request 0, status A and no rank.
    Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, STATUS_CODE) values (?, 7, 0, 'A')",
         {QDateTime(today_, QTime(0, 0))});
    TApplicantBidRules rules(Station());
    rules.Load(7, today_);
    // One existing rank changes from 1 to 2 and one bid is new, so the save has both a row to
    // replace and a row to add.
    Row(rules, 500).Priority = 2;
    Row(rules, 502).Priority = 1;
    TBidSaveResult saved = rules.Save(QString(), QString(), false, QString(), QString());
    EXPECT_EQ(saved.NewBidCount, 2);
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = 7"), 2) << "the sign-in row went with them";
    // Count returns the number in the first column, so this reads the stored rank itself.
    EXPECT_EQ(Count("select PRIORITY from APPLICANT_AVAILABILITY where JOB_REQUEST_TABLE_ID = 502"), 1);
    // The copy must hold the old rank 1, not the new 2, so it has to be taken from the row as it
    // was before the replacement.
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAIL_DELETED where JOB_REQUEST_TABLE_ID = 500 and PRIORITY = 1 and DELETE_NOTE "
                    "starting with 'Member bids updated by '"),
              1);
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAIL_DELETED where JOB_REQUEST_TABLE_ID = 0"), 0) << "only bids are copied";

    // The same rules object is saved again without another Load, so the second Save must treat the
    // two bids just written as the ones to replace.
    for (TBidEntryRow& r : rules.Rows)
        r.Priority = 0;
    saved = rules.Save(QString(), QString(), false, QString(), QString());
    EXPECT_EQ(saved.NewBidCount, 0);
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAILABILITY"), 0);
    // One copy from the first save and two from the second make three.
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAIL_DELETED"), 3) << "the two cleared bids are kept";
}

TEST_F(BidEntry, ASignInBesideBidsShowsPresentAndTheBookFilterNarrowsBids) {
    // Lee has a bid and a sign-in, Moss bid on an INSIDE request only, and Nash has a single row
    // with status N.
    Bid(7, 500, 1, today_);
    Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, STATUS_CODE) values (?, 7, 0, 'A')",
         {QDateTime(today_, QTime(0, 0))});
    Bid(8, 502, 1, today_);
    Exec("insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID, STATUS_CODE) values (?, 9, 501, 'N')",
         {QDateTime(today_, QTime(0, 0))});
    // The last argument decides whether bids on other books count. With false only WIRE matters
    // and Moss has no mark; with true, below, he gets one.
    auto marks = LoadAvailabilityMarks(Db(), today_, QStringLiteral("WIRE"), false);
    // The sign-in outranks the bid made on the same day.
    EXPECT_EQ(marks[7].InterestType, "P");
    EXPECT_EQ(marks[7].InterestStatusCode, "A");
    // Looked up with count because the index operator would create the missing entry.
    EXPECT_EQ(marks.count(8), 0u) << "Moss bid only on another book";
    EXPECT_EQ(marks[9].InterestType, "W");
    EXPECT_EQ(marks[9].InterestStatusCode, "Z") << "declined every web job";
    marks = LoadAvailabilityMarks(Db(), today_, QStringLiteral("WIRE"), true);
    EXPECT_EQ(marks[8].InterestType, "W");
    std::vector<TRegistrantRow> rows{Registrant(70), Registrant(80), Registrant(90)};
    ApplyAvailabilityMarks(rows, marks);
    const QColor face(Qt::lightGray);
    // Present is yellow and a web bidder is cyan. Nash has a mark too, but its status Z leaves his
    // row in the plain face colour.
    EXPECT_EQ(AvailabilityRowColour(rows[0], true, face), QColor(255, 255, 0));
    EXPECT_EQ(AvailabilityRowColour(rows[1], true, face), QColor(0, 255, 255));
    EXPECT_EQ(AvailabilityRowColour(rows[2], true, face), face);
    // With the flag off even a marked row gets an invalid colour, meaning none is to be applied.
    EXPECT_FALSE(AvailabilityRowColour(rows[1], false, face).isValid());
}

TEST_F(BidEntry, AddingAWebBidderAsPresentAndRemovingHimWriteTheirActivities) {
    Bid(7, 500, 1, today_);
    TRegistrantRow lee = Registrant(70);
    // Marks the row as a web bidder by hand; this is what brings up the question about overriding
    // the bids.
    lee.Interested = true;
    lee.InterestType = QStringLiteral("W");
    TBoardAvailability availability(Station(), *services_, processingHost_);
    ASSERT_TRUE(availability.AddToAvailableList(lee, today_));
    EXPECT_EQ(processingHost_.asked.front(), "This applicant has used Web bidding.  Continuing will override all web bids.  Proceed?");
    // The caller's row is updated in place, and the next line reads the mark back from the
    // database to show it was stored as well.
    EXPECT_EQ(lee.InterestType, "P");
    EXPECT_EQ(LoadAvailabilityMarks(Db(), today_, QStringLiteral("WIRE"), false)[7].InterestType, "P");
    // The activity belongs to the member as a whole, so it names no registration.
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where MEMBER_TABLE_ID = 7 and REGISTRATION_ACTION_CODE = 'AVAILABLE' "
                    "and DESCRIPTION = 'MANUAL' and REGISTRATION_TABLE_ID is null"),
              1);
    ASSERT_TRUE(availability.RemoveFromAvailableList(lee, today_));
    EXPECT_FALSE(lee.Interested);
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = 7"), 0);
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where REGISTRATION_ACTION_CODE = 'AVAILABILITY REMOVED' and "
                    "COMMENT = 'CORRECTION'"),
              1);
    // A status that may not be dispatched is refused before anything is written.
    TRegistrantRow moss = Registrant(80);
    // Only the row in memory is changed, so the refusal has to come from the row that is passed
    // in.
    moss.Available = QStringLiteral("F");
    EXPECT_FALSE(availability.AddToAvailableList(moss, today_));
    EXPECT_EQ(processingHost_.told.back(),
              "Applicant's status indicates he is unavailable.  Please first change the status of this applicant.");
    // Lee's rows were removed above, so any row found here would come from the refused add.
    EXPECT_EQ(Count("select count(*) from APPLICANT_AVAILABILITY"), 0);
}

TEST_F(BidEntry, TheBoardsOpeningAppliesADueStatusChangeOnce) {
    Exec("insert into SCHEDULED_STATUS_CHANGE (MEMBER_TABLE_ID, CHANGE_DATE, REFERRAL_STATUS_CODE, COMPLETED) values (8, ?, 'HOLD', 'F')",
         {QDateTime(today_, QTime(0, 0))});
    Exec("insert into SCHEDULED_STATUS_CHANGE (MEMBER_TABLE_ID, CHANGE_DATE, REFERRAL_STATUS_CODE, COMPLETED) values (9, ?, 'HOLD', 'F')",
         {QDateTime(today_.addDays(3), QTime(0, 0))});
    // The board is opened twice because a change applied but not marked as done would be applied
    // again, leaving two activities for member 8.
    for (int opening = 0; opening < 2; ++opening) {
        auto board = std::make_unique<TRegListOfferForm>(nullptr, &Station());
        board->close();
    }
    EXPECT_EQ(Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 8").toString(), "HOLD");
    EXPECT_EQ(Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 9").toString(), "UNEMPLOYED") << "not due";
    EXPECT_EQ(Count("select count(*) from REGISTRATION_ACTIVITY where MEMBER_TABLE_ID = 8 and REGISTRATION_ACTION_CODE = 'STATUS CHANGE'"), 1);
}

}  // namespace
