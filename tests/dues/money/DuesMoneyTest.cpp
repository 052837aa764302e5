#include "dues/money/DuesMoney.h"

#include <gtest/gtest.h>

using namespace dues;

namespace {

TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

}  // namespace

// Each rule on amounts of four decimals: an exact half of the last place, just below, just above,
// and the same negated.
TEST(DuesMoney, RoundsFourDecimalAmountsByEachRule) {
    struct Case { TMoneyRule rule; const char* in; const char* out; };
    const Case cases[] = {
        {TMoneyRule::CentsAwayFromZero, "2.0050", "2.01"},  {TMoneyRule::CentsAwayFromZero, "2.0049", "2.00"},
        {TMoneyRule::CentsAwayFromZero, "2.0051", "2.01"},  {TMoneyRule::CentsAwayFromZero, "-2.0050", "-2.01"},
        {TMoneyRule::CentsAwayFromZero, "-2.0049", "-2.00"}, {TMoneyRule::CentsAwayFromZero, "0.0050", "0.01"},
        {TMoneyRule::CentsAwayFromZero, "-0.0050", "-0.01"}, {TMoneyRule::CentsAwayFromZero, "0.0049", "0.00"},
        {TMoneyRule::CentsHalfEven, "2.1250", "2.12"},      {TMoneyRule::CentsHalfEven, "2.1350", "2.14"},
        {TMoneyRule::CentsHalfEven, "2.1249", "2.12"},      {TMoneyRule::CentsHalfEven, "2.1251", "2.13"},
        {TMoneyRule::CentsHalfEven, "-2.1250", "-2.12"},    {TMoneyRule::CentsHalfEven, "-2.1350", "-2.14"},
        {TMoneyRule::FourDecimalsHalfEven, "-2.1234", "-2.1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Round(M(c.in), c.rule), M(c.out)) << c.in << " rule " << int(c.rule);
    EXPECT_EQ(RoundCurrencyToCents(M("2.0050")), M("2.01"));
    EXPECT_EQ(RoundItemToCents(M("2.1250")), M("2.12"));
}

// On an exact product of more places the rules part ways: 0.5001 of a cent lifts .49995 of a cent,
// half-even does not.
TEST(DuesMoney, RoundsExactProductsOnceByEachRule) {
    struct Case { TMoneyRule rule; long double in; const char* out; };
    const Case cases[] = {
        {TMoneyRule::CentsAwayFromZero, 1.0049995L, "1.01"},   {TMoneyRule::CentsAwayFromZero, 1.0050005L, "1.01"},
        {TMoneyRule::CentsAwayFromZero, 1.0048990L, "1.00"},   {TMoneyRule::CentsAwayFromZero, -1.0049995L, "-1.01"},
        {TMoneyRule::CentsHalfEven, 1.0049995L, "1.00"},       {TMoneyRule::CentsHalfEven, 1.0050005L, "1.01"},
        {TMoneyRule::CentsHalfEven, -1.0050005L, "-1.01"},     {TMoneyRule::CentsHalfEven, 2.125L, "2.12"},
        {TMoneyRule::FourDecimalsHalfEven, 1.000049995L, "1.0000"}, {TMoneyRule::FourDecimalsHalfEven, 1.000050005L, "1.0001"},
        {TMoneyRule::FourDecimalsHalfEven, -1.000050005L, "-1.0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Round(c.in, c.rule), M(c.out)) << double(c.in) << " rule " << int(c.rule);
}

TEST(DuesMoney, RoundsAtAnyPlacesAsTheComponentsDo) {
    struct Case { const char* in; int places; TPlaceRounding how; const char* out; };
    const Case cases[] = {
        {"2.3449", 2, TPlaceRounding::Nearest, "2.34"}, {"2.345", 2, TPlaceRounding::Nearest, "2.35"},
        {"-2.345", 2, TPlaceRounding::Nearest, "-2.35"}, {"2.349", 2, TPlaceRounding::Down, "2.34"},
        {"2.1", 0, TPlaceRounding::Up, "3"},            {"2.0", 0, TPlaceRounding::Up, "3"},
        {"2.00", 2, TPlaceRounding::Up, "2.01"},        {"-2.1", 0, TPlaceRounding::Up, "-3"},
        // 0.5001 of a whole unit: 2.4999 goes up, 2.4998 does not.
        {"2.4999", 0, TPlaceRounding::Nearest, "3"},    {"2.4998", 0, TPlaceRounding::Nearest, "2"},
        // Money has four places: more keep the amount (Up still adds one unit of the fourth).
        {"2.3456", 6, TPlaceRounding::Nearest, "2.3456"}, {"2.3456", 6, TPlaceRounding::Up, "2.3457"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundAtPlaces(M(c.in), c.places, c.how), M(c.out)) << c.in << " @" << c.places;
}

TEST(DuesMoney, FactorsAndRatesAreRoundedOnceIntoMoney) {
    EXPECT_EQ(MultiplyByFactor(M("1234.56"), 0.025), M("30.864"));
    EXPECT_EQ(MultiplyByFactor(M("100.00"), 0.03), M("3.00"));
    EXPECT_EQ(MultiplyByFactor(M("-10.00"), 1.0 / 3.0), M("-3.3333"));
    EXPECT_EQ(RateToMoney(17.12345), M("17.1234"));  // the double is just below the half
    EXPECT_EQ(RateToMoney(-0.000049), M("0"));
    // Exact halves of the fourth place go to the even one.
    EXPECT_EQ(MultiplyAmounts(M("0.0001"), M("0.5")), M("0"));
    EXPECT_EQ(MultiplyAmounts(M("0.0003"), M("0.5")), M("0.0002"));
    EXPECT_EQ(DivideAmounts(M("10"), M("3")), M("3.3333"));
    EXPECT_EQ(DivideAmounts(M("-0.0001"), M("2")), M("0"));
    EXPECT_THROW(DivideAmounts(M("1"), M("0")), std::domain_error);
}
