/*
 * Converts between QVariants and the raw fields of a Firebird message buffer. EncodeValue picks a
 * converter by the slot's type and writes null flag and data; it returns false only for text that
 * is too long, so that the caller can widen the field and try again. DecodeValue builds a
 * QVariant, and DecodeCell a light TRowCell, falling back to DecodeValue through Spill when the
 * cell cannot hold the value itself. Exact numerics travel as scaled integers and are read as
 * TMoney ticks of a ten-thousandth. Dates and times are wall-clock values without a zone.
 */
#include "db/fb/FbValueCodec.h"

#include "platform/data/DecimalText.h"
#include "platform/data/IntegerMetaTypes.h"
#include "platform/data/Money.h"
#include "platform/data/RowCell.h"
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringEncoder>
#include <QTime>
#include <ibase.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace ostrivo::fb {

namespace {

// Powers of ten from 10^0 to 10^18, the largest that fits in int64_t. The index is a number of
// decimals and must stay within 0 to 18.
constexpr int64_t kPow10[19] = {1LL,
                                10LL,
                                100LL,
                                1000LL,
                                10000LL,
                                100000LL,
                                1000000LL,
                                10000000LL,
                                100000000LL,
                                1000000000LL,
                                10000000000LL,
                                100000000000LL,
                                1000000000000LL,
                                10000000000000LL,
                                100000000000000LL,
                                1000000000000000LL,
                                10000000000000000LL,
                                100000000000000000LL,
                                1000000000000000000LL};

QString SqlTypeName(const FieldSlot& slot) {
    switch (slot.type) {
    case FbSqlType::Text: return QStringLiteral("CHAR");
    case FbSqlType::Varying: return QStringLiteral("VARCHAR");
    case FbSqlType::Short: return slot.scale < 0 ? QStringLiteral("NUMERIC") : QStringLiteral("SMALLINT");
    case FbSqlType::Long: return slot.scale < 0 ? QStringLiteral("NUMERIC") : QStringLiteral("INTEGER");
    case FbSqlType::Int64: return slot.scale < 0 ? QStringLiteral("NUMERIC") : QStringLiteral("BIGINT");
    case FbSqlType::Float: return QStringLiteral("FLOAT");
    case FbSqlType::Double:
    case FbSqlType::DFloat: return QStringLiteral("DOUBLE PRECISION");
    case FbSqlType::Timestamp: return QStringLiteral("TIMESTAMP");
    case FbSqlType::TypeDate: return QStringLiteral("DATE");
    case FbSqlType::TypeTime: return QStringLiteral("TIME");
    case FbSqlType::Blob: return QStringLiteral("BLOB");
    case FbSqlType::Boolean: return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("type %1").arg(int(slot.type));
    }
}

bool IsTextVariant(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// Text is quoted in Firebird's own wording; other values are named by their type, so a QDate for
// an INTEGER gives "a value of type QDate cannot be stored as INTEGER". Both forms carry
// isc_convert_error and -413.
[[noreturn]] void ThrowConversion(const FieldSlot& slot, const QVariant& value) {
    if (IsTextVariant(value))
        throw FbError(QStringLiteral("conversion error from string \"%1\"").arg(value.toString()), isc_convert_error,
                      -413);
    throw FbError(QStringLiteral("conversion error: a value of type %1 cannot be stored as %2")
                      .arg(QString::fromLatin1(value.metaType().name()), SqlTypeName(slot)),
                  isc_convert_error, -413);
}

[[noreturn]] void ThrowOverflow() {
    throw FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                 "-numeric value is out of range"),
                  isc_arith_except, -802);
}

// Points into the variant itself, so the result is valid only while `v` lives unchanged; null for
// a variant of another type.
const TMoney* AsMoney(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<TMoney>() ? static_cast<const TMoney*>(v.constData()) : nullptr;
}

// Divides rounding half away from zero.
int64_t DivRoundHalfAway(int64_t value, int64_t divisor) {
    // C++ division cuts toward zero, so the remainder decides: 123450 ticks by 100 give 1234 rest
    // 50, and 2 * 50 >= 100 makes it 1235. For -15 by 10 the quotient -1 becomes -2. Callers pass
    // divisors of at most 10000, which keeps the doubling from overflowing.
    int64_t q = value / divisor;
    int64_t r = value % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += value < 0 ? -1 : 1;
    return q;
}

