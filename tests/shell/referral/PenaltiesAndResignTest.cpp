// Strikes and their sums, and the re-sign windows (procedure GET_RESIGN_INFO) with the deadlines and
// descriptions the referral screens show.
#include "shell/referral/RegistrationServices.h"

#include "support/shell/ShellFixture.h"

namespace {

// AddPenalty takes its date as text, month first.
QString PenaltyDateText(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }
// UTC has no daylight-saving changes, so midnight exists on every date.
QDateTime Midnight(const QDate& date) { return QDateTime(date, QTime(0, 0), Qt::UTC); }

// Holds the services for the penalty tests and, through ResignWindows, for the re-sign tests.
class Penalties : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        services_ = std::make_unique<TRegistrationServices>(Station());
    }
    void TearDown() override {
        // Released first because the services were built on the base fixture's station.
        services_.reset();
        ShellFixture::TearDown();
    }
    std::unique_ptr<TRegistrationServices> services_;
};

// Strikes are separate rows with signed amounts. A removal is one more row with a negative amount,
// so the history stays and the sum returns to 0.
TEST_F(Penalties, AStrikeAndItsRemovalAddUpToNothing) {
    const QDate yesterday = QDate::currentDate().addDays(-1);
    services_->AddPenalty("7", "70", "REJ", PenaltyDateText(yesterday), "", "1");
    services_->AddPenalty("7", "70", "REJ", PenaltyDateText(yesterday), "no show", "1");
    EXPECT_EQ(Count("REGISTRATION_PENALTY"), 2);
    EXPECT_EQ(Count("REGISTRATION_PENALTY where PENALTY_TABLE_ID > 0"), 2) << "random keys, never negative";
    // The empty comment of the first strike is stored as null, the "no show" of the second as
    // text.
    EXPECT_EQ(Count("REGISTRATION_PENALTY where PENALTY_COMMENT is null"), 1);
    // Passing false leaves the sum query open, and the next call for registration 70 answers from
    // it.
    EXPECT_EQ(services_->GetPenaltySum(70, false), 2);
    // The sum is kept for the same registration until asked to close.
    services_->AddPenalty("7", "70", "REJ", PenaltyDateText(yesterday), "removed", "-2");
    // Still 2, although the rows now add up to 0: this call answers from the open query and then
    // closes it. The next call reads again and gets 1 + 1 - 2 = 0.
    EXPECT_EQ(services_->GetPenaltySum(70, true), 2);
    EXPECT_EQ(services_->GetPenaltySum(70, true), 0);
    EXPECT_EQ(services_->GetPenaltySum(71, true), 0) << "a registration without penalties";
}

TEST_F(Penalties, OnlyTodaysStrikesCountAsToday) {
    const QDate today = QDate::currentDate();
    services_->AddPenalty("7", "70", "REJ", PenaltyDateText(today.addDays(-1)), "", "1");
    // Leaves the sum query open on purpose, so that GetPenaltySumToday is tried with an earlier
    // result still standing.
    services_->GetPenaltySum(70, false);
    EXPECT_EQ(services_->GetPenaltySumToday(70), 0) << "the last strike was yesterday";
    services_->AddPenalty("7", "70", "REJ", PenaltyDateText(today), "", "1");
    // The full sum would be 2 here; yesterday's strike is left out, and the strike just added is
    // seen despite the earlier read.
    EXPECT_EQ(services_->GetPenaltySumToday(70), 1);
    EXPECT_FALSE(services_->PenaltySumQuery.Active()) << "the sum query is closed afterwards";
}

