// Period arithmetic: every type across month ends, leap years, year ends and Saturday week ends, and
// the refusals that callers rely on.
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Shorthand that keeps the tables below readable; month and day count from 1, as in QDate.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

// The program runs with two-digit months and days; each test starts from that format.
class PeriodsTest : public ::testing::Test {
protected:
    // The short date format and the snap hook are shared by the whole process, so both are put
    // into a known state here. The old format is kept in saved_ because
    // ShortDateFormatDecidesLeadingZeros changes it.
    void SetUp() override {
        saved_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        PeriodSnapHook = nullptr;
    }
    // Undoes what a test changed. Without this a hook left by SnapHookSwitchesSnappingOffPerType,
    // or its captured state, would reach tests outside this fixture.
    void TearDown() override {
        FormatSettings().ShortDateFormat = saved_;
        PeriodSnapHook = nullptr;
    }
    QString saved_;
};

// Runs f and returns the text of the exception it throws. A call that throws nothing yields "(no
// error)", so a missing refusal shows up as a plain text mismatch. Exceptions not derived from
// std::exception pass through.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// One row of the main table. The dates next, previous and plus13 are counted from end, not from
// date, and text also describes end: a weekly row for 20 March 2024 carries "03/23/2024".
struct PeriodCase {
    TtvnPeriodType type;
    QDate date;     // any day of the period
    QDate end;      // PeriodEndDate
    QDate start;    // PeriodStartDate
    const char* text;  // PeriodToString of the end date
    QDate next;     // IncPeriod +1
    QDate previous; // IncPeriod -1
    // Thirteen steps leave the starting year or half-year and also change the position within it.
    // Thirteen quarters are three years and one quarter, so 31 March 2024 gives 30 June 2027;
    // thirteen biweekly periods are 182 days, so 20 January 2024 gives 20 July 2024.
    QDate plus13;   // IncPeriod +13
};

// The rows sit on the edges where period arithmetic tends to slip: leap and ordinary Februaries,
// steps over a year end, and days that open or close their period. A new row must be consistent in
// itself, because the loop below also walks backwards from plus13 and from the day before start.
const PeriodCase kCases[] = {
    {ptMonthly, D(2024, 1, 15), D(2024, 1, 31), D(2024, 1, 1), "01/2024", D(2024, 2, 29), D(2023, 12, 31), D(2025, 2, 28)},
    {ptMonthly, D(2023, 2, 28), D(2023, 2, 28), D(2023, 2, 1), "02/2023", D(2023, 3, 31), D(2023, 1, 31), D(2024, 3, 31)},
    {ptMonthly, D(2024, 12, 31), D(2024, 12, 31), D(2024, 12, 1), "12/2024", D(2025, 1, 31), D(2024, 11, 30), D(2026, 1, 31)},
    {ptMonthly, D(2024, 3, 1), D(2024, 3, 31), D(2024, 3, 1), "03/2024", D(2024, 4, 30), D(2024, 2, 29), D(2025, 4, 30)},
    {ptQuarterly, D(2024, 2, 10), D(2024, 3, 31), D(2024, 1, 1), "Q1/2024", D(2024, 6, 30), D(2023, 12, 31), D(2027, 6, 30)},
    {ptQuarterly, D(2023, 11, 30), D(2023, 12, 31), D(2023, 10, 1), "Q4/2023", D(2024, 3, 31), D(2023, 9, 30), D(2027, 3, 31)},
    {ptQuarterSeason, D(2024, 8, 1), D(2024, 9, 30), D(2024, 7, 1), "SUMMER/2024", D(2024, 12, 31), D(2024, 6, 30), D(2027, 12, 31)},
    {ptQuarterSeason, D(2024, 1, 1), D(2024, 3, 31), D(2024, 1, 1), "WINTER/2024", D(2024, 6, 30), D(2023, 12, 31), D(2027, 6, 30)},
    {ptQuarterSeason, D(2023, 10, 31), D(2023, 12, 31), D(2023, 10, 1), "FALL/2023", D(2024, 3, 31), D(2023, 9, 30), D(2027, 3, 31)},
    {ptYearly, D(2024, 2, 29), D(2024, 12, 31), D(2024, 1, 1), "2024", D(2025, 12, 31), D(2023, 12, 31), D(2037, 12, 31)},
    {ptFiscalYearly, D(2024, 6, 30), D(2024, 6, 30), D(2023, 7, 1), "7/2023-2024", D(2025, 6, 30), D(2023, 6, 30), D(2037, 6, 30)},
    {ptFiscalYearly, D(2024, 12, 15), D(2024, 12, 31), D(2024, 1, 1), "1/2024-2024", D(2025, 12, 31), D(2023, 12, 31), D(2037, 12, 31)},
    {ptFiscalYearly, D(2023, 2, 28), D(2023, 2, 28), D(2022, 3, 1), "3/2022-2023", D(2024, 2, 29), D(2022, 2, 28), D(2036, 2, 29)},
    {ptWeekly, D(2024, 3, 20), D(2024, 3, 23), D(2024, 3, 17), "03/23/2024", D(2024, 3, 30), D(2024, 3, 16), D(2024, 6, 22)},
    {ptWeekly, D(2024, 12, 29), D(2025, 1, 4), D(2024, 12, 29), "01/04/2025", D(2025, 1, 11), D(2024, 12, 28), D(2025, 4, 5)},
    {ptWeekly, D(2024, 2, 24), D(2024, 2, 24), D(2024, 2, 18), "02/24/2024", D(2024, 3, 2), D(2024, 2, 17), D(2024, 5, 25)},
    {ptBiWeekly, D(2024, 1, 8), D(2024, 1, 20), D(2024, 1, 7), "01/20/2024", D(2024, 2, 3), D(2024, 1, 6), D(2024, 7, 20)},
    {ptBiWeekly, D(2024, 12, 25), D(2025, 1, 4), D(2024, 12, 22), "01/04/2025", D(2025, 1, 18), D(2024, 12, 21), D(2025, 7, 5)},
    {ptBiWeekly, D(2024, 1, 13), D(2024, 1, 20), D(2024, 1, 7), "01/20/2024", D(2024, 2, 3), D(2024, 1, 6), D(2024, 7, 20)},
    {ptSemiMonthly, D(2024, 2, 10), D(2024, 2, 15), D(2024, 2, 1), "02/P1/2024", D(2024, 2, 29), D(2024, 1, 31), D(2024, 8, 31)},
    {ptSemiMonthly, D(2023, 12, 20), D(2023, 12, 31), D(2023, 12, 16), "12/P2/2023", D(2024, 1, 15), D(2023, 12, 15), D(2024, 7, 15)},
    {ptSemiMonthly, D(2024, 3, 15), D(2024, 3, 15), D(2024, 3, 1), "03/P1/2024", D(2024, 3, 31), D(2024, 2, 29), D(2024, 9, 30)},
    {ptBiAnnual, D(2024, 6, 30), D(2024, 6, 30), D(2024, 1, 1), "1st HALF/2024", D(2024, 12, 31), D(2023, 12, 31), D(2030, 12, 31)},
    {ptBiAnnual, D(2023, 7, 1), D(2023, 12, 31), D(2023, 7, 1), "2nd HALF/2023", D(2024, 6, 30), D(2023, 6, 30), D(2030, 6, 30)},
};