// The value of `v` as an integer with `decimals` places. False when `v` is not a number.
bool ScaledFromVariant(const QVariant& v, int decimals, int64_t& out) {
    // The usual values first, read in place.
    if (v.metaType() == QMetaType::fromType<int>()) {
        // The builtin reports a product that does not fit: 5 with 2 decimals becomes 500, while a
        // result beyond int64_t throws instead of wrapping.
        if (__builtin_mul_overflow(int64_t(*static_cast<const int*>(v.constData())), kPow10[decimals], &out))
            ThrowOverflow();
        return true;
    }
    if (const TMoney* m = AsMoney(v)) {
        // Ticks already have four decimals, so fewer places divide with rounding and more places
        // multiply.
        if (decimals <= 4) {
            out = DivRoundHalfAway(m->Ticks(), kPow10[4 - decimals]);
        } else if (__builtin_mul_overflow(m->Ticks(), kPow10[decimals - 4], &out)) {
            ThrowOverflow();
        }
        return true;
    }
    const int type = v.metaType().id();
    if (IsWideUnsignedMetaType(type)) {
        const uint64_t n = v.toULongLong();
        // Tested before the cast, since a number above the int64_t maximum would turn negative.
        if (n > uint64_t(std::numeric_limits<int64_t>::max()) ||
            __builtin_mul_overflow(int64_t(n), kPow10[decimals], &out))
            ThrowOverflow();
        return true;
    }
    if (type == QMetaType::Bool || IsIntegerMetaType(type)) {
        const int64_t n = v.toLongLong();
        if (__builtin_mul_overflow(n, kPow10[decimals], &out))
            ThrowOverflow();
        return true;
    }
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Infinity and NaN have no decimal form; returning false makes EncodeValue raise a
        // conversion error, not an overflow.
        if (!std::isfinite(d))
            return false;
        // Through the shortest decimal text, so 2.675 rounds as the 2.675 a person typed.
        return ParseDecimal(QString::number(d, 'g', QLocale::FloatingPointShortest), decimals, out);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ParseDecimal(v.toString(), decimals, out);
    default:
        if (const TMoney* m = AsMoney(v)) {
            if (decimals <= 4) {
                out = DivRoundHalfAway(m->Ticks(), kPow10[4 - decimals]);
            } else if (__builtin_mul_overflow(m->Ticks(), kPow10[decimals - 4], &out)) {
                ThrowOverflow();
            }
            return true;
        }
        return false;
    }
}

// Takes money, numbers and text, and returns false for the rest, dates among them. Text is read in
// the C locale, so the decimal sign is a point whatever the system's settings.
bool DoubleFromVariant(const QVariant& v, double& out) {
    if (const TMoney* m = AsMoney(v)) {
        out = m->ToDouble();
        return true;
    }
    const int type = v.metaType().id();
    if (type == QMetaType::Bool || IsIntegerMetaType(type) || type == QMetaType::Double || type == QMetaType::Float) {
        out = v.toDouble();
        return true;
    }
    switch (type) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        out = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        return ok;
    }
    default:
        return false;
    }
}

bool DateTimeFromText(const QString& raw, QDate& date, QTime& time) {
    QString text = raw.trimmed();
    // Puts the SQL form with a blank into the ISO form: "1999-12-31 14:30:00" becomes
    // "1999-12-31T14:30:00". The length test keeps index 10 in range.
    if (text.size() > 10 && text[10] == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (dt.isValid()) {
        date = dt.date();
        time = dt.time();
        return true;
    }
    date = QDate::fromString(text, Qt::ISODate);
    time = QTime(0, 0);
    return date.isValid();
}

bool TimeFromText(const QString& raw, QTime& time) {
    const QString text = raw.trimmed();
    time = QTime::fromString(text, Qt::ISODateWithMs);
    // "9:05" fails as ISO, which wants two-digit hours, and is taken by the second pattern.
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("H:mm"));
    return time.isValid();
}