// Checks the windows on two levels: Read asks the procedure directly, while services_ keeps its
// last result until a read is forced.
class ResignWindows : public Penalties {
protected:
    // The rule is set twice because the procedure takes it from the option row and the service
    // from the station's settings. The two must agree, or windows and descriptions follow
    // different rules. Matching on the code keeps a single row when the rule is set again.
    void Rule(int rule) {
        Exec("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('ReregMethod', ?) "
             "matching (OPTION_CODE)",
             {QString::number(rule)});
        Station().MainFormSettings().ReregMethod = rule;
    }
    void Period(const QDate& open, const QDate& close) {
        Exec("insert into RE_SIGN_PERIOD_INFO (OPEN_DATE, CLOSE_DATE) values (?, ?)", {open, close});
    }
    struct Info {
        QString isOpen;
        QDate currentOpen, currentClose, nextOpen, nextClose;
        QString message;
    };
    // Null dates become invalid QDates, which is how the tests recognise a missing window.
    Info Read(int member) {
        const auto rows = Rows("select ISOPEN, CURRENT_OPEN_DATE, CURRENT_CLOSE_DATE, NEXT_OPEN_DATE, NEXT_CLOSE_DATE, "
                               "OUTMESSAGE from GET_RESIGN_INFO(?)",
                               {member});
        EXPECT_EQ(rows.size(), 1u);
        const auto& r = rows.at(0);
        return {r[0].toString(), r[1].toDate(), r[2].toDate(), r[3].toDate(), r[4].toDate(), r[5].toString()};
    }
};

TEST_F(ResignWindows, TheIOStandardWindowIsTheTenthToTheSixteenth) {
    // No ReregMethod row: the option's default rule 3.
    const QDate today = QDate::currentDate();
    const QDate month(today.year(), today.month(), 1);
    // Before the 10th the latest window is last month's. On 5 March it is 10 to 16 February and
    // the next is 10 to 16 March; on 20 March it is 10 to 16 March, already closed, and the next
    // is in April.
    const QDate current = today.day() < 10 ? month.addMonths(-1) : month;
    const Info info = Read(7);
    EXPECT_EQ(info.currentOpen, current.addDays(9));
    EXPECT_EQ(info.currentClose, current.addDays(15));
    EXPECT_EQ(info.nextOpen, current.addMonths(1).addDays(9));
    EXPECT_EQ(info.nextClose, current.addMonths(1).addDays(15));
    // Both the 10th and the 16th belong to the window.
    EXPECT_EQ(info.isOpen, today.day() >= 10 && today.day() <= 16 ? "T" : "F");
}

TEST_F(ResignWindows, ScheduledWindowsComeFromTheEnteredPeriods) {
    Rule(1);
    const QDate today = QDate::currentDate();
    // One past, one open and two future periods: the open one must be taken as current and the
    // nearer future one, from day 30, as next.
    Period(today.addDays(-40), today.addDays(-30));
    Period(today.addDays(-2), today.addDays(3));
    Period(today.addDays(30), today.addDays(35));
    Period(today.addDays(60), today.addDays(65));
    Info info = Read(7);
    EXPECT_EQ(info.isOpen, "T");
    EXPECT_EQ(info.currentClose, today.addDays(3));
    EXPECT_EQ(info.nextOpen, today.addDays(30));
    EXPECT_EQ(info.nextClose, today.addDays(35));
    EXPECT_FALSE(services_->NoResignPeriodData(true));
    EXPECT_EQ(services_->GetResignDeadline(0, 7).date(), today.addDays(3)) << "the open window's close";
    // Type 1 asks for the next window's close even while a window is open.
    EXPECT_EQ(services_->GetResignDeadline(1, 7).date(), today.addDays(35));
    EXPECT_TRUE(services_->ResignIsCurrentlyOpen(7, services_->GetResignDeadline(0, 7)));
    EXPECT_FALSE(services_->ResignIsCurrentlyOpen(7, QDateTime())) << "no deadline known";

    // Once the current window has closed, the deadline of type 0 is the next close.
    Exec("delete from RE_SIGN_PERIOD_INFO where OPEN_DATE = ?", {today.addDays(-2)});
    // The replacement closed yesterday, so it is still the current window but no longer open.
    Period(today.addDays(-5), today.addDays(-1));
    // The forced read is needed here, since the service still holds the result with the open
    // window.
    services_->GetResignInfo(7, true);
    EXPECT_EQ(services_->GetResignDeadline(0, 7).date(), today.addDays(35));
    EXPECT_FALSE(services_->ResignIsCurrentlyOpen(7, services_->GetResignDeadline(0, 7)));

    // Without a next period there is nothing to re-sign for.
    EXPECT_FALSE(services_->NoResignPeriodData(false));
    // Removes the periods that open in 30 and 60 days; the two past ones remain. Read goes to the
    // procedure directly and does not refresh what the service holds, so the service still answers
    // from its earlier result.
    Exec("delete from RE_SIGN_PERIOD_INFO where OPEN_DATE > ?", {today});
    info = Read(7);
    EXPECT_FALSE(info.nextClose.isValid());
    EXPECT_EQ(info.message, "The next re-registration period has not been entered.");
    EXPECT_FALSE(services_->NoResignPeriodData(false)) << "without a forced read the last result stands";
    EXPECT_TRUE(services_->NoResignPeriodData(true));
}

