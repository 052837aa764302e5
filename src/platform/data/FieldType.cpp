/*
 * Turns loosely typed values into the one representation each field type stores, and orders two
 * values of a type. ConvertToFieldType lets NULL through, turns blank text into NULL for types
 * that hold no text or bytes, then hands the value to a helper for the target type. The helpers
 * fail in two ways: std::invalid_argument when a value makes no sense for the type,
 * std::out_of_range when it is a number that does not fit. CompareFieldValues expects values
 * mostly in their stored form already and converts little itself. Nothing here keeps state between
 * calls.
 */
#include "platform/data/FieldType.h"

#include "platform/data/FormatSettings.h"
#include "platform/data/IntegerMetaTypes.h"
#include "platform/data/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

QString FieldTypeName(TFieldType type) {
    switch (type) {
    case TFieldType::ftUnknown: return QStringLiteral("ftUnknown");
    case TFieldType::ftString: return QStringLiteral("ftString");
    case TFieldType::ftFixedChar: return QStringLiteral("ftFixedChar");
    case TFieldType::ftWideString: return QStringLiteral("ftWideString");
    case TFieldType::ftSmallint: return QStringLiteral("ftSmallint");
    case TFieldType::ftInteger: return QStringLiteral("ftInteger");
    case TFieldType::ftLargeint: return QStringLiteral("ftLargeint");
    case TFieldType::ftAutoInc: return QStringLiteral("ftAutoInc");
    case TFieldType::ftBoolean: return QStringLiteral("ftBoolean");
    case TFieldType::ftFloat: return QStringLiteral("ftFloat");
    case TFieldType::ftCurrency: return QStringLiteral("ftCurrency");
    case TFieldType::ftBCD: return QStringLiteral("ftBCD");
    case TFieldType::ftFMTBcd: return QStringLiteral("ftFMTBcd");
    case TFieldType::ftDate: return QStringLiteral("ftDate");
    case TFieldType::ftTime: return QStringLiteral("ftTime");
    case TFieldType::ftDateTime: return QStringLiteral("ftDateTime");
    case TFieldType::ftTimeStamp: return QStringLiteral("ftTimeStamp");
    case TFieldType::ftMemo: return QStringLiteral("ftMemo");
    case TFieldType::ftBlob: return QStringLiteral("ftBlob");
    case TFieldType::ftGraphic: return QStringLiteral("ftGraphic");
    }
    return QStringLiteral("ftUnknown");
}

// Must agree with what ConvertToFieldType produces for the same type: a small integer, for
// example, is held as a plain int, and the three decimal types all as TMoney. A new field type
// needs an entry in both.
int FieldTypeMetaTypeId(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo: return QMetaType::QString;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: return QMetaType::Int;
    case TFieldType::ftLargeint: return QMetaType::LongLong;
    case TFieldType::ftBoolean: return QMetaType::Bool;
    case TFieldType::ftFloat: return QMetaType::Double;
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: return qMetaTypeId<TMoney>();
    case TFieldType::ftDate: return QMetaType::QDate;
    case TFieldType::ftTime: return QMetaType::QTime;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: return QMetaType::QDateTime;
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic: return QMetaType::QByteArray;
    case TFieldType::ftUnknown: break;
    }
    return QMetaType::UnknownType;
}