// A date alone counts as midnight. A QTime alone is refused, since it names no day.
bool DateTimeFromVariant(const QVariant& v, QDate& date, QTime& time) {
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
        // Naive: the wall-clock date and time as they stand, whatever its time zone.
        const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
        if (dt.timeSpec() == Qt::UTC && dt.isValid()) {
            // The program's own date-times: the day and the time of day straight from the instant.
            constexpr qint64 kMsPerDay = 86400000;
            constexpr qint64 kEpochJulianDay = 2440588;  // 1970-01-01
            const qint64 ms = dt.toMSecsSinceEpoch();
            qint64 days = ms / kMsPerDay;
            qint64 rest = ms % kMsPerDay;
            // Division cuts toward zero, so an instant before 1970 needs a step back: -1 ms gives
            // day 0 rest -1, corrected to day -1 with 86399999 ms, which is 1969-12-31
            // 23:59:59.999.
            if (rest < 0) {
                rest += kMsPerDay;
                --days;
            }
            date = QDate::fromJulianDay(days + kEpochJulianDay);
            time = QTime::fromMSecsSinceStartOfDay(int(rest));
            return true;
        }
        date = dt.date();
        time = dt.time();
        return dt.isValid();
    }
    case QMetaType::QDate:
        date = v.toDate();
        time = QTime(0, 0);
        return date.isValid();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return DateTimeFromText(v.toString(), date, time);
    default:
        return false;
    }
}

// Firebird counts days from 1858-11-17, Julian day 2400001; its dates run from 0001-01-01 to 9999-12-31
// (proleptic Gregorian, as QDate's Julian days), times in ten-thousandths of a second. The arithmetic
// is the client's own encoding without a call into it (and without splitting the date into parts).
constexpr qint64 kFirstDayJulian = 2400001;
// Julian day 1721426, which is 0001-01-01, less 2400001 gives -678575. The last date works out the
// same way, and both limits are inclusive.
constexpr ISC_DATE kFirstDate = -678575;
constexpr ISC_DATE kLastDate = 2973483;
// 86400 seconds of 10000 units each; a valid time stays below it.
constexpr ISC_TIME kTimeUnitsPerDay = 864000000;

// Shifts the Julian day to Firebird's count: 1970-01-01 is 2440588 - 2400001 = 40587. A year
// outside 1 to 9999 is raised as an overflow before it can reach the message.
ISC_DATE EncodeDate(const QDate& date) {
    // An invalid date has no Julian day in the range either.
    const qint64 day = date.toJulianDay() - kFirstDayJulian;
    if (!date.isValid() || day < kFirstDate || day > kLastDate)
        ThrowOverflow();
    return ISC_DATE(day);
}

