/*
 * Checks fixed-point money held as whole ticks, 10,000 to the unit: parsing, printing, two ways of
 * rounding, and arithmetic.
 */
#include "platform/data/Money.h"

#include <gtest/gtest.h>

TEST(Money, ParsesAndPrints) {
    struct Case { const char* text; int64_t ticks; const char* shown; };
    // Group commas and outer spaces are accepted. Parsing rounds at the fifth decimal, so 0.00005
    // becomes one tick and -0.00004 becomes zero, printed without a minus sign. ToString rounds to
    // two places, but the ticks keep all four.
    const Case cases[] = {
        {"12", 120000, "12.00"},         {"-12.5", -125000, "-12.50"},
        {"1,234.5678", 12345678, "1234.57"}, {" 3.10 ", 31000, "3.10"},
        {"0.00005", 1, "0.00"},          {"-0.00004", 0, "0.00"},
    };
    for (const Case& c : cases) {
        auto m = TMoney::Parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(m->ToString(), QString::fromLatin1(c.shown)) << c.text;
    }
    for (const char* bad : {"", "abc", "1.2.3", "--1", "1e5"})
        EXPECT_FALSE(TMoney::Parse(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(TMoney::FromTicks(-12345678).ToDisplayString(), "-1,234.57");
    EXPECT_EQ(TMoney::FromUnits(1000000).ToDisplayString(0), "1,000,000");
}

TEST(Money, RoundsToCentsTheSystemsWay) {
    // Half a cent goes away from zero; anything less stays.
    struct Case { int64_t ticks; int64_t rounded; };
    const Case cases[] = {{12350, 12400}, {12349, 12300}, {-12350, -12400}, {-12349, -12300}, {0, 0},
                          {99950, 100000}, {5, 0}, {50, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(TMoney::FromTicks(c.ticks).RoundedToCents().Ticks(), c.rounded) << c.ticks;
}

TEST(Money, HalfEvenAtTwoPlaces) {
    // 12.3456 -> 12.35, 2.125 -> 2.12, 2.375 -> 2.38
    EXPECT_EQ(TMoney::FromTicks(123456).RoundedHalfEven(2).Ticks(), 123500);
    // 2.125 is an exact tie and goes to the even cent, 2.12; RoundedToCents would take it away
    // from zero to 2.13.
    EXPECT_EQ(TMoney::FromTicks(21250).RoundedHalfEven(2).Ticks(), 21200);
    EXPECT_EQ(TMoney::FromTicks(23750).RoundedHalfEven(2).Ticks(), 23800);
    EXPECT_EQ(TMoney::FromTicks(-21250).RoundedHalfEven(2).Ticks(), -21200);
}

TEST(Money, MultipliesAndDividesWithoutDoubles) {
    TMoney rate = *TMoney::Parse(u"0.0725");
    TMoney amount = *TMoney::Parse(u"19.99");
    // In ticks, 725 * 199900 / 10000 = 14492.75, which rounds to 14493.
    EXPECT_EQ((rate * amount).Ticks(), 14493);  // 1.449275 -> 1.4493
    EXPECT_EQ((TMoney::FromUnits(10) / 3).Ticks(), 33333);
    EXPECT_EQ((TMoney::FromUnits(-10) / 3).Ticks(), -33333);
    // A zero divisor raises an exception and gives no amount.
    EXPECT_THROW(TMoney::FromUnits(1) / 0, std::domain_error);
}