namespace {

// Being noreturn, it may end a branch of a function that returns a value, as the helpers below do.
[[noreturn]] void Invalid() { throw std::invalid_argument("value cannot be converted"); }

bool IsMoney(const QVariant& v) { return v.metaType() == QMetaType::fromType<TMoney>(); }

// Four decimals are asked for first so that the decimal point stops the trimming: "100.0000"
// becomes "100." and then "100", while "12.5000" becomes "12.5". Trimming zeros from a text
// without decimals would turn 100 into 1.
QString MoneyText(TMoney m) {
    QString text = m.ToString(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString ToText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 reads "0.3",
    // not "0.30000000000000004".
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return DateToText(v.toDate());
    case QMetaType::QTime: return TimeToText(v.toTime());
    case QMetaType::QDateTime: return DateTimeToText(v.toDateTime());
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: break;
    }
    // The metatype id of TMoney is assigned at run time, so it cannot be a case label and is
    // tested outside the switch.
    if (IsMoney(v))
        return MoneyText(v.value<TMoney>());
    if (v.canConvert<QString>())
        return v.toString();
    Invalid();
}

bool IsBlankText(const QVariant& v) {
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The limit lies just below 2^63
// (about 9.22e18), so llround cannot overflow, and isfinite catches NaN, which would pass the size
// comparison.
qint64 RoundToInteger(double d) {
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        throw std::out_of_range("value out of range");
    return qint64(std::llround(d));
}

qint64 ToInteger(const QVariant& v) {
    // Checked ahead of the other integers, because an unsigned value above the signed maximum
    // would turn negative in toLongLong.
    if (IsWideUnsignedMetaType(v.typeId())) {
        quint64 u = v.toULongLong();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            throw std::out_of_range("value out of range");
        return qint64(u);
    }
    if (IsIntegerMetaType(v.typeId()))
        return v.toLongLong();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: return RoundToInteger(v.toDouble());
    // Text must be a whole number: "12.5" is refused, although the double 12.5 is rounded to 13.
    case QMetaType::QString: {
        QString t = v.toString().trimmed();
        bool ok = false;
        qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
        // Digits beyond 64 bits are a range problem, anything else is not a number.
        QString digits = t.startsWith(u'-') || t.startsWith(u'+') ? t.mid(1) : t;
        // The emptiness test matters because all_of is true for no characters at all: a lone "-"
        // would otherwise count as out of range instead of not a number.
        if (!digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            throw std::out_of_range("value out of range");
        Invalid();
    }
    default: break;
    }
    // Rounds halves away from zero in integer arithmetic, without passing through a double.
    // Division truncates toward zero and the remainder keeps the sign, so -2.50 gives q = -2 and a
    // remainder of minus half a unit, and ends as -3. The direction comes from ticks, not q, since
    // -0.60 has q = 0.
    if (IsMoney(v)) {
        int64_t ticks = v.value<TMoney>().Ticks();
        int64_t q = ticks / TMoney::TicksPerUnit, r = ticks % TMoney::TicksPerUnit;
        if (2 * (r < 0 ? -r : r) >= TMoney::TicksPerUnit)
            q += ticks < 0 ? -1 : 1;
        return q;
    }
    Invalid();
}

// Both bounds must fit an int, as the result is narrowed to one. The exception text is the allowed
// range itself, such as "-32768 to 32767", unlike the fixed wording of the other range errors.
QVariant ToBoundedInteger(const QVariant& v, qint64 low, qint64 high) {
    qint64 n = ToInteger(v);
    if (n < low || n > high)
        throw std::out_of_range(QStringLiteral("%1 to %2").arg(low).arg(high).toStdString());
    return int(n);
}

double ToDouble(const QVariant& v) {
    if (IsMoney(v))
        return v.value<TMoney>().ToDouble();
    switch (v.typeId()) {
    case QMetaType::QString: {
        QString t = v.toString().trimmed();
        // Commas are dropped as group separators, so "1,234.5" reads as 1234.5.
        t.remove(u',');
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok)
            Invalid();
        return d;
    }
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    // Refused before the general conversion below, since QVariant would itself try to read a
    // number out of a byte array.
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray: Invalid();
    default: break;
    }
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok)
        Invalid();
    return d;
}

TMoney ToMoney(const QVariant& v) {
    if (IsMoney(v))
        return v.value<TMoney>();
    switch (v.typeId()) {
    case QMetaType::QString: {
        auto m = TMoney::Parse(v.toString());
        if (!m)
            Invalid();
        return *m;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e14)
            throw std::out_of_range("value out of range");
        return TMoney::FromDouble(d);
    }
    // Booleans are refused here because ToInteger below would accept them as 1 or 0 units.
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray: Invalid();
    default: break;
    }
    qint64 n = ToInteger(v);
    // Dividing the limits, instead of multiplying n, keeps the check itself from overflowing.
    if (n > INT64_MAX / TMoney::TicksPerUnit || n < INT64_MIN / TMoney::TicksPerUnit)
        throw std::out_of_range("value out of range");
    return TMoney::FromUnits(n);
}

// Text must be one of the listed words, in any case and with surrounding spaces ignored; the text
// "2" is refused, whereas the number 2 counts as true.
bool ToBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed().toLower();
        if (t == u"true" || t == u"t" || t == u"yes" || t == u"y" || t == u"1")
            return true;
        if (t == u"false" || t == u"f" || t == u"no" || t == u"n" || t == u"0")
            return false;
        Invalid();
    }
    if (IsMoney(v))
        return !v.value<TMoney>().IsZero();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble() != 0.0;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray: Invalid();
    default: return ToInteger(v) != 0;
    }
}

// Keeps the clock reading and only labels it UTC; nothing is shifted, so 10:00 in any zone stays
// 10:00. UTC has no daylight saving gap, so no time of day is missing or moved.
QDateTime Naive(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

QDateTime ToDateTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            Invalid();
        return Naive(dt.date(), dt.time());
    }
    case QMetaType::QDate: {
        QDate d = v.toDate();
        if (!d.isValid())
            Invalid();
        return Naive(d, QTime(0, 0));
    }
    case QMetaType::QString: {
        auto dt = TextToDateTime(v.toString());
        if (!dt)
            Invalid();
        return *dt;
    }
    default: Invalid();
    }
}

