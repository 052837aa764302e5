/*
 * Does the arithmetic on dues amounts held as whole ticks, 10000 to the unit and 100 to the cent.
 * Most functions split off the sign, work on the magnitude and put the sign back at the end, so
 * negative amounts mirror positive ones. Products and quotients of two amounts stay in 128-bit
 * integers, while rates and factors pass through long double and are rounded once to ticks.
 */
#include "dues/money/DuesMoney.h"

#include <cmath>
#include <stdexcept>

namespace dues {

namespace {

constexpr int64_t kTicksPerUnit = TMoney::TicksPerUnit;

int64_t Pow10(int n) {
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

TMoney WithSign(bool negative, int64_t magnitudeTicks) {
    return TMoney::FromTicks(negative ? -magnitudeTicks : magnitudeTicks);
}

// Magnitude in ticks rounded at a unit of `unit` ticks by the 0.5001 rule: floor(a / unit + 0.5001),
// computed on integers so that no binary fraction decides a tie.
int64_t Nearest5001(int64_t magnitude, int64_t unit) {
    // The extra 0.0001 of a unit matters only for large units. At cents, 149 ticks still give 100
    // and 150 give 200, but at whole units 4999 ticks (0.4999) already round up to 10000.
    __int128 numerator = __int128(magnitude) * 10000 + __int128(5001) * unit;
    __int128 g = numerator / (__int128(10000) * unit);
    return int64_t(g * unit);
}

}  // namespace

TMoney Round(TMoney value, TMoneyRule rule) {
    switch (rule) {
    case TMoneyRule::CentsAwayFromZero: {
        const int64_t t = value.Ticks();
        // Working on the magnitude sends ties away from zero: -0.0050 becomes 50 ticks, rounds to
        // 100 and returns as -0.01.
        return WithSign(t < 0, Nearest5001(t < 0 ? -t : t, TMoney::TicksPerCent));
    }
    case TMoneyRule::CentsHalfEven:
        return value.RoundedHalfEven(2);
    case TMoneyRule::FourDecimalsHalfEven:
        return value;
    }
    return value;
}

TMoney Round(long double units, TMoneyRule rule) {
    // Converting NaN or infinity to an integer is undefined, so they are stopped before any cast.
    if (!std::isfinite(units))
        throw std::domain_error("amount is not a finite number");
    const bool negative = units < 0;
    const long double a = negative ? -units : units;
    switch (rule) {
    case TMoneyRule::CentsAwayFromZero: {
        // The slack above one half catches ties that binary storage puts slightly low: 1.005 held
        // as 100.49999... cents still becomes 101.
        const long double cents = std::floor(a * 100.0L + 0.5001L);
        return WithSign(negative, int64_t(cents) * TMoney::TicksPerCent);
    }
    case TMoneyRule::CentsHalfEven: {
        // nearbyint follows the thread's current rounding mode; half-even holds under the default
        // one.
        const long double cents = std::nearbyint(a * 100.0L);
        return WithSign(negative, int64_t(cents) * TMoney::TicksPerCent);
    }
    case TMoneyRule::FourDecimalsHalfEven:
        return WithSign(negative, int64_t(std::nearbyint(a * kTicksPerUnit)));
    }
    return TMoney();
}

TMoney RoundAtPlaces(TMoney value, int places, TPlaceRounding how) {
    // Places outside 0 to 4 are clamped, as a tick is the finest step. Two places give a unit of
    // 100 ticks, four a unit of 1.
    const int kept = places < 0 ? 0 : (places > 4 ? 4 : places);
    const int64_t unit = Pow10(4 - kept);
    const int64_t t = value.Ticks();
    const int64_t a = t < 0 ? -t : t;
    int64_t rounded = 0;
    switch (how) {
    case TPlaceRounding::Nearest:
        rounded = Nearest5001(a, unit);
        break;
    case TPlaceRounding::Up:
        rounded = (a / unit + 1) * unit;
        break;
    case TPlaceRounding::Down:
        // Cuts toward zero for either sign: -1.2390 becomes -1.23.
        rounded = (a / unit) * unit;
        break;
    }
    return WithSign(t < 0, rounded);
}

TMoney RoundCurrencyToCents(TMoney value) {
    return Round(value, TMoneyRule::CentsAwayFromZero);
}

TMoney RoundItemToCents(TMoney value) {
    return Round(value, TMoneyRule::CentsHalfEven);
}

TMoney RateToMoney(double rate) {
    return Round(static_cast<long double>(rate), TMoneyRule::FourDecimalsHalfEven);
}

TMoney MultiplyByFactor(TMoney amount, double factor) {
    // Multiplies before dividing and rounds only in the call below, so no intermediate result is
    // cut to four decimals.
    const long double units = static_cast<long double>(amount.Ticks()) * factor / kTicksPerUnit;
    return Round(units, TMoneyRule::FourDecimalsHalfEven);
}

TMoney MultiplyAmounts(TMoney a, TMoney b) {
    // Exact product in 1e-8 units, then half-even at four decimals.
    const __int128 product = __int128(a.Ticks()) * b.Ticks();
    const bool negative = product < 0;
    const __int128 m = negative ? -product : product;
    __int128 q = m / kTicksPerUnit;
    const __int128 r = m % kTicksPerUnit;
    // A tie goes to the even tick: 0.0005 times 0.5 leaves q = 2 with half a tick over and stays
    // 0.0002, while 0.0003 times 0.5 leaves q = 1 and rises to 0.0002.
    if (2 * r > kTicksPerUnit || (2 * r == kTicksPerUnit && (q % 2) != 0))
        ++q;
    return WithSign(negative, int64_t(q));
}

TMoney DivideAmounts(TMoney a, TMoney b) {
    if (b.IsZero())
        throw std::domain_error("Division by zero");
    // Scaling first makes the quotient come out in ticks: 10.00 by 3.00 is 1000000000 / 30000 =
    // 33333, or 3.3333.
    const __int128 numerator = __int128(a.Ticks()) * kTicksPerUnit;
    const bool negative = (numerator < 0) != (b.Ticks() < 0);
    const __int128 n = numerator < 0 ? -numerator : numerator;
    const __int128 d = b.Ticks() < 0 ? -__int128(b.Ticks()) : __int128(b.Ticks());
    __int128 q = n / d;
    const __int128 r = n % d;
    if (2 * r > d || (2 * r == d && (q % 2) != 0))
        ++q;
    return WithSign(negative, int64_t(q));
}

// When shares are returned they add up to the amount exactly. The list is empty for no parts, or
// when a part would be less than a cent, as with 0.02 in 3, so callers must expect that.
std::vector<TMoney> SplitCutToCents(TMoney amount, int parts) {
    std::vector<TMoney> shares;
    if (parts <= 0)
        return shares;
    const int64_t cents = amount.Ticks() / TMoney::TicksPerCent;
    const TMoney each = TMoney::FromCents(cents / parts);
    if (each.IsZero())
        return shares;
    TMoney given;
    for (int i = 1; i < parts; ++i) {
        shares.push_back(each);
        given += each;
    }
    // The last share takes the whole remainder, including fractions of a cent: 10.00 in 3 gives
    // 3.33, 3.33 and 3.34.
    shares.push_back(amount - given);
    return shares;
}

}  // namespace dues