// Windows follow one another without a gap, each closing on the registration day. With the 12th,
// for example, a window that closes on 12 June is followed by one from 13 June to 12 July.
TEST_F(ResignWindows, AnniversaryWindowsCloseOnTheRegistrationDayOfEachMonth) {
    Rule(2);
    const QDate today = QDate::currentDate();
    // Registered on today's day of the month: the window closes today and is open.
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_DATE, "
         "ACTIVE_REGISTRATION) values (1, 7, ?, 'T')",
         {QDateTime(today.addMonths(-5), QTime(14, 0))});
    Info info = Read(7);
    EXPECT_EQ(info.isOpen, "T");
    // addMonths shortens to the end of the month: five months before 31 July is the last day of
    // February. The registration day then differs from today's, and the exact close is not
    // compared.
    EXPECT_EQ(info.currentClose, today.addMonths(-5).day() == today.day() ? today : info.currentClose);
    EXPECT_EQ(info.nextOpen, info.currentClose.addDays(1));
    // Months are compared instead of full dates, because the day can move where a month is too
    // short for it.
    EXPECT_EQ(info.nextClose.month(), info.currentClose.addMonths(1).month());
    EXPECT_EQ(info.currentOpen.addMonths(1).addDays(-1).month(), info.currentClose.month());

    // Registered on the 31st: short months close on their last day.
    Exec("update JOB_REFERRAL_REGISTRATION set REGISTRATION_DATE = '2023-01-31'");
    info = Read(7);
    // Each close is worked out from the registered day 31, not from the close before it: after 29
    // February 2024 comes 31 March, not 29 March.
    for (const QDate& close : {info.currentClose, info.nextClose})
        EXPECT_EQ(close.day(), close.daysInMonth());
    // Unlike the window from the 10th to the 16th, an anniversary window is not already over when
    // it is reported as current.
    EXPECT_GE(info.currentClose, today);

    // A member without an active registration has no window.
    info = Read(8);
    EXPECT_FALSE(info.currentClose.isValid());
    EXPECT_EQ(info.isOpen, "F");
    EXPECT_EQ(info.message, "Applicant is not currently registered to any books.");
}

// The text depends on the station's setting alone, so no option row is written here. Rule 2 also
// names the day of the deadline, 5 for 5 March, and the unknown rule 4 gives an empty text.
TEST_F(ResignWindows, TheDescriptionNamesTheRule) {
    const QDateTime deadline = Midnight(QDate(2024, 3, 5));
    struct Case {
        int rule;
        const char* text;
    };
    for (const Case& c : {Case{1, "A manually defined date range: Mar 5, 2024"},
                          Case{2, "Anniversary of registration date (5): Mar 5, 2024"},
                          Case{3, "The 10th thru 16th of each month: Mar 5, 2024"}, Case{4, ""}}) {
        Station().MainFormSettings().ReregMethod = c.rule;
        EXPECT_EQ(services_->GetResignDescription(deadline), c.text) << c.rule;
    }
}

}  // namespace