TEST_F(PeriodsTest, EveryTypeSnapsStepsCountsAndReadsBack) {
    for (const PeriodCase& c : kCases) {
        // All rows share the same assertions, so the type letter and the date are what identify a
        // failing row.
        SCOPED_TRACE(PeriodTypeToChar(c.type).toStdString() + " " + c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(PeriodEndDate(c.type, c.date), c.end);
        EXPECT_EQ(NormalizePeriodDate(c.type, c.date), c.end);
        EXPECT_EQ(PeriodStartDate(c.type, c.date), c.start);
        EXPECT_EQ(PeriodToString(c.type, c.end).toStdString(), c.text);
        // Reads the expected text back, so formatting and parsing have to agree on one period end.
        EXPECT_EQ(StringToPeriod(QString::fromLatin1(c.text), c.type), c.end);
        // A period end is its own end; the day before the start belongs to the previous period.
        EXPECT_EQ(PeriodEndDate(c.type, c.end), c.end);
        EXPECT_EQ(PeriodEndDate(c.type, c.start.addDays(-1)), c.previous);
        EXPECT_EQ(IncPeriod(c.type, 1, false, c.end), c.next);
        EXPECT_EQ(IncPeriod(c.type, -1, false, c.end), c.previous);
        EXPECT_EQ(IncPeriod(c.type, 13, false, c.end), c.plus13);
        // The way back must land on the month's own end, not on a carried day number: 28 February
        // 2025 less 13 months is 31 January 2024, not 28 January.
        EXPECT_EQ(IncPeriod(c.type, -13, false, c.plus13), c.end);
        // With normalizing on, a day inside the period is first moved to its end and then stepped:
        // 15 January 2024 becomes 31 January, then 29 February.
        EXPECT_EQ(IncPeriod(c.type, 1, true, c.date), c.next);
        // A step of zero with normalizing on is just the snap to the period end.
        EXPECT_EQ(IncPeriod(c.type, 0, true, c.date), c.end);
        EXPECT_EQ(PeriodCount(c.type, c.end, c.plus13), 13);
        // The second date here is a day inside its period, so the count has to compare periods
        // rather than days. Swapping the direction flips the sign.
        EXPECT_EQ(PeriodCount(c.type, c.plus13, c.date), -13);
        // Start and end of one period are zero periods apart for the other types. The fiscal year
        // ending 30 June 2024 starts on 1 July 2023, which itself counts as part of another fiscal
        // year, giving 1.
        if (c.type != ptFiscalYearly) {  // see FiscalYearsAreNamedByTheirEndMonth
            EXPECT_EQ(PeriodCount(c.type, c.start, c.end), 0);
        }
        EXPECT_EQ(PeriodCount(c.type, c.previous, c.date), 1);
    }
}

TEST_F(PeriodsTest, MonthlyAndSemimonthlyStepsAcrossFebruary) {
    EXPECT_EQ(IncPeriod(ptMonthly, 1, false, D(2024, 1, 31)), D(2024, 2, 29));
    EXPECT_EQ(IncPeriod(ptMonthly, -1, false, D(2024, 3, 31)), D(2024, 2, 29));
    // Twelve months from the end of an ordinary February reach the 29th in a leap year: the result
    // is the month's end, not the same day number.
    EXPECT_EQ(IncPeriod(ptMonthly, 12, false, D(2023, 2, 28)), D(2024, 2, 29));
    // The second half of a month ends on its last day, so this step covers 14 days in February
    // 2024, while the step from 15 March covers 16.
    EXPECT_EQ(IncPeriod(ptSemiMonthly, 1, false, D(2024, 2, 15)), D(2024, 2, 29));
    EXPECT_EQ(IncPeriod(ptSemiMonthly, 1, false, D(2024, 2, 29)), D(2024, 3, 15));
    EXPECT_EQ(IncPeriod(ptSemiMonthly, -1, false, D(2024, 3, 31)), D(2024, 3, 15));
    EXPECT_EQ(IncPeriod(ptFiscalYearly, -1, false, D(2024, 2, 29)), D(2023, 2, 28));
    EXPECT_EQ(IncPeriod(ptQuarterly, -1, false, D(2024, 3, 31)), D(2023, 12, 31));
    // 24 monthly steps back and forth land on the same month ends.
    QDate d = D(2024, 1, 31);
    // Each result feeds the next step, so a day lost in February would stay lost: 31 January, 29
    // February, then 29 March. The single jump of -24 below must undo the whole walk.
    for (int i = 0; i < 24; ++i)
        d = IncPeriod(ptMonthly, 1, false, d);
    EXPECT_EQ(d, D(2026, 1, 31));
    EXPECT_EQ(IncPeriod(ptMonthly, -24, false, d), D(2024, 1, 31));
}

// Any month ends some fiscal year, so a day belongs to the fiscal year that ends with its own month:
// the first day of the year ending 30 June 2024 lies in the year ending 31 July 2023.
TEST_F(PeriodsTest, FiscalYearsAreNamedByTheirEndMonth) {
    EXPECT_EQ(PeriodEndDate(ptFiscalYearly, D(2023, 7, 1)), D(2023, 7, 31));
    // The text names the month after the end month, one year earlier, then the end year. A year
    // ending in July 2023 began in August 2022, hence "8/2022-2023". The given day need not be a
    // period end.
    EXPECT_EQ(PeriodToString(ptFiscalYearly, D(2023, 7, 1)), "8/2022-2023");
    EXPECT_EQ(PeriodStartDate(ptFiscalYearly, D(2024, 6, 30)), D(2023, 7, 1));
    // 1 July 2023 lies in the year ending 31 July 2023 and the other date in the year ending 30
    // June 2024, so the first and last day of what reads as one fiscal year are one period apart.
    EXPECT_EQ(PeriodCount(ptFiscalYearly, D(2023, 7, 1), D(2024, 6, 30)), 1);
    EXPECT_EQ(PeriodCount(ptFiscalYearly, D(2023, 6, 30), D(2024, 6, 30)), 1);
    // 2 June 2024 counts as part of the year ending 30 June 2024, so the four years are complete
    // although the day itself falls short of them.
    EXPECT_EQ(PeriodCount(ptFiscalYearly, D(2020, 6, 30), D(2024, 6, 2)), 4);
}

// A week runs from Sunday to Saturday. Biweekly ends are those Saturdays that lie a multiple of 14
// days from each other, so the grid has to carry on across year ends instead of restarting in
// January.
TEST_F(PeriodsTest, WeeksEndOnSaturdayAndBiweeklyOnTheFourteenDayGrid) {
    EXPECT_EQ(PeriodEndDate(ptWeekly, D(2024, 3, 20)), D(2024, 3, 23));
    EXPECT_EQ(PeriodEndDate(ptWeekly, D(2024, 3, 23)), D(2024, 3, 23));
    EXPECT_EQ(PeriodEndDate(ptWeekly, D(2024, 3, 17)), D(2024, 3, 23));  // a Sunday opens the week
    EXPECT_EQ(PeriodEndDate(ptBiWeekly, D(2024, 1, 8)), D(2024, 1, 20));
    // This Saturday is on the grid and is its own end; the next ends are 20 January and 3
    // February.
    EXPECT_EQ(PeriodEndDate(ptBiWeekly, D(2024, 1, 6)), D(2024, 1, 6));
    EXPECT_EQ(PeriodEndDate(ptBiWeekly, D(2024, 1, 13)), D(2024, 1, 20));  // a Saturday off the grid
    // 4 January 2025 is 364 days, or 26 times 14, after 6 January 2024, so it is on the same grid.
    EXPECT_EQ(PeriodEndDate(ptBiWeekly, D(2025, 1, 4)), D(2025, 1, 4));
    // Weekly text is the given day itself, not its Saturday.
    EXPECT_EQ(PeriodToString(ptWeekly, D(2024, 3, 20)), "03/20/2024");
    // Reading does snap, unlike writing: 15 March 2024 is a Friday and comes back as the Saturday
    // after it. Text made from a day in midweek therefore does not read back as that day.
    EXPECT_EQ(StringToPeriod("3/15/2024", ptWeekly), D(2024, 3, 16));
}

// With normalizing off, the caller promises a period end, and a day that breaks the promise is
// refused with its date and type letter instead of being moved silently.
TEST_F(PeriodsTest, NormalizeFalseRefusesADayThatIsNotAPeriodEnd) {
    EXPECT_EQ(MessageOf([] { IncPeriod(ptMonthly, 1, false, D(2024, 3, 15)); }),
              "Period: 03/15/2024 is not of type M");
    EXPECT_EQ(IncPeriod(ptMonthly, 1, true, D(2024, 3, 15)), D(2024, 4, 30));
    // Even a step of zero is refused, so the check does not depend on whether the date would move.
    EXPECT_EQ(MessageOf([] { IncPeriod(ptWeekly, 0, false, D(2024, 3, 20)); }),
              "Period: 03/20/2024 is not of type W");
    // A null date is passed through as null rather than refused, although normalizing is off.
    EXPECT_TRUE(IncPeriod(ptMonthly, 5, false, QDate()).isNull());
}

// The count is the number of period ends between the two dates' periods, positive when the second
// date is later. Days inside the periods do not matter.
TEST_F(PeriodsTest, PeriodCountSignsAndZeroDates) {
    EXPECT_EQ(PeriodCount(ptMonthly, D(2024, 1, 31), D(2024, 5, 31)), 4);
    EXPECT_EQ(PeriodCount(ptMonthly, D(2024, 5, 31), D(2024, 1, 31)), -4);
    EXPECT_EQ(PeriodCount(ptMonthly, D(2024, 3, 3), D(2024, 3, 20)), 0);
    // Only 30 days apart, yet one period, because the dates lie in neighbouring months; 3 and 20
    // March above give 0.
    EXPECT_EQ(PeriodCount(ptMonthly, D(2024, 1, 2), D(2024, 2, 1)), 1);
    EXPECT_EQ(PeriodCount(ptYearly, D(2020, 6, 1), D(2024, 1, 1)), 4);
    // Two null dates count as equal, but a single null date has no distance to the other and is
    // refused.
    EXPECT_EQ(PeriodCount(ptMonthly, QDate(), QDate()), 0);
    EXPECT_EQ(MessageOf([] { PeriodCount(ptMonthly, QDate(), D(2024, 1, 31)); }),
              "One of the dates in a call to periodcount was 0");
    // The type without periods answers 0 even for dates that are months apart.
    EXPECT_EQ(PeriodCount(ptNone, D(2024, 1, 31), D(2024, 5, 31)), 0);
}

// Callers may show this message to say what to type, so the whole text is compared: the input
// exactly as given, then the sample form of its type.
TEST_F(PeriodsTest, MalformedTextNamesTheExpectedForm) {
    struct Bad {
        TtvnPeriodType type;
        const char* text;
        const char* sample;
    };
    // Covers numbers out of range, short years, missing or wrong separators, trailing characters,
    // unknown words and a date that is not in the calendar. "AUTUMN" is refused because the
    // season's name is "FALL".
    const Bad bad[] = {
        {ptMonthly, "13/2024", "MM/YYYY or M/YYYY"}, {ptMonthly, "3/24", "MM/YYYY or M/YYYY"},
        {ptMonthly, "0/2024", "MM/YYYY or M/YYYY"},  {ptMonthly, "032024", "MM/YYYY or M/YYYY"},
        {ptMonthly, "03/2024x", "MM/YYYY or M/YYYY"}, {ptQuarterly, "Q5/2024", "Q1/YYYY"},
        {ptQuarterly, "Q1-2024", "Q1/YYYY"},          {ptQuarterly, "X1/2024", "Q1/YYYY"},
        {ptQuarterSeason, "AUTUMN/2024", "WINTER/YYYY"}, {ptYearly, "24", "YYYY"},
        {ptYearly, "year", "YYYY"},                   {ptFiscalYearly, "13/2023-2024", "MM/YYYY-YYYY"},
        {ptFiscalYearly, "7/23-24", "MM/YYYY-YYYY"},  {ptWeekly, "02/30/2024", "MM/DD/YYYY"},
        {ptSemiMonthly, "02/P3/2024", "MM/P1/YYYY"},  {ptSemiMonthly, "02/2024", "MM/P1/YYYY"},
        {ptBiAnnual, "3rd HALF/2024", "FIRST_HALF/YYYY"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(MessageOf([&] { StringToPeriod(QString::fromLatin1(b.text), b.type); }),
                  std::string("Invalid format: ") + b.text + ". Should be of the form: " + b.sample);
    }
}

TEST_F(PeriodsTest, LenientTextAndTheSampleText) {
    // Letter case is ignored for quarters, seasons and halves, and a month may be written with one
    // digit.
    EXPECT_EQ(StringToPeriod("q3/2024", ptQuarterly), D(2024, 9, 30));
    EXPECT_EQ(StringToPeriod("summer/2024", ptQuarterSeason), D(2024, 9, 30));
    EXPECT_EQ(StringToPeriod("3/2024", ptMonthly), D(2024, 3, 31));
    EXPECT_EQ(StringToPeriod("2/p2/2023", ptSemiMonthly), D(2023, 2, 28));
    EXPECT_EQ(StringToPeriod("2ND half/2024", ptBiAnnual), D(2024, 12, 31));
    // Only the part before the dash decides: a fiscal year starting in July 2023 ends on 30 June
    // 2024. The first year still needs four digits, which is why "7/23-24" is refused above.
    EXPECT_EQ(StringToPeriod("7/2023-whatever", ptFiscalYearly), D(2024, 6, 30));
    // The sample text itself, in either case, means that nothing was entered and gives a null date
    // instead of an error. Empty text does the same.
    EXPECT_TRUE(StringToPeriod("WINTER/YYYY", ptQuarterSeason).isNull());
    EXPECT_TRUE(StringToPeriod("q1/yyyy", ptQuarterly).isNull());
    EXPECT_TRUE(StringToPeriod("", ptMonthly).isNull());
    EXPECT_TRUE(StringToPeriod("anything", ptNone).isNull());
    // The reverse of reading empty text: a null date is written as an empty string.
    EXPECT_EQ(PeriodToString(ptMonthly, QDate()), "");
}

// The month and day parts follow the program's short date format. Fiscal text does not: it has no
// leading zero here nor in the main table, where the format has two-digit months.
TEST_F(PeriodsTest, ShortDateFormatDecidesLeadingZeros) {
    FormatSettings().ShortDateFormat = QStringLiteral("M/d/yyyy");
    EXPECT_EQ(PeriodToString(ptMonthly, D(2024, 3, 31)), "3/2024");
    EXPECT_EQ(PeriodToString(ptWeekly, D(2024, 3, 9)), "3/9/2024");
    EXPECT_EQ(PeriodToString(ptSemiMonthly, D(2024, 3, 31)), "3/P2/2024");
    EXPECT_EQ(PeriodToString(ptFiscalYearly, D(2024, 8, 31)), "9/2023-2024");
    // The format affects text only; the period end is the same as with two-digit months.
    EXPECT_EQ(PeriodEndDate(ptWeekly, D(2024, 3, 6)), D(2024, 3, 9));
}

TEST_F(PeriodsTest, TypeLettersAndNames) {
    // One letter for each type in enumerator order, ending just before ptNone. A type added to the
    // enumeration before ptNone needs its letter at the same position here, or the loop reads the
    // wrong letter or runs past the string.
    const char* letters = "MQ4YFWBSCH";
    for (int i = 0; i < ptNone; ++i) {
        const auto type = static_cast<TtvnPeriodType>(i);
        EXPECT_EQ(PeriodTypeToChar(type), QString(QLatin1Char(letters[i])));
        // Letters are accepted in lower case too, and each must lead back to the type it came
        // from.
        EXPECT_EQ(PeriodTypeFromString(PeriodTypeToChar(type).toLower()), type);
    }
    EXPECT_EQ(PeriodTypeToChar(ptNone), "");
    EXPECT_EQ(PeriodTypeName("f"), "FiscalYearly");
    EXPECT_EQ(PeriodTypeName("B"), "Biweekly");
    EXPECT_EQ(MessageOf([] { PeriodTypeFromString("MM"); }), "tvnPeriodType String cannot be:'MM'");
    // Empty text is refused here, although StringToPeriod takes empty text as a null date.
    EXPECT_EQ(MessageOf([] { PeriodTypeFromString(""); }), "tvnPeriodType String cannot be:''");
    EXPECT_EQ(MessageOf([] { PeriodTypeName("x"); }), "Invalid Periodtype: x");
    EXPECT_EQ(PeriodFormatHint(ptBiAnnual), "FIRST_HALF/YYYY");
    EXPECT_EQ(PeriodFormatHint(ptCount), "");
}

// ptNone mostly answers with nothing, while ptCount, which has a letter but no calendar meaning,
// is refused with an error of its own wherever a date would be needed.
TEST_F(PeriodsTest, NoneAndCountTypes) {
    EXPECT_TRUE(PeriodEndDate(ptNone, D(2024, 3, 15)).isNull());
    EXPECT_TRUE(IncPeriod(ptNone, 1, true, D(2024, 3, 15)).isNull());
    // The type letter of ptNone is empty, so the message ends in a space. With normalizing on, the
    // same call returns a null date instead.
    EXPECT_EQ(MessageOf([] { IncPeriod(ptNone, 1, false, D(2024, 3, 15)); }), "Period: 03/15/2024 is not of type ");
    EXPECT_TRUE(PeriodStartDate(ptNone, D(2024, 3, 15)).isNull());
    EXPECT_EQ(MessageOf([] { PeriodToString(ptCount, D(2024, 3, 15)); }), "Count-type cannot be converted to date");
    EXPECT_EQ(MessageOf([] { StringToPeriod("5", ptCount); }), "Count-type cannot be converted from period to date");
    // The count type is refused before the date is looked at; with ptMonthly a null date would
    // simply come back as null.
    EXPECT_EQ(MessageOf([] { IncPeriod(ptCount, 1, true, QDate()); }), "Count-type cannot be used as a date");
    // For text the order is the other way round: empty text gives a null date before the type is
    // considered, whereas "5" is refused.
    EXPECT_TRUE(StringToPeriod("", ptCount).isNull());
}

TEST_F(PeriodsTest, LastDayOfMonth) {
    EXPECT_EQ(LastDayOfMonth(D(2024, 2, 3)), D(2024, 2, 29));
    // 2100 is divisible by 4 but is no leap year, since a century must also be divisible by 400.
    EXPECT_EQ(LastDayOfMonth(D(2100, 2, 3)), D(2100, 2, 28));
    EXPECT_EQ(LastDayOfMonth(D(2023, 12, 1)), D(2023, 12, 31));
    // A year below four digits is taken as a typing slip and refused, not read as 1999.
    EXPECT_EQ(MessageOf([] { LastDayOfMonth(D(99, 5, 1)); }), "Please enter only 4 digit years");
}

TEST_F(PeriodsTest, ChargesWithinAGroupPeriodAndBoundaries) {
    // Three months from 31 March 2024 reach 30 June, the end of the next quarter, which still
    // counts as within. The fourth reaches 31 July and is outside.
    EXPECT_TRUE(ChargeThruWithinPeriod(ptMonthly, 3, ptQuarterly, D(2024, 3, 31)));
    EXPECT_FALSE(ChargeThruWithinPeriod(ptMonthly, 4, ptQuarterly, D(2024, 3, 31)));
    EXPECT_TRUE(ChargeThruWithinPeriod(ptMonthly, 0, ptQuarterly, D(2024, 3, 31)));
    EXPECT_TRUE(ChargeThruWithinPeriod(ptMonthly, -2, ptQuarterly, D(2024, 3, 31)));
    // The same limit applies backwards: three months back is 31 December 2023, the end of the
    // previous quarter and still inside; four months back is 30 November and outside.
    EXPECT_TRUE(ChargeThruWithinPeriod(ptMonthly, -3, ptQuarterly, D(2024, 3, 31)));
    EXPECT_FALSE(ChargeThruWithinPeriod(ptMonthly, -4, ptQuarterly, D(2024, 3, 31)));
    EXPECT_EQ(MessageOf([] { ChargeThruWithinPeriod(ptMonthly, 1, ptYearly, QDate()); }),
              "Previos or charge thru date is required");
    EXPECT_EQ(MessageOf([] { ChargeThruWithinPeriod(ptNone, 1, ptYearly, D(2024, 3, 31)); }), "Invalid period type");
    // The flag picks the direction: true counts back to the previous year end, 31 December 2023,
    // and gives a negative number; false counts on to 31 December 2024.
    EXPECT_EQ(PeriodsToPeriodBoundary(ptMonthly, ptYearly, true, D(2024, 3, 31)), -3);
    EXPECT_EQ(PeriodsToPeriodBoundary(ptMonthly, ptYearly, false, D(2024, 3, 31)), 9);
    // A date already on the boundary is not its own answer: the count runs to the following year
    // end, 12 months on, not 0.
    EXPECT_EQ(PeriodsToPeriodBoundary(ptMonthly, ptYearly, false, D(2024, 12, 31)), 12);
    EXPECT_EQ(PeriodsToPeriodBoundary(ptMonthly, ptQuarterly, true, D(2024, 1, 31)), -1);
    EXPECT_EQ(MessageOf([] { PeriodsToPeriodBoundary(ptMonthly, ptNone, true, D(2024, 3, 31)); }),
              "Invalid period type");
}

// The day text picks a day in the period after the one holding the given date: its first day, its
// last day, or a numbered day counted from its start. For 15 March 2024 that period is April.
TEST_F(PeriodsTest, NextScheduledDate) {
    EXPECT_EQ(NextScheduledDate(ptMonthly, "First", D(2024, 3, 15)), D(2024, 4, 1));
    EXPECT_EQ(NextScheduledDate(ptMonthly, "Last", D(2024, 3, 15)), D(2024, 4, 30));
    EXPECT_EQ(NextScheduledDate(ptMonthly, "10", D(2024, 3, 15)), D(2024, 4, 10));
    // 20 March 2024 lies in the week ending on the 23rd, so the next week opens on Sunday the
    // 24th.
    EXPECT_EQ(NextScheduledDate(ptWeekly, "First", D(2024, 3, 20)), D(2024, 3, 24));
    // The words are matched with their exact case, unlike the period texts read by StringToPeriod.
    EXPECT_EQ(MessageOf([] { NextScheduledDate(ptMonthly, "first", D(2024, 3, 15)); }),
              "Illegal Day field value. Cannot calculate next date.");
}

// These helpers take a period as text and return a period end. A week belongs to the month of its
// Saturday, so the first week of March 2024 ends on 2 March although it opens on 25 February.
TEST_F(PeriodsTest, BoundaryHelpersOfThePeriodKeys) {
    EXPECT_EQ(FirstPeriodOfMonth("03/23/2024", ptWeekly), D(2024, 3, 2));
    EXPECT_EQ(FirstPeriodOfPreviousMonth("03/02/2024", ptWeekly), D(2024, 2, 3));
    EXPECT_EQ(LastPeriodOfMonth("03/23/2024", ptWeekly), D(2024, 3, 30));
    EXPECT_EQ(LastPeriodOfNextMonth("03/30/2024", ptWeekly), D(2024, 4, 27));
    EXPECT_EQ(FirstPeriodOfYear("05/2024", ptMonthly), D(2024, 1, 31));
    EXPECT_EQ(FirstPeriodOfPreviousYear("01/2024", ptMonthly), D(2023, 1, 31));
    EXPECT_EQ(LastPeriodOfYear("05/2024", ptMonthly), D(2024, 12, 31));
    EXPECT_EQ(LastPeriodOfNextYear("12/2024", ptMonthly), D(2025, 12, 31));
    EXPECT_EQ(FirstPeriodOfNextMonth("12/2024", ptMonthly), D(2025, 1, 31));
    EXPECT_EQ(FirstPeriodOfPreviousMonth("01/2024", ptMonthly), D(2023, 12, 31));
    // The key names the second half of December, but the first period of that month is the half
    // ending on the 15th.
    EXPECT_EQ(FirstPeriodOfMonth("12/P2/2024", ptSemiMonthly), D(2024, 12, 15));
}

TEST_F(PeriodsTest, SnapHookSwitchesSnappingOffPerType) {
    // The hook receives the type and writes its decision to snap. Here it turns snapping off for
    // monthly, weekly and semimonthly periods and leaves it on for the others.
    PeriodSnapHook = [](TtvnPeriodType type, bool& snap) { snap = type != ptMonthly && type != ptWeekly &&
                                                                  type != ptSemiMonthly; };
    // With snapping off, a mid-month day is neither refused nor moved to the month end, even
    // though normalizing is off: the step keeps the day number.
    EXPECT_EQ(IncPeriod(ptMonthly, 1, false, D(2024, 1, 15)), D(2024, 2, 15));
    EXPECT_EQ(IncPeriod(ptMonthly, 1, false, D(2024, 1, 31)), D(2024, 2, 29));
    // The two steps are taken one after the other: 31 March, 29 February, 29 January. The day lost
    // in February is not regained, as it would be if both months were subtracted at once.
    EXPECT_EQ(IncPeriod(ptMonthly, -2, false, D(2024, 3, 31)), D(2024, 1, 29));  // cut back on the way
    EXPECT_EQ(IncPeriod(ptWeekly, 1, false, D(2024, 3, 20)), D(2024, 3, 27));
    // A semimonthly step has no day number to keep, so from 3 March it goes to the next half-month
    // end, the 15th.
    EXPECT_EQ(IncPeriod(ptSemiMonthly, 1, false, D(2024, 3, 3)), D(2024, 3, 15));
    EXPECT_EQ(PeriodCount(ptMonthly, D(2024, 1, 15), D(2024, 4, 15)), 3);
    // Types the hook leaves alone still snap.
    EXPECT_EQ(IncPeriod(ptQuarterly, 1, true, D(2024, 1, 15)), D(2024, 6, 30));
}

// A scheduled item's next date after a run.
TEST_F(PeriodsTest, ResetNextProcessDateMovesScheduledItems) {
    TClientDataSet items;
    items.FieldDefs().Add(QStringLiteral("Method"), TFieldType::ftString, 1);
    items.FieldDefs().Add(QStringLiteral("Frequency"), TFieldType::ftString, 1);
    items.FieldDefs().Add(QStringLiteral("Reminder_Day"), TFieldType::ftString, 5);
    items.FieldDefs().Add(QStringLiteral("Next_Print_Date"), TFieldType::ftDate);
    items.CreateDataSet();
    // The field objects are fetched once and follow the current record, so after each AppendRecord
    // below they read and write the new row.
    TField* method = items.FieldByName(QStringLiteral("Method"));
    TField* frequency = items.FieldByName(QStringLiteral("Frequency"));
    TField* day = items.FieldByName(QStringLiteral("Reminder_Day"));
    TField* next = items.FieldByName(QStringLiteral("Next_Print_Date"));

    items.AppendRecord({QStringLiteral("R"), QStringLiteral("M"), QStringLiteral("10"), D(2024, 3, 15)});
    ResetNextProcessDate(method, frequency, day, next, D(2024, 3, 20));
    // The new date has been posted: the reset leaves no edit open on the row.
    EXPECT_EQ(items.State(), dsBrowse);
    EXPECT_EQ(next->AsDate(), D(2024, 4, 10));

    // Empty frequency and day mean monthly on the first; an empty date means today.
    items.AppendRecord({QStringLiteral("A"), QVariant(), QVariant(), QVariant()});
    ResetNextProcessDate(method, frequency, day, next);
    // The defaults are written back to the record, not just used for the calculation.
    EXPECT_EQ(frequency->AsString(), "M");
    EXPECT_EQ(day->AsString(), "First");
    EXPECT_EQ(next->AsDate(), NextScheduledDate(ptMonthly, "First", QDate::currentDate()));

    items.AppendRecord({QStringLiteral("X"), QStringLiteral("Q"), QStringLiteral("Last"), D(2024, 3, 15)});
    ResetNextProcessDate(method, frequency, day, next, D(2024, 3, 20));
    EXPECT_EQ(next->AsDate(), D(2024, 3, 15));  // neither R nor A: left alone

    // A null field pointer is refused, here for the missing day field.
    EXPECT_EQ(MessageOf([&] { ResetNextProcessDate(method, frequency, nullptr, next); }),
              "Field parameters are incomplete. Date cannot be reset.");
}

// The next date of a definition after its run, stepped until it lies after today.
TEST_F(PeriodsTest, ResetNextProcessDateStepsPastToday) {
    // next is the date stored in the row, today is passed in so that the result does not depend on
    // the clock, and expected is the stored date after the reset.
    struct TCase {
        const char* name;
        const char* frequency;
        const char* day;
        QDate next, today, expected;
    };
    // The overdue row steps from 15 January to 1 February, 1 March and 1 April, the first that
    // lies after 20 March. Day 31 is counted from 1 April, 30 days on, which gives 1 May. A result
    // equal to today would not be enough.
    const TCase cases[] = {
        {"monthly First", "M", "First", D(2024, 3, 15), D(2024, 3, 20), D(2024, 4, 1)},
        {"monthly Last", "M", "Last", D(2024, 3, 15), D(2024, 3, 20), D(2024, 4, 30)},
        {"monthly 15", "M", "15", D(2024, 3, 15), D(2024, 3, 20), D(2024, 4, 15)},
        {"weekly First is a Sunday", "W", "First", D(2024, 3, 20), D(2024, 3, 20), D(2024, 3, 24)},
        {"day 31 of a 30-day month runs over", "M", "31", D(2024, 3, 15), D(2024, 3, 20), D(2024, 5, 1)},
        {"two periods overdue lands past today", "M", "First", D(2024, 1, 15), D(2024, 3, 20), D(2024, 4, 1)},
        {"due today moves on", "M", "Last", D(2024, 3, 31), D(2024, 3, 31), D(2024, 4, 30)},
    };
    for (const TCase& c : cases) {
        // A new data set for each case, so no row or state carries over. The field names differ
        // from those in the test above, which does not matter: the function is handed the fields
        // themselves.
        TClientDataSet row;
        for (const char* name : {"METHOD", "FREQUENCY", "REMINDER_DAY"})
            row.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 10);
        row.FieldDefs().Add(QStringLiteral("NEXT_CHARGE_DATE"), TFieldType::ftDate);
        row.CreateDataSet();
        row.AppendRecord({QStringLiteral("A"), QString::fromLatin1(c.frequency), QString::fromLatin1(c.day), c.next});
        ResetNextProcessDate(row.FieldByName(QStringLiteral("METHOD")), row.FieldByName(QStringLiteral("FREQUENCY")),
                             row.FieldByName(QStringLiteral("REMINDER_DAY")),
                             row.FieldByName(QStringLiteral("NEXT_CHARGE_DATE")), c.today);
        EXPECT_EQ(row.FieldByName(QStringLiteral("NEXT_CHARGE_DATE"))->AsDate(), c.expected) << c.name;
    }

    TClientDataSet row;
    for (const char* name : {"METHOD", "FREQUENCY", "REMINDER_DAY"})
        row.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 10);
    row.FieldDefs().Add(QStringLiteral("NEXT_CHARGE_DATE"), TFieldType::ftDate);
    row.CreateDataSet();
    TField* method = row.FieldByName(QStringLiteral("METHOD"));
    TField* frequency = row.FieldByName(QStringLiteral("FREQUENCY"));
    TField* day = row.FieldByName(QStringLiteral("REMINDER_DAY"));
    TField* next = row.FieldByName(QStringLiteral("NEXT_CHARGE_DATE"));
    // One text is no number at all; the other is a number that cannot be a day. Both must give the
    // same refusal.
    for (const char* text : {"Monday", "-40"}) {
        row.AppendRecord({QStringLiteral("R"), QStringLiteral("M"), QString::fromLatin1(text), D(2024, 3, 15)});
        EXPECT_EQ(MessageOf([&] { ResetNextProcessDate(method, frequency, day, next, D(2024, 3, 20)); }),
                  "Illegal Day field value. Cannot calculate next date.")
            << text;
        // The refusal may leave the row in edit state. Cancelling it drops the half-made change
        // before the next record is appended.
        if (row.IsEditing())
            row.Cancel();
    }
    // A missing field refuses before anything changes.
    EXPECT_EQ(MessageOf([&] { ResetNextProcessDate(method, nullptr, day, next, D(2024, 3, 20)); }),
              "Field parameters are incomplete. Date cannot be reset.");
}

}  // namespace
