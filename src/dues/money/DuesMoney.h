#pragma once
// The dues engine's rounding rules, each with its name, so that a reader sees which rule an amount
// went through:
//  - CentsAwayFromZero: add 0.5001 of a cent to the magnitude, truncate, keep the sign. Amounts charged
//    and posted (RoundCurrencyToCents), and the calculation components' normal rounding at any place.
//  - CentsHalfEven: nearest cent, an exact half to the even cent. Charge item amounts.
//  - FourDecimalsHalfEven: nearest ten-thousandth, an exact half to the even one. Rates, and products
//    of an amount with a multiplier, percentage or hours, which are rounded once into money.
// A raw product (an amount times a double) is rounded once by the rule asked for, never through an
// intermediate double kept in the program.
#include "platform/data/Money.h"

namespace dues {

enum class TMoneyRule { CentsAwayFromZero, CentsHalfEven, FourDecimalsHalfEven };

// How the components round at a given number of places: the 0.5001 rule, a whole unit up, or down.
enum class TPlaceRounding { Nearest, Up, Down };

TMoney Round(TMoney value, TMoneyRule rule);
// `units` is an exact amount in currency units (for example an amount times a multiplier).
TMoney Round(long double units, TMoneyRule rule);

// Rounds at `places` decimals (0..255; money holds four, so more places keep the value as it is,
// except Up, which still adds one unit of the fourth place).
TMoney RoundAtPlaces(TMoney value, int places, TPlaceRounding how);

// Whole cents, half a cent and more away from zero.
TMoney RoundCurrencyToCents(TMoney value);
// An item amount to whole cents, an exact half cent to the even cent.
TMoney RoundItemToCents(TMoney value);
// A rate given as a double, as money of four decimals.
TMoney RateToMoney(double rate);
// An amount times a factor (multiplier, percentage, hours), rounded once to four decimals.
TMoney MultiplyByFactor(TMoney amount, double factor);
// Products and quotients of two amounts, rounded once to four decimals. Division by zero throws
// std::domain_error.
TMoney MultiplyAmounts(TMoney a, TMoney b);
TMoney DivideAmounts(TMoney a, TMoney b);

}  // namespace dues
