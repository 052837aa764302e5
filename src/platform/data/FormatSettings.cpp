/*
 * Turns dates, times, numbers and money into text and reads dates and times back, using patterns.
 * Plain conversions take their patterns from one shared settings object, so a change there affects
 * later calls; parsing and names use the C locale, whatever the user's system is set to. The
 * readers try a list of formats in order and return nothing when none fits. The pattern formatters
 * scan the stored notation themselves: date patterns run in a single pass, while number patterns
 * are split into sections, parsed into a digit layout and then filled with already rounded digits.
 */
#include "platform/data/FormatSettings.h"

#include <QLocale>
#include <QTimeZone>
#include <cmath>

// The object is built on the first call and handed out by mutable reference, so callers change the
// settings for the whole process through it.
TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

// An invalid date gives an empty string, so an unset field shows as blank; TimeToText does the
// same.
QString DateToText(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, FormatSettings().ShortDateFormat) : QString();
}

QString TimeToText(const QTime& time) {
    return time.isValid() ? QLocale::c().toString(time, FormatSettings().LongTimeFormat) : QString();
}

QString DateTimeToText(const QDateTime& value) {
    if (!value.isValid())
        return QString();
    QString text = DateToText(value.date());
    // Midnight stands for "no time given", so a value at exactly 00:00 shows its date only.
    if (value.time() != QTime(0, 0))
        text += u' ' + TimeToText(value.time());
    return text;
}

// Puts the two digits in the current century, then shifts by a hundred years if that falls outside
// the window. With currentYear 2090 the window is 2011 to 2110: 5 gives 2005, which is not above
// 2010, so it becomes 2105.
int ExpandTwoDigitYear(int twoDigitYear, int currentYear) {
    // The second modulo brings negative input into 0..99: -1 becomes 99.
    const int yy = ((twoDigitYear % 100) + 100) % 100;
    int full = currentYear - currentYear % 100 + yy;
    if (full > currentYear + 20)
        full -= 100;
    else if (full <= currentYear - 80)
        full += 100;
    return full;
}

int ExpandTwoDigitYear(int twoDigitYear) { return ExpandTwoDigitYear(twoDigitYear, QDate::currentDate().year()); }

namespace {

QDate WithCentury(QDate d, bool twoDigitYear) {
    if (!twoDigitYear || !d.isValid())
        return d;
    // Only the last two digits of the parsed year count; the century the parser assumed is thrown
    // away.
    return QDate(ExpandTwoDigitYear(d.year() % 100), d.month(), d.day());
}

}  // namespace

std::optional<QDate> TextToDate(QStringView text) {
    QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    const QLocale c = QLocale::c();
    // The configured format comes first, so it wins when a text fits several. The four-digit forms
    // must precede the two-digit ones below, which replace the century.
    for (const QString& f : {FormatSettings().ShortDateFormat, QStringLiteral("M/d/yyyy"),
                             QStringLiteral("yyyy-MM-dd"), QStringLiteral("M-d-yyyy"), QStringLiteral("M.d.yyyy")}) {
        QDate d = c.toDate(t, f);
        if (d.isValid())
            return d;
    }
    for (const QString& f : {QStringLiteral("M/d/yy"), QStringLiteral("M-d-yy")}) {
        QDate d = c.toDate(t, f);
        if (d.isValid())
            return WithCentury(d, true);
    }
    return std::nullopt;
}

