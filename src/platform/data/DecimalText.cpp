/*
 * Gathers the digits into one unsigned magnitude while counting those after the point, then pads
 * it to the wanted scale, rounds and applies the sign. `out` is written on Ok alone.
 */
#include "platform/data/DecimalText.h"

TDecimalTextResult ParseDecimalText(QStringView raw, int decimals, int64_t& out, TDecimalTextRules rules) {
    const QStringView text = raw.trimmed();
    if (text.isEmpty())
        return TDecimalTextResult::NotANumber;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    int64_t value = 0;
    int fraction = 0;
    bool seenDigit = false, seenPoint = false, roundUp = false, overflow = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',' && rules.groupingCommas && !seenPoint)
            continue;
        if (c == u'.') {
            if (seenPoint)
                return TDecimalTextResult::NotANumber;
            seenPoint = true;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            return TDecimalTextResult::NotANumber;
        seenDigit = true;
        const int digit = c.unicode() - '0';
        // With 2 decimals "-12.345" gathers 1234, and the dropped 5 sets roundUp; the end result
        // is -1235.
        if (seenPoint && fraction >= decimals) {
            if (fraction == decimals)
                roundUp = digit >= 5;  // only the first dropped digit counts
            ++fraction;
            continue;
        }
        // Overflow is noted, not returned, so a bad character further on still makes the text
        // NotANumber.
        if (__builtin_mul_overflow(value, int64_t(10), &value) || __builtin_add_overflow(value, int64_t(digit), &value))
            overflow = true;
        if (seenPoint)
            ++fraction;
    }
    if (!seenDigit)
        return TDecimalTextResult::NotANumber;
    if (overflow)
        return TDecimalTextResult::Overflow;
    // "12.3" with 2 decimals has gathered 123 and one fraction digit, so one pass makes it 1230.
    for (int f = fraction < decimals ? fraction : decimals; f < decimals; ++f)
        if (__builtin_mul_overflow(value, int64_t(10), &value))
            return TDecimalTextResult::Overflow;
    // Rounding before the sign is applied is what takes halves away from zero.
    if (roundUp && __builtin_add_overflow(value, int64_t(1), &value))
        return TDecimalTextResult::Overflow;
    out = negative ? -value : value;
    return TDecimalTextResult::Ok;
}
