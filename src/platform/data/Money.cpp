/*
 * Does the rounding, text and division work for amounts held as whole ten-thousandths. Except for
 * FromDouble, it stays in integers throughout, and the products, quotients and text forms share
 * one half-away-from-zero division.
 */
#include "platform/data/Money.h"

#include "platform/data/DecimalText.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Rounds the magnitudes and then restores the sign, so 15/10 gives 2 and -15/10 gives -2. The
// 128-bit operands leave room for the product of two 64-bit tick counts.
int64_t DivideHalfAwayFromZero(__int128 numerator, __int128 denominator) {
    bool negative = (numerator < 0) != (denominator < 0);
    __int128 n = numerator < 0 ? -numerator : numerator;
    __int128 d = denominator < 0 ? -denominator : denominator;
    __int128 q = (n + d / 2) / d;
    return int64_t(negative ? -q : q);
}

}  // namespace

TMoney TMoney::FromDouble(double value) {
    return TMoney(int64_t(std::llround(value * double(TicksPerUnit))));
}

std::optional<TMoney> TMoney::Parse(QStringView text) {
    int64_t ticks = 0;
    if (ParseDecimalText(text, 4, ticks, {.groupingCommas = true}) != TDecimalTextResult::Ok)
        return std::nullopt;
    return TMoney(ticks);
}

TMoney TMoney::RoundedToCents() const {
    int64_t magnitude = ticks_ < 0 ? -ticks_ : ticks_;
    // magnitude + 50.01 ticks, truncated to whole cents; on whole ticks this is + 50.
    int64_t cents = (magnitude + TicksPerCent / 2) / TicksPerCent;
    return TMoney(ticks_ < 0 ? -cents * TicksPerCent : cents * TicksPerCent);
}

TMoney TMoney::RoundedHalfEven(int decimals) const {
    if (decimals < 0 || decimals > 4)
        throw std::invalid_argument("TMoney::RoundedHalfEven: decimals must be 0 to 4");
    int64_t unit = kPow10[4 - decimals];
    int64_t q = ticks_ / unit;
    int64_t r = ticks_ % unit;
    // Doubling the remainder compares it with a half exactly. At one decimal, 1.25 has q 12, which
    // is even and stays 1.2; 1.35 has q 13 and goes to 1.4.
    int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && (q % 2 != 0)))
        q += ticks_ < 0 ? -1 : 1;
    return TMoney(q * unit);
}

QString TMoney::ToString(int decimals) const {
    // An out-of-range count falls back to two places here, whereas RoundedHalfEven throws.
    if (decimals < 0 || decimals > 4)
        decimals = 2;
    int64_t unit = kPow10[4 - decimals];
    int64_t scaled = DivideHalfAwayFromZero(ticks_, unit);
    // The sign is taken after rounding, so -0.004 at two places prints "0.00" without a minus.
    bool negative = scaled < 0;
    uint64_t magnitude = negative ? uint64_t(-scaled) : uint64_t(scaled);
    uint64_t divisor = uint64_t(kPow10[decimals]);
    QString result = QString::number(magnitude / divisor);
    if (decimals > 0)
        result += u'.' + QString::number(magnitude % divisor).rightJustified(decimals, u'0');
    return negative ? u'-' + result : result;
}

QString TMoney::ToDisplayString(int decimals) const {
    QString plain = ToString(decimals);
    bool negative = plain.startsWith(u'-');
    qsizetype point = plain.indexOf(u'.');
    qsizetype end = point < 0 ? plain.size() : point;
    qsizetype start = negative ? 1 : 0;
    // Stopping at start keeps a comma from landing right after the minus in "-123.00".
    for (qsizetype pos = end - 3; pos > start; pos -= 3)
        plain.insert(pos, u',');
    return plain;
}

TMoney TMoney::operator*(TMoney o) const {
    // The raw product carries the scale twice, so one factor of TicksPerUnit is divided out.
    return TMoney(DivideHalfAwayFromZero(__int128(ticks_) * o.ticks_, TicksPerUnit));
}

TMoney TMoney::operator/(int64_t n) const {
    if (n == 0)
        throw std::domain_error("TMoney: division by zero");
    return TMoney(DivideHalfAwayFromZero(ticks_, n));
}