std::optional<QTime> TextToTime(QStringView text) {
    // Upper case lets "2:30 pm" match the AP formats. A text with no AM or PM, such as "14:30",
    // fails those and reaches the 24-hour forms at the end.
    QString t = text.trimmed().toString().toUpper();
    if (t.isEmpty())
        return std::nullopt;
    const QLocale c = QLocale::c();
    for (const char* f : {"h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP", "H:mm:ss.zzz", "H:mm:ss", "H:mm"}) {
        QTime time = c.toTime(t, QString::fromLatin1(f));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QDateTime> TextToDateTime(QStringView text) {
    QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    // The clock reading is kept and relabelled as UTC without shifting it:
    // "2024-03-05T10:00:00+02:00" becomes 10:00 UTC. Every result of this function is such a
    // zoneless date-time.
    if (iso.isValid())
        return QDateTime(iso.date(), iso.time(), Qt::UTC);
    // Splitting at the first blank leaves "2:30 PM" whole in "3/5/2024 2:30 PM". The T is looked
    // for only when there is no blank.
    qsizetype split = t.indexOf(u' ');
    if (split < 0)
        split = t.indexOf(u'T');
    if (split < 0) {
        auto d = TextToDate(t);
        if (!d)
            return std::nullopt;
        // A date alone becomes midnight, which DateTimeToText writes back as a date alone.
        return QDateTime(*d, QTime(0, 0), Qt::UTC);
    }
    auto d = TextToDate(QStringView(t).left(split));
    auto time = TextToTime(QStringView(t).mid(split + 1));
    // Both halves must be readable; a good date with a bad time is refused rather than cut to the
    // date.
    if (!d || !time)
        return std::nullopt;
    return QDateTime(*d, *time, Qt::UTC);
}

// Example: 2024-03-05 14:07 with "m/d/yyyy h:mm am/pm" gives "3/5/2024 2:07 PM". The first m is
// the month, while mm follows an hour and so means minutes.
QString FormatDateTimePattern(const QString& pattern, const QDateTime& value) {
    const QLocale c = QLocale::c();
    const QString lower = pattern.toLower();
    // Decided for the whole pattern before the loop, because the marker usually stands after the
    // hour it affects.
    const bool twelveHour = lower.contains(u"am/pm") || lower.contains(u"a/p") || lower.contains(u"ampm");
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // True from an hour until the next date, minute or second part; it decides whether m means
    // month or minute.
    bool afterHour = false;
    qsizetype i = 0;
    // Counts how often the letter repeats from position i, ignoring case, and leaves i where it
    // is; the end of the loop moves past the run.
    auto run = [&](QChar ch) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == ch)
            ++n;
        return n;
    };
    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    while (i < pattern.size()) {
        QChar ch = pattern[i];
        QChar lc = ch.toLower();
        if (ch == u'"' || ch == u'\'') {
            // Without a closing quote the rest of the pattern is literal, and i then lands past
            // the end, which stops the loop.
            qsizetype end = pattern.indexOf(ch, i + 1);
            if (end < 0)
                end = pattern.size();
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // The markers must be tested before the single letters, or the m in "am/pm" would be
        // written as a month.
        if (lower.mid(i, 5) == u"am/pm") {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        if (lower.mid(i, 3) == u"a/p") {
            out += t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            i += 3;
            continue;
        }
        if (lower.mid(i, 4) == u"ampm") {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        qsizetype n = (lc == u'd' || lc == u'm' || lc == u'y' || lc == u'h' || lc == u'n' || lc == u's' || lc == u'z')
                          ? run(lc)
                          : 1;
        if (lc == u'd') {
            // Five or more d's write the date in the configured short format.
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += two(d.day());
            else if (n == 3) out += c.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4) out += c.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else out += DateToText(d);
            afterHour = false;
        } else if (lc == u'm') {
            // Only m and mm can mean minutes; mmm and longer stay month names even after an hour.
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            } else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += two(d.month());
            else if (n == 3) out += c.monthName(d.month(), QLocale::ShortFormat);
            else out += c.monthName(d.month(), QLocale::LongFormat);
            afterHour = false;
        } else if (lc == u'y') {
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
            afterHour = false;
        } else if (lc == u'h') {
            int h = t.hour();
            if (twelveHour) {
                // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : two(h);
            afterHour = true;
        } else if (lc == u'n') {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
            afterHour = false;
        } else if (lc == u's') {
            out += n == 1 ? QString::number(t.second()) : two(t.second());
            afterHour = false;
        } else if (lc == u'z') {
            // Seven milliseconds show as "7" for z and "007" for zzz.
            out += n >= 3 ? QString::number(t.msec()).rightJustified(3, u'0') : QString::number(t.msec());
        } else {
            // Other characters are copied in their own case and leave afterHour set, so the colon
            // in "h:mm" does not turn the minutes into a month.
            out += ch;
        }
        i += n;
    }
    return out;
}

namespace {

// The layout of one pattern section: literal text around the number, the least integer digits, and
// the least and most decimals.
struct NumberSection {
    QString prefix, suffix;
    int minInt = 0, minDec = 0, maxDec = 0;
    bool thousands = false;
};

QString Unquote(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = s.indexOf(c, i + 1);
            if (end < 0)
                end = s.size();
            out += s.mid(i + 1, end - i - 1);
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

// The number runs from the first to the last placeholder outside quotes; the text on either side
// is literal. "$#,##0.0#" gives prefix "$", minInt 1, thousands on, minDec 1 and maxDec 2.
NumberSection ParseSection(const QString& s) {
    NumberSection sec;
    qsizetype first = -1, last = -1;
    bool quoted = false;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        // Placeholders inside quotes are literal text and must not extend the number.
        if (quoted) {
            if (c == quote)
                quoted = false;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quoted = true;
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        sec.prefix = Unquote(s);
        return sec;
    }
    sec.prefix = Unquote(s.left(first));
    sec.suffix = Unquote(s.mid(last + 1));
    QString body = s.mid(first, last - first + 1);
    qsizetype point = body.indexOf(u'.');
    QString intPart = point < 0 ? body : body.left(point);
    QString decPart = point < 0 ? QString() : body.mid(point + 1);
    sec.thousands = intPart.contains(u',');
    sec.minInt = int(intPart.count(u'0'));
    sec.minDec = int(decPart.count(u'0'));
    sec.maxDec = sec.minDec + int(decPart.count(u'#'));
    return sec;
}

// `digits`: the magnitude rounded to sec.maxDec places, "1234.50".
QString ApplySection(const NumberSection& sec, QString digits) {
    qsizetype point = digits.indexOf(u'.');
    QString intPart = point < 0 ? digits : digits.left(point);
    QString decPart = point < 0 ? QString() : digits.mid(point + 1);
    // Zeros beyond minDec are optional: with "0.0##" the digits "1.500" become "1.5".
    while (decPart.size() > sec.minDec && decPart.endsWith(u'0'))
        decPart.chop(1);
    // Without a 0 before the point the lone zero is dropped, so "#.##" shows a half as ".5".
    if (intPart == u"0" && sec.minInt == 0)
        intPart.clear();
    while (intPart.size() < sec.minInt)
        intPart.prepend(u'0');
    // Working from the right keeps the remaining positions valid after each insert: 1234567 gets
    // commas at 4 and then at 1.
    if (sec.thousands)
        for (qsizetype pos = intPart.size() - 3; pos > 0; pos -= 3)
            intPart.insert(pos, u',');
    QString number = intPart;
    if (!decPart.isEmpty())
        number += u'.' + decPart;
    // When "#" has dropped every digit of a zero, one 0 is put back so that the number is never
    // blank.
    if (number.isEmpty())
        number = QStringLiteral("0");
    return sec.prefix + number + sec.suffix;
}

template <class Digits>
QString FormatWith(const QString& pattern, bool negative, bool zero, Digits digitsFor) {
    // Sections are positive, negative and zero, in that order; a missing or empty one falls back
    // to the first. The negative section supplies its own sign: -1234.5 with
    // "$#,##0.00;($#,##0.00)" gives "($1,234.50)".
    QStringList sections = pattern.split(u';');
    int which = 0;
    if (zero && sections.size() >= 3 && !sections[2].isEmpty())
        which = 2;
    else if (negative && sections.size() >= 2 && !sections[1].isEmpty())
        which = 1;
    NumberSection sec = ParseSection(sections[which]);
    // The digits are requested only now, because the number of decimals to round to depends on the
    // chosen section.
    QString text = ApplySection(sec, digitsFor(sec.maxDec));
    if (negative && which == 0) {
        // A value that rounds to zero shows no sign.
        bool allZero = std::all_of(text.begin(), text.end(), [](QChar c) { return !c.isDigit() || c == u'0'; });
        if (!allZero)
            text.prepend(u'-');
    }
    return text;
}

}  // namespace

QString FormatNumberPattern(const QString& pattern, double value) {
    if (pattern.isEmpty())
        return QString::number(value, 'g', 15);
    double magnitude = std::fabs(value);
    return FormatWith(pattern, value < 0, value == 0, [&](int decimals) {
        // Half away from zero at the shown places (the binary value may sit just below a half).
        double scale = std::pow(10.0, decimals);
        // 1.005 at two places scales to just under 100.5; the tiny addition lifts it over the
        // half, so it gives 1.01.
        double rounded = std::floor(magnitude * scale + 0.5 + 1e-9) / scale;
        return QString::number(rounded, 'f', decimals);
    });
}

QString FormatNumberPattern(const QString& pattern, TMoney value) {
    if (pattern.isEmpty())
        return value.ToString(2);
    // The magnitude is formatted and the sign passed separately, since FormatWith adds the minus
    // or uses the negative section.
    TMoney magnitude = value < TMoney() ? -value : value;
    return FormatWith(pattern, value < TMoney(), value.IsZero(),
                      [&](int decimals) { return magnitude.ToString(std::min(decimals, 4)); });
}