QDate ToDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) {
        if (!v.toDate().isValid())
            Invalid();
        return v.toDate();
    }
    return ToDateTime(v).date();
}

// Text is tried as a time first and then as a date with time, of which the time part is kept. A
// plain date has no time to give and is refused.
QTime ToTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QTime:
        if (!v.toTime().isValid())
            Invalid();
        return v.toTime();
    case QMetaType::QDateTime: return ToDateTime(v).time();
    case QMetaType::QString: {
        auto t = TextToTime(v.toString());
        if (!t) {
            auto dt = TextToDateTime(v.toString());
            if (!dt)
                Invalid();
            return dt->time();
        }
        return *t;
    }
    default: Invalid();
    }
}

}  // namespace

QVariant ConvertToFieldType(const QVariant& value, TFieldType type) {
    if (!value.isValid() || type == TFieldType::ftUnknown)
        return value;
    // Has to come before the switch: the number, boolean and date helpers would raise on "" or "
    // ", whereas clearing such a field by typing nothing should give NULL. Text and byte fields
    // keep the blanks as data.
    if (!IsTextType(type) && type != TFieldType::ftBlob && type != TFieldType::ftGraphic && IsBlankText(value))
        return QVariant();
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo:
        if (value.typeId() == QMetaType::QString)
            return value;
        return ToText(value);
    case TFieldType::ftSmallint: return ToBoundedInteger(value, -32768, 32767);
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        if (value.typeId() == QMetaType::Int)
            return value;
        return ToBoundedInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case TFieldType::ftLargeint: return QVariant(qint64(ToInteger(value)));
    case TFieldType::ftBoolean: return ToBool(value);
    case TFieldType::ftFloat: return ToDouble(value);
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: return QVariant::fromValue(ToMoney(value));
    case TFieldType::ftDate: return ToDate(value);
    case TFieldType::ftTime: return ToTime(value);
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: return ToDateTime(value);
    // Only bytes and text are accepted. Text is stored as UTF-8, the encoding ToText uses to read
    // bytes back.
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        if (value.typeId() == QMetaType::QString)
            return value.toString().toUtf8();
        Invalid();
    case TFieldType::ftUnknown: break;
    }
    return value;
}

namespace {

template <class T>
int Cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Avoids a string copy for each comparison when the variant already holds text. The result refers
// either into v or to scratch, so both must outlive its use, and two values compared together need
// separate scratch strings.
const QString& StringRef(const QVariant& v, QString& scratch) {
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    scratch = v.toString();
    return scratch;
}

}  // namespace

// Returns -1, 0 or 1. NULL sorts before every value and equals another NULL, whatever the type.
int CompareFieldValues(const QVariant& a, const QVariant& b, TFieldType type, bool caseInsensitive) {
    bool an = !a.isValid(), bn = !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo: {
        QString sa, sb;
        int c = QString::compare(StringRef(a, sa), StringRef(b, sb),
                                 caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        // A double on either side makes both compare as doubles. With toLongLong, 2.5 would be
        // rounded to 3 and so equal a stored 3; this way 3 against 2.5 gives 1.
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
            return Cmp(a.toDouble(), b.toDouble());
        return Cmp(a.toLongLong(), b.toLongLong());
    case TFieldType::ftBoolean: return Cmp(a.toBool(), b.toBool());
    case TFieldType::ftFloat: return Cmp(a.toDouble(), b.toDouble());
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        if (IsMoney(a) && IsMoney(b))
            return Cmp(a.value<TMoney>(), b.value<TMoney>());
        // A side that is not yet TMoney is converted, so this comparison can raise, for instance
        // on text that is not an amount.
        return Cmp(ToMoney(a), ToMoney(b));
    case TFieldType::ftDate: return Cmp(a.toDate(), b.toDate());
    case TFieldType::ftTime: return Cmp(a.toTime(), b.toTime());
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        // Compares the date and then the time as they read, so the time zones of the two values
        // play no part; comparing the QDateTime objects directly would order them by instant.
        QDateTime x = a.toDateTime(), y = b.toDateTime();
        int c = Cmp(x.date(), y.date());
        return c != 0 ? c : Cmp(x.time(), y.time());
    }
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic: return Cmp(a.toByteArray(), b.toByteArray());
    case TFieldType::ftUnknown: break;
    }
    return QVariant::compare(a, b) == QPartialOrdering::Less ? -1 : (a == b ? 0 : 1);
}
