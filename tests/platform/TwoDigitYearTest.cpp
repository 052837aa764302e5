// The one window for two-digit years, and the date reading that uses it.
#include "platform/data/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(TwoDigitYear, TheCenturyFromSeventyNineYearsBackToTwentyAhead) {
    // In 2025 the pair 45 and 46 straddles the edge: 2045 is 20 years ahead and stands, 2046 would
    // be 21, so 46 falls back to 1946.
    const struct {
        int yy, current, expected;
    } cases[] = {
        {85, 2025, 1985}, {45, 2025, 2045}, {46, 2025, 1946}, {0, 2025, 2000},
        {99, 2025, 1999}, {24, 2025, 2024}, {20, 2099, 2020}, {19, 2099, 2119},
        {21, 2099, 2021}, {60, 2010, 1960}, {30, 2010, 2030}, {31, 2010, 1931},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.yy, c.current), c.expected) << c.yy << " in " << c.current;
}

TEST(TwoDigitYear, TypedDatesUseTheWindow) {
    // The window moves with the clock, so 85 has no fixed answer: 1985 through 2064, 2085 from
    // 2065.
    const int now = QDate::currentDate().year();
    EXPECT_EQ(TextToDate(QStringLiteral("1/2/85"))->year(), ExpandTwoDigitYear(85, now));
    EXPECT_EQ(TextToDate(QStringLiteral("1/2/05"))->year(), 2005);
    // 1885 lies outside the window, so it would show a year cut to 85.
    EXPECT_EQ(TextToDate(QStringLiteral("1/2/1885"))->year(), 1885) << "four digits stand as they are";
}

}  // namespace
