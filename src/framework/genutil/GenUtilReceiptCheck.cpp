#include "framework/genutil/GenUtilReceiptCheck.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace {

const QDate kDayZero(1899, 12, 30);

qint64 WholeDays(const QDate& date) {
    return date.isValid() ? kDayZero.daysTo(date) : 0;
}

// The sums are checked the way the stored values were always checked: beyond 64 bits is an
// overflow, and only the final total must fit 32 bits.
void Add(qint64& sum, qint64 value) {
    if (__builtin_add_overflow(sum, value, &sum))
        throw std::overflow_error("Integer overflow");
}

// A decimal integer with an optional sign and leading blanks, within 32 bits; nothing otherwise.
std::optional<qint64> IntegerOf(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).unicode() <= u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

}  // namespace

QString ComputeSnapAtl(int transactionKey, int duesMonths, const QString& firstName, TMoney amount,
                       const QDate& paidThruDate, const QDate& transactionDate,
                       const QString& activityCode, const QString& memberId, int receiptNumber,
                       const QString& transactionKeyText, bool official) {
    if (firstName.isEmpty() || transactionKeyText.isEmpty() || activityCode.isEmpty())
        return QString();
    if (official && receiptNumber == 999999)
        official = false;
    if (!official && receiptNumber != 0 && receiptNumber != 999999)
        return QString();

    // Characters 9 to 11 of the identifier, then its characters 1 to 3.
    const QString hashText = memberId.mid(8, 3) + memberId.left(3);
    const qint64 h = IntegerOf(hashText).value_or(321456);

    qint64 total = 0;
    Add(total, WholeDays(transactionDate));
    Add(total, 4);
    Add(total, firstName.size());
    Add(total, h);
    Add(total, firstName.at(0).unicode());
    if (official) {
        Add(total, duesMonths);
        Add(total, amount.Ticks() / TMoney::TicksPerUnit);  // whole units, toward zero
        Add(total, WholeDays(paidThruDate));
        Add(total, 3);
        Add(total, activityCode.at(0).unicode());
        Add(total, h);
        Add(total, receiptNumber);
        Add(total, transactionKey);
    }
    if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        throw std::range_error("Range check error");

    const int copies = int(total % 12) + 1;  // the remainder keeps the sign of the total
    return copies > 0 ? QString(copies, QChar(0x00FF)) : QString();
}
