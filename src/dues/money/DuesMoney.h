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
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

#include <vector>

namespace dues {

enum class TMoneyRule { CentsAwayFromZero, CentsHalfEven, FourDecimalsHalfEven };

// How the components round at a given number of places: the 0.5001 rule, a whole unit up, or down.
enum class TPlaceRounding { Nearest, Up, Down };

OSTRIVO_DUES_EXPORT TMoney Round(TMoney value, TMoneyRule rule);
// `units` is an exact amount in currency units (for example an amount times a multiplier).
OSTRIVO_DUES_EXPORT TMoney Round(long double units, TMoneyRule rule);

// Rounds at `places` decimals (0..255; money holds four, so more places keep the value as it is,
// except Up, which still adds one unit of the fourth place).
OSTRIVO_DUES_EXPORT TMoney RoundAtPlaces(TMoney value, int places, TPlaceRounding how);

// Whole cents, half a cent and more away from zero.
OSTRIVO_DUES_EXPORT TMoney RoundCurrencyToCents(TMoney value);
// An item amount to whole cents, an exact half cent to the even cent.
OSTRIVO_DUES_EXPORT TMoney RoundItemToCents(TMoney value);
// A rate given as a double, as money of four decimals.
OSTRIVO_DUES_EXPORT TMoney RateToMoney(double rate);
// An amount times a factor (multiplier, percentage, hours), rounded once to four decimals.
OSTRIVO_DUES_EXPORT TMoney MultiplyByFactor(TMoney amount, double factor);
// Products and quotients of two amounts, rounded once to four decimals. Division by zero throws
// std::domain_error.
OSTRIVO_DUES_EXPORT TMoney MultiplyAmounts(TMoney a, TMoney b);
OSTRIVO_DUES_EXPORT TMoney DivideAmounts(TMoney a, TMoney b);
// An amount shared by `parts` charges: each the amount divided by the parts, cut (not rounded) to
// whole cents, and the last one the rest, so that the parts add up to the amount. No parts when a
// part would come to less than a cent (or `parts` is not positive).
OSTRIVO_DUES_EXPORT std::vector<TMoney> SplitCutToCents(TMoney amount, int parts);

}  // namespace dues