// Milliseconds times ten: 14:30:00.250 is 52200250 ms and becomes 522002500. The largest product,
// 863999990, fits the 32-bit type.
ISC_TIME EncodeTime(const QTime& time) {
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

QDate DecodeDate(ISC_DATE value) {
    unsigned y = 0, m = 0, d = 0;
    Util()->decodeDate(value, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

// QTime holds milliseconds, so the fourth decimal is cut off, not rounded: a fraction of 1239
// gives 123 ms.
QTime DecodeTime(ISC_TIME value) {
    unsigned h = 0, m = 0, s = 0, f = 0;
    Util()->decodeTime(value, &h, &m, &s, &f);
    return QTime(int(h), int(m), int(s), int(f / 10));
}

// The text form of a value that goes into a text column or text blob.
QByteArray TextBytes(const QVariant& v, int charSet) {
    // A QByteArray goes through untouched, so it must already be in the column's encoding. A type
    // that cannot become text gives a null array, which the VARCHAR branch of EncodeValue tells
    // apart from empty text.
    switch (v.metaType().id()) {
    case QMetaType::QByteArray:
        return v.toByteArray();
    case QMetaType::QString:
        return charSet == 1 ? v.toString().toLatin1() : v.toString().toUtf8();
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    default:
        if (const TMoney* m = AsMoney(v))
            return m->ToString(4).toLatin1();
        if (!v.canConvert<QString>())
            return {};
        return v.toString().toUtf8();
    }
}

// Creates a blob and hands back its id, which is all that the message carries. Empty input makes
// an empty blob, not NULL.
void WriteBlob(const BlobContext& blobs, const QByteArray& bytes, ISC_QUAD& id) {
    if (!blobs.attachment || !blobs.transaction)
        throw FbError(QStringLiteral("A blob parameter needs an open connection and transaction."));
    Call([&](auto& st) {
        Firebird::IBlob* blob = blobs.attachment->createBlob(&st, blobs.transaction, &id, 0, nullptr);
        try {
            // A segment's length is limited to 16 bits, so larger data goes in pieces: 70000 bytes
            // are written as 32768, 32768 and 4464.
            constexpr qsizetype chunk = 32768;
            for (qsizetype pos = 0; pos < bytes.size(); pos += chunk) {
                const qsizetype n = std::min(chunk, bytes.size() - pos);
                blob->putSegment(&st, unsigned(n), bytes.constData() + pos);
            }
            blob->close(&st);
        } catch (...) {
            // A successful close gives the handle up, so release belongs only on the failing path.
            blob->release();
            throw;
        }
    });
}

QByteArray ReadBlob(const BlobContext& blobs, const ISC_QUAD& idIn) {
    if (!blobs.attachment || !blobs.transaction)
        throw FbError(QStringLiteral("Reading a blob needs an open connection and transaction."));
    ISC_QUAD id = idIn;
    QByteArray bytes;
    Call([&](auto& st) {
        Firebird::IBlob* blob = blobs.attachment->openBlob(&st, blobs.transaction, &id, 0, nullptr);
        try {
            const unsigned char items[] = {isc_info_blob_total_length};
            unsigned char info[32] = {};
            blob->getInfo(&st, sizeof(items), items, sizeof(info), info);
            qsizetype total = 0;
            if (info[0] == isc_info_blob_total_length) {
                // The reply is the item byte, a two-byte length and the number, lowest byte first.
                // With length 2 and bytes 0x10 0x27 the loop starts at the end: 0x27, then 0x2710,
                // that is 10000.
                const int len = info[1] | (info[2] << 8);
                for (int i = len - 1; i >= 0; --i)
                    total = (total << 8) | info[3 + i];
            }
            bytes.resize(total);
            qsizetype pos = 0;
            for (;;) {
                // Also reached when all the announced bytes are in, because only RESULT_NO_DATA
                // ends the loop and the next call needs room. With 10000 bytes the buffer grows to
                // 20000, the next read finds nothing, and the last resize cuts it back to 10000. A
                // total of 0 starts with 4096.
                if (pos == bytes.size())
                    bytes.resize(std::max<qsizetype>(bytes.size() * 2, 4096));
                // One call takes at most 65535 bytes; the rest of a longer segment follows in the
                // next round.
                const unsigned room = unsigned(std::min<qsizetype>(bytes.size() - pos, 65535));
                unsigned got = 0;
                const int rc = blob->getSegment(&st, room, bytes.data() + pos, &got);
                if (rc == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                pos += got;
            }
            bytes.resize(pos);
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    return bytes;
}

QString DecodeText(const char* data, int length, int charSet) {
    if (charSet == 1)   // OCTETS: one character per byte, nothing lost
        return QString::fromLatin1(data, length);
    return QString::fromUtf8(data, length);
}

}  // namespace

// Reads `raw` as an integer with `decimals` places, so "12.5" with 2 gives 1250. False means that
// it is not a number, while a number that is too large throws.
bool ParseDecimal(QStringView raw, int decimals, int64_t& out) {
    const QStringView text = raw.trimmed();
    if (text.contains(u'e') || text.contains(u'E')) {
        // Exponent notation: read as a double and round; rare enough not to need exactness.
        bool ok = false;
        const double d = QLocale::c().toDouble(text, &ok);
        if (!ok || !std::isfinite(d))
            return false;
        const double scaled = std::round(d * double(kPow10[decimals]));
        // The limit lies just under the int64_t maximum of about 9.223e18, so the cast below is
        // defined. "1.5e3" with 2 decimals gives 150000 and passes.
        if (std::fabs(scaled) >= 9.2e18)
            ThrowOverflow();
        out = int64_t(scaled);
        return true;
    }
    switch (ParseDecimalText(text, decimals, out)) {
    case TDecimalTextResult::Ok: return true;
    case TDecimalTextResult::Overflow: ThrowOverflow();
    case TDecimalTextResult::NotANumber: break;
    }
    return false;
}

// Turns a stored integer into ten-thousandths: 1250 at scale -2 is 12.50 and becomes 125000 ticks.
// False means that the product does not fit.
bool ScaledToTicks(int64_t value, int scale, int64_t& ticks) {
    const int decimals = -scale;
    if (decimals <= 4)
        return !__builtin_mul_overflow(value, kPow10[4 - decimals], &ticks);
    const int64_t divisor = kPow10[std::min(decimals - 4, 18)];
    int64_t q = value / divisor;
    const int64_t r = value % divisor;
    const int64_t twice = 2 * (r < 0 ? -r : r);   // r < divisor <= 1e18, so no overflow
    // An exact half goes to the even neighbour: at scale -5, 25 gives 2 rest 5 and stays 2, while
    // 35 gives 3 rest 5 and becomes 4.
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += value < 0 ? -1 : 1;
    ticks = q;
    return true;
}

// `neededBytes` is set only together with a result of false. Conversion and range failures throw
// after the null flag has been cleared, so after an exception the slot does not hold a complete
// value.
bool EncodeValue(const FieldSlot& slot, const QVariant& value, unsigned char* buffer, const BlobContext& blobs,
                 unsigned& neededBytes) {
    auto* nullFlag = reinterpret_cast<short*>(buffer + slot.nullOffset);
    unsigned char* data = buffer + slot.offset;
    // NULL is an invalid variant or a nullptr. A null QString inside a valid variant is stored as
    // empty text.
    if (!value.isValid() || value.metaType().id() == QMetaType::Nullptr) {
        *nullFlag = -1;
        return true;
    }
    *nullFlag = 0;
    switch (slot.type) {
    case FbSqlType::Short:
    case FbSqlType::Long:
    case FbSqlType::Int64: {
        int64_t n = 0;
        // The slot's negative scale gives the number of decimals: "12.50" at scale -2 is stored as
        // 1250.
        if (!ScaledFromVariant(value, slot.scale < 0 ? -slot.scale : 0, n))
            ThrowConversion(slot, value);
        if (slot.type == FbSqlType::Short) {
            // The range applies to the scaled number: 327.68 at scale -2 is 32768, one past the
            // SMALLINT maximum, although the value itself looks small.
            if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
                ThrowOverflow();
            const int16_t v = int16_t(n);
            std::memcpy(data, &v, sizeof v);
        } else if (slot.type == FbSqlType::Long) {
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                ThrowOverflow();
            const int32_t v = int32_t(n);
            std::memcpy(data, &v, sizeof v);
        } else {
            std::memcpy(data, &n, sizeof n);
        }
        return true;
    }
    case FbSqlType::Float:
    case FbSqlType::Double:
    case FbSqlType::DFloat: {
        double d = 0;
        if (!DoubleFromVariant(value, d))
            ThrowConversion(slot, value);
        if (slot.type == FbSqlType::Float) {
            const float f = float(d);
            std::memcpy(data, &f, sizeof f);
        } else {
            std::memcpy(data, &d, sizeof d);
        }
        return true;
    }
    case FbSqlType::Timestamp: {
        QDate date;
        QTime time;
        if (!DateTimeFromVariant(value, date, time))
            ThrowConversion(slot, value);
        ISC_TIMESTAMP ts{EncodeDate(date), EncodeTime(time)};
        std::memcpy(data, &ts, sizeof ts);
        return true;
    }
    case FbSqlType::TypeDate: {
        QDate date;
        QTime time;
        if (!DateTimeFromVariant(value, date, time))
            ThrowConversion(slot, value);
        const ISC_DATE d = EncodeDate(date);
        std::memcpy(data, &d, sizeof d);
        return true;
    }
    case FbSqlType::TypeTime: {
        QTime time;
        const int id = value.metaType().id();
        if (id == QMetaType::QTime)
            time = value.toTime();
        else if (id == QMetaType::QDateTime)
            time = value.toDateTime().time();
        else if (!(IsTextVariant(value) && TimeFromText(value.toString(), time)))
            ThrowConversion(slot, value);
        // Catches an invalid QTime and the time of an invalid QDateTime, which the first two
        // branches pass on unchecked.
        if (!time.isValid())
            ThrowConversion(slot, value);
        const ISC_TIME t = EncodeTime(time);
        std::memcpy(data, &t, sizeof t);
        return true;
    }
    case FbSqlType::Boolean: {
        bool b = false;
        const int id = value.metaType().id();
        // Text must be true, false, 1 or 0, with case and outer blanks ignored; a word such as yes
        // is a conversion error. Other values are true when their integer form is not zero.
        if (IsTextVariant(value)) {
            const QString t = value.toString().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
                b = true;
            else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
                b = false;
            else
                ThrowConversion(slot, value);
        } else if (id == QMetaType::Bool || value.canConvert<qlonglong>()) {
            b = id == QMetaType::Bool ? value.toBool() : value.toLongLong() != 0;
        } else {
            ThrowConversion(slot, value);
        }
        *data = b ? FB_TRUE : FB_FALSE;
        return true;
    }
    case FbSqlType::Varying: {
        // Straight into the buffer when it surely fits; otherwise through a temporary to learn the size.
        if (value.metaType().id() == QMetaType::QString && slot.charSet != 1) {
            const QString& s = *static_cast<const QString*>(value.constData());
            QStringEncoder encoder(QStringEncoder::Utf8);
            // requiredSpace is a worst case, so a string that fails here may still fit; the path
            // below measures its real size.
            if (encoder.requiredSpace(s.size()) <= qsizetype(slot.length)) {
                // A VARCHAR field is a two-byte length followed by the bytes, and slot.length does
                // not include those two.
                char* begin = reinterpret_cast<char*>(data + 2);
                char* end = encoder.appendToBuffer(begin, s);
                const uint16_t len = uint16_t(end - begin);
                std::memcpy(data, &len, sizeof len);
                return true;
            }
        }
        const QByteArray bytes = TextBytes(value, slot.charSet);
        // A null QByteArray value also yields null bytes, but it can convert to a string and so
        // passes as empty text.
        if (bytes.isNull() && !value.canConvert<QString>())
            ThrowConversion(slot, value);
        if (unsigned(bytes.size()) > slot.length) {
            neededBytes = unsigned(bytes.size());
            return false;
        }
        const uint16_t len = uint16_t(bytes.size());
        std::memcpy(data, &len, sizeof len);
        std::memcpy(data + 2, bytes.constData(), size_t(bytes.size()));
        return true;
    }
    case FbSqlType::Text: {
        const QByteArray bytes = TextBytes(value, slot.charSet);
        if (unsigned(bytes.size()) > slot.length) {
            neededBytes = unsigned(bytes.size());
            return false;
        }
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
        // CHAR has no length field, so the rest of the field is filled with blanks.
        std::memset(data + bytes.size(), ' ', slot.length - unsigned(bytes.size()));
        return true;
    }
    case FbSqlType::Blob: {
        ISC_QUAD id{};
        // The content goes to the server now, during encoding; the field itself receives just the
        // id.
        WriteBlob(blobs, TextBytes(value, slot.charSet), id);
        std::memcpy(data, &id, sizeof id);
        return true;
    }
    case FbSqlType::Null:
        // "? IS NULL": only the null flag matters.
        return true;
    default:
        ThrowConversion(slot, value);
    }
}

namespace {

// A SMALLINT, INTEGER or BIGINT slot's value, widened.
int64_t ReadInteger(const FieldSlot& slot, const unsigned char* data) {
    if (slot.type == FbSqlType::Short) {
        int16_t v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    if (slot.type == FbSqlType::Long) {
        int32_t v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    int64_t v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

// A scaled integer as money ticks; one that does not fit is an overflow.
int64_t ScaledTicks(int64_t n, int scale) {
    int64_t ticks = 0;
    if (!ScaledToTicks(n, scale, ticks))
        ThrowOverflow();
    return ticks;
}

}  // namespace

// Reads back what EncodeValue lays out; a nonzero null flag yields an invalid QVariant.
void DecodeValue(const FieldSlot& slot, const unsigned char* buffer, const BlobContext& blobs, bool trimFixedChar,
                 QVariant& out) {
    if (*reinterpret_cast<const short*>(buffer + slot.nullOffset)) {
        out = QVariant();
        return;
    }
    const unsigned char* data = buffer + slot.offset;
    switch (slot.type) {
    case FbSqlType::Short:
    case FbSqlType::Long:
    case FbSqlType::Int64: {
        const int64_t n = ReadInteger(slot, data);
        if (slot.scale < 0) {
            // More than four decimals are rounded to ticks: 1234567 at scale -6, that is 1.234567,
            // becomes 12346, or 1.2346.
            const int64_t ticks = ScaledTicks(n, slot.scale);
            out = QVariant::fromValue(TMoney::FromTicks(ticks));
        } else if (slot.type == FbSqlType::Int64) {
            out = QVariant(qint64(n));
        } else {
            out = QVariant(int(n));
        }
        return;
    }
    case FbSqlType::Float: {
        float f;
        std::memcpy(&f, data, sizeof f);
        out = QVariant(double(f));
        return;
    }
    case FbSqlType::Double:
    case FbSqlType::DFloat: {
        double d;
        std::memcpy(&d, data, sizeof d);
        out = QVariant(d);
        return;
    }
    case FbSqlType::Timestamp: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, data, sizeof ts);
        // UTC here only carries the wall-clock value; DateTimeFromVariant reads such a date-time
        // back without a shift.
        out = QVariant(QDateTime(DecodeDate(ts.timestamp_date), DecodeTime(ts.timestamp_time), Qt::UTC));
        return;
    }
    case FbSqlType::TypeDate: {
        ISC_DATE d;
        std::memcpy(&d, data, sizeof d);
        out = QVariant(DecodeDate(d));
        return;
    }
    case FbSqlType::TypeTime: {
        ISC_TIME t;
        std::memcpy(&t, data, sizeof t);
        out = QVariant(DecodeTime(t));
        return;
    }
    case FbSqlType::Boolean:
        out = QVariant(*data != 0);
        return;
    case FbSqlType::Varying: {
        uint16_t len;
        std::memcpy(&len, data, sizeof len);
        out = QVariant(DecodeText(reinterpret_cast<const char*>(data + 2), len, slot.charSet));
        return;
    }
    case FbSqlType::Text: {
        const char* text = reinterpret_cast<const char*>(data);
        int len = int(slot.length);
        if (trimFixedChar) {
            while (len > 0 && text[len - 1] == ' ')
                --len;
            out = QVariant(DecodeText(text, len, slot.charSet));
            return;
        }
        // A multi-byte character set pads to the byte length; keep the declared length in characters.
        QString s = DecodeText(text, len, slot.charSet);
        // CHAR(5) in UTF-8 takes 20 bytes, so "abc" arrives with 17 blanks and is cut to "abc" and
        // two. The loop removes blanks only and stops at another character.
        if (s.size() > slot.charLength) {
            qsizetype keep = s.size();
            while (keep > slot.charLength && s[keep - 1] == QLatin1Char(' '))
                --keep;
            s.truncate(keep);
        }
        out = QVariant(s);
        return;
    }
    case FbSqlType::Blob: {
        ISC_QUAD id;
        std::memcpy(&id, data, sizeof id);
        QByteArray bytes = ReadBlob(blobs, id);
        if (slot.subType == 1)
            out = QVariant(DecodeText(bytes.constData(), int(bytes.size()), slot.charSet));
        else
            out = QVariant(std::move(bytes));
        return;
    }
    default:
        out = QVariant();
        return;
    }
}

namespace {

// Whether every byte is below 0x80, eight at a time.
bool IsAscii(const char* text, qsizetype n) {
    // ORs all bytes together and tests the top bits once at the end; 11 bytes are one word and
    // three single bytes. Empty text counts as ASCII.
    uint64_t high = 0;
    qsizetype k = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t word;
        std::memcpy(&word, text + k, sizeof word);
        high |= word;
    }
    for (; k < n; ++k)
        high |= uint64_t(static_cast<unsigned char>(text[k]));
    return (high & 0x8080808080808080ULL) == 0;
}

void Spill(const FieldSlot& slot, const unsigned char* buffer, const BlobContext& blobs, bool trimFixedChar,
           TRowCell& out, QVariant& spill) {
    // The cell only points at `spill`, so that variant must stay where it is, unchanged, as long
    // as the cell is used.
    DecodeValue(slot, buffer, blobs, trimFixedChar, spill);
    out.kind = TRowCell::Value;
    out.value = &spill;
}

}  // namespace

// Works like DecodeValue without building a QVariant for the usual types. Text cells point into
// the message buffer, so nothing is copied and the next row overwrites them. In the switch a
// `return` means that the cell is complete, and a `break` leads to Spill.
void DecodeCell(const FieldSlot& slot, const unsigned char* buffer, const BlobContext& blobs, bool trimFixedChar,
                TRowCell& out, QVariant& spill) {
    // Cleared first, since a cell may be reused from row to row and not every kind sets both.
    out.n = 0;
    out.i = 0;
    if (*reinterpret_cast<const short*>(buffer + slot.nullOffset)) {
        out.kind = TRowCell::Null;
        return;
    }
    const unsigned char* data = buffer + slot.offset;
    switch (slot.type) {
    case FbSqlType::Short:
    case FbSqlType::Long:
    case FbSqlType::Int64: {
        const int64_t n = ReadInteger(slot, data);
        if (slot.scale < 0) {
            const int64_t ticks = ScaledTicks(n, slot.scale);
            out.kind = TRowCell::Money;
            out.i = ticks;
        } else {
            out.kind = slot.type == FbSqlType::Int64 ? TRowCell::LargeInt : TRowCell::Int;
            out.i = n;
        }
        return;
    }
    case FbSqlType::Float: {
        float f;
        std::memcpy(&f, data, sizeof f);
        out.kind = TRowCell::Double;
        out.d = double(f);
        return;
    }
    case FbSqlType::Double:
    case FbSqlType::DFloat:
        out.kind = TRowCell::Double;
        std::memcpy(&out.d, data, sizeof out.d);
        return;
    case FbSqlType::Timestamp: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, data, sizeof ts);
        // The plain arithmetic below holds only within these limits; a value outside them is left
        // to DecodeValue.
        if (ts.timestamp_date < kFirstDate || ts.timestamp_date > kLastDate || ts.timestamp_time >= kTimeUnitsPerDay)
            break;
        out.kind = TRowCell::DateTime;
        // The cell holds a Julian day in `i` and milliseconds in `n`: a stored 40587 gives
        // 2440588, which is 1970-01-01.
        out.i = qint64(ts.timestamp_date) + kFirstDayJulian;
        out.n = int(ts.timestamp_time / 10);
        return;
    }
    case FbSqlType::TypeDate: {
        ISC_DATE d;
        std::memcpy(&d, data, sizeof d);
        if (d < kFirstDate || d > kLastDate)
            break;
        out.kind = TRowCell::Date;
        out.i = qint64(d) + kFirstDayJulian;
        return;
    }
    case FbSqlType::TypeTime: {
        ISC_TIME t;
        std::memcpy(&t, data, sizeof t);
        if (t >= kTimeUnitsPerDay)
            break;
        out.kind = TRowCell::Time;
        out.i = qint64(t / 10);
        return;
    }
    case FbSqlType::Boolean:
        out.kind = TRowCell::Bool;
        out.i = *data != 0 ? 1 : 0;
        return;
    case FbSqlType::Varying: {
        uint16_t len;
        std::memcpy(&len, data, sizeof len);
        const char* text = reinterpret_cast<const char*>(data + 2);
        // ASCII bytes mean the same in UTF-8 and Latin-1, so such text can be used in place. Text
        // with an umlaut needs real decoding and is spilled.
        if (slot.charSet != 1 && !IsAscii(text, len))
            break;
        out.kind = TRowCell::Latin1;
        out.text = text;
        out.n = len;
        return;
    }
    case FbSqlType::Text: {
        const char* text = reinterpret_cast<const char*>(data);
        int len = int(slot.length);
        if (slot.charSet != 1 && !IsAscii(text, len))
            break;
        // Trimmed, or (one byte a character) padded to the declared length in characters.
        const int keep = trimFixedChar ? 0 : slot.charLength;
        while (len > keep && text[len - 1] == ' ')
            --len;
        out.kind = TRowCell::Latin1;
        out.text = text;
        out.n = len;
        return;
    }
    default:
        break;
    }
    // Blobs and other types without a cell form arrive here, along with the values refused above.
    Spill(slot, buffer, blobs, trimFixedChar, out, spill);
}

}  // namespace ostrivo::fb
