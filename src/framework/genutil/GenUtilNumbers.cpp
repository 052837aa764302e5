/*
 * Works on the values passed in and keeps no state between calls. The digit helpers share one
 * test, IsDigitChar, which accepts only the ten ASCII digits, so digits of other scripts are
 * dropped or refused. Input that cannot be converted is reported by an exception, not by a special
 * result. The number prompt is the exception: its request is filled here and answered by the
 * object GenUtilsPrompts() returns.
 */
#include "framework/genutil/GenUtilNumbers.h"

#include "framework/genutil/GenUtilPrompts.h"

#include <QFileInfo>
#include <cstdint>
#include <limits>

namespace {

[[noreturn]] void AssertionFailed(const char* message, const char* file, int line) {
    // Only the file's own name goes into the message, without its folders.
    throw EGenUtilsAssertion(QStringLiteral("%1 (%2, line %3)")
                                 .arg(QLatin1String(message), QFileInfo(QString::fromUtf8(file)).fileName())
                                 .arg(line));
}

// The word that starts at `from`: the characters up to the next blank, at most `size` of them.
QString WordAt(const QString& text, qsizetype from, int size) {
    // A blank at `from`, or a `size` of zero or less, gives an empty word.
    QString word;
    for (qsizetype i = from; i < text.size() && word.size() < size && text.at(i) != u' '; ++i)
        word += text.at(i);
    return word;
}

}  // namespace

QString PadText(const QString& text, const QString& where, quint8 length, QChar fill, bool truncate) {
    QString result = text.trimmed();
    const qsizetype d = qsizetype(length) - result.size();
    // Checked before any cutting, so a text more than 128 characters too long fails even with
    // `truncate`; so does filling by more than 127, such as "42" to length 200.
    if (d < -128 || d > 127)
        throw std::range_error("Range check error");
    const QString fillText = d > 0 ? QString(d, fill) : QString();
    if (where.compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0)
        result = fillText + result;
    else
        result += fillText;
    // Cutting keeps the left end, also when `where` is "begin".
    if (truncate && d < 0)
        result.truncate(length);
    return result;
}

QString RemoveNonDigits(const QString& text) {
    QString result;
    for (QChar c : text)
        if (IsDigitChar(c))
            result += c;
    return result;
}

QString StripNonDigits(const QString& text, bool keepPoint) {
    QString result;
    for (QChar c : text.trimmed())
        if (IsDigitChar(c) || (keepPoint && c == u'.'))
            result += c;
    return result;
}

int DigitsToInteger(const QString& text) {
    // A minus sign is dropped like any other character: "-12" gives 12, and "12-34" gives 1234.
    const QString digits = RemoveNonDigits(text.trimmed());
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(digits).toStdString());
    return value;
}

bool IsAllDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!IsDigitChar(c))
            return false;
    return true;
}

bool IsDigitChar(QChar c) {
    return c >= u'0' && c <= u'9';
}

void RemoveFirstOccurrence(QString& text, const QString& part) {
    if (part.isEmpty())
        return;
    const qsizetype at = text.indexOf(part, 0, Qt::CaseSensitive);
    if (at >= 0)
        text.remove(at, part.size());
}

QChar DelimiterChar(const QString& text, const QString& defaultText) {
    if (!text.isEmpty())
        return text.at(0);
    if (!defaultText.isEmpty())
        return defaultText.at(0);
    return u',';
}

QString BoolToTF(bool value) {
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

QString TFFromBool(bool value) {
    return BoolToTF(value);
}

bool IsHoliday(const QDate&) {
    // GetLastWorkingDayOfMonth asks here about each weekday it tries, so a different answer here
    // moves its result.
    return false;
}

QDate IncPeriodNormalized(TtvnPeriodType type, int count, const QDate& date) {
    return IncPeriod(type, count, true, date);
}

int TGenUtilsNumbers::HexStrToInt(const QString& hex) const {
    std::int64_t value = 0;
    for (QChar c : hex.toUpper()) {
        int digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            AssertionFailed("Not a hex string", __FILE__, __LINE__);
        // Each digit shifts the value by four bits: "1F" gives 1, then 1 * 16 + 15 = 31. The limit
        // is that of a signed 64-bit number, so "8000000000000000" already overflows.
        if (__builtin_mul_overflow(value, std::int64_t(16), &value) ||
            __builtin_add_overflow(value, std::int64_t(digit), &value))
            throw std::overflow_error("Arithmetic overflow");
    }
    // Higher bits are dropped without an error: "FFFFFFFF" gives -1 and "100000000" gives 0.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu));
}

QString TGenUtilsNumbers::AbbreviateString(const QString& text, int wordSize, int singleWordSize) const {
    // QString::left returns the whole text for a negative count, hence the lower bound of 0.
    if (!text.contains(u' '))
        return text.left(qMax(singleWordSize, 0));
    const QString dot = QStringLiteral(". ");
    // "General Fund" with a `wordSize` of 3 gives "Gen. Fun. ", the last blank included. Each
    // further blank in a row adds a bare ". ".
    QString result = WordAt(text, 0, wordSize) + dot;
    // A blank in the last place starts no word.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i) == u' ')
            result += WordAt(text, i + 1, wordSize) + dot;
    return result;
}

int TGenUtilsNumbers::GetMeANumber(const QString& formCaption, const QString& labelCaption,
                                   const QString& subsetRadioCaption, bool showAllRadio, bool showSubsetRadio,
                                   bool showAllButton, int defaultValue, int maximum, int minimum) const {
    TNumberPromptRequest request;
    request.formCaption = formCaption;
    request.labelCaption = labelCaption;
    request.subsetRadioCaption = subsetRadioCaption;
    request.showAllRadio = showAllRadio;
    request.showSubsetRadio = showSubsetRadio;
    request.showAllButton = showAllButton;
    request.value = defaultValue;
    // The parameter list has `maximum` before `minimum`; both are int, so swapped arguments would
    // still compile.
    request.minimum = minimum;
    request.maximum = maximum;
    // A caller can tell -999 from a real answer only when its range leaves that number out.
    return GenUtilsPrompts().AskNumber(request).value_or(-999);
}

QDate TGenUtilsNumbers::GetLastWorkingDayOfMonth(const QDate& date) const {
    QDate day = LastDayOfMonth(date);
    // A month ending on Sunday the 31st steps back over Saturday to Friday the 29th. An invalid
    // date ends the loop at once and is returned as it is.
    while (day.isValid() && (day.dayOfWeek() == Qt::Saturday || day.dayOfWeek() == Qt::Sunday || IsHoliday(day)))
        day = day.addDays(-1);
    return day;
}
