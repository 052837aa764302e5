/*
 * Turns option text into naive (UTC-labelled) date-times and back. ParseOptionDate trims the text
 * and offers it to TryParse once per form; TryParse combines ScanDate and ScanTime and accepts a
 * result only when the whole text is used up. The scanners take a position by reference and move
 * it only on success, so a failed attempt can be followed by another. Parsed results pass through
 * NormalizedOptionDateTime, which makes day 0 at midnight null.
 */
#include "framework/options/OptionDates.h"

#include "platform/data/FormatSettings.h"

#include <optional>

namespace {

enum class DateOrder { MDY, YMD };

struct DateForm {
    DateOrder order;
    QChar separator;
};

// Parses a run of digits at `pos`; false when there is none.
bool ScanNumber(const QString& s, int& pos, int& value, int& digits) {
    // At most nine digits are taken, so the largest value, 999999999, fits an int. A tenth digit
    // stays unread and makes the caller's next match fail.
    int start = pos;
    qint64 v = 0;
    while (pos < s.size() && s[pos].isDigit() && pos - start < 9) {
        v = v * 10 + s[pos].digitValue();
        ++pos;
    }
    digits = pos - start;
    value = int(v);
    return digits > 0;
}

void SkipBlanks(const QString& s, int& pos) {
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
}

// The number of digits typed decides, not the value: "24" is expanded, while "0024" stays year 24.
int ExpandYear(int year, int digits) {
    if (digits > 2)
        return year;
    return ExpandTwoDigitYear(year);
}

std::optional<QDate> ScanDate(const QString& s, int& pos, const DateForm& form) {
    int p = pos;
    SkipBlanks(s, p);
    int n[3] = {0, 0, 0}, d[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        if (!ScanNumber(s, p, n[count], d[count]))
            return std::nullopt;
        ++count;
        // A separator is consumed only when another number must follow, so "3/4/" fails at the
        // next ScanNumber, while "3/4 9:00" stops after two numbers and leaves the rest for the
        // time.
        if (count < 3 && p < s.size() && s[p] == form.separator)
            ++p;
        else
            break;
    }
    if (count < 2)
        return std::nullopt;
    int year, month, day;
    if (count == 2) {
        // Month and day of the current year, whichever order the full form has.
        year = QDate::currentDate().year();
        month = n[0];
        day = n[1];
    } else if (form.order == DateOrder::YMD) {
        year = ExpandYear(n[0], d[0]);
        month = n[1];
        day = n[2];
    } else {
        month = n[0];
        day = n[1];
        year = ExpandYear(n[2], d[2]);
    }
    // QDate's validity check also sorts out the forms: "03-05-2024" read as year-month-day gives
    // day 2024, is refused here, and is then read as month-day-year.
    QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    pos = p;
    return date;
}

bool MatchesWord(const QString& s, int pos, const QString& word) {
    return s.mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

std::optional<QTime> ScanTime(const QString& s, int& pos) {
    int p = pos;
    SkipBlanks(s, p);
    int part[4] = {0, 0, 0, 0}, digits = 0;
    int count = 0;
    if (!ScanNumber(s, p, part[0], digits))
        return std::nullopt;
    count = 1;
    while (count < 3 && p < s.size() && s[p] == u':') {
        ++p;
        if (!ScanNumber(s, p, part[count], digits))
            return std::nullopt;
        ++count;
    }
    if (count == 3 && p < s.size() && s[p] == u'.') {
        ++p;
        if (!ScanNumber(s, p, part[3], digits))
            return std::nullopt;
        // The fraction is brought to exactly three digits of milliseconds: ".5" becomes 500 and
        // ".1239" becomes 123, cut off rather than rounded.
        while (digits > 3) {
            part[3] /= 10;
            --digits;
        }
        while (digits < 3) {
            part[3] *= 10;
            ++digits;
        }
    }
    SkipBlanks(s, p);
    int hour = part[0];
    if (MatchesWord(s, p, QStringLiteral("AM")) || MatchesWord(s, p, QStringLiteral("PM"))) {
        bool pm = s[p].toUpper() == u'P';
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM
        // gives 12 and 9 PM gives 21.
        hour = hour % 12 + (pm ? 12 : 0);
        p += 2;
    } else if (count == 1) {
        // A bare number is not a time.
        return std::nullopt;
    }
    QTime time(hour, part[1], part[2], part[3]);
    if (!time.isValid())
        return std::nullopt;
    pos = p;
    return time;
}

std::optional<QDateTime> TryParse(const QString& text, const DateForm& form) {
    int pos = 0;
    if (std::optional<QDate> date = ScanDate(text, pos, form)) {
        SkipBlanks(text, pos);
        if (pos >= text.size())
            return QDateTime(*date, QTime(0, 0), Qt::UTC);
        if (std::optional<QTime> time = ScanTime(text, pos)) {
            SkipBlanks(text, pos);
            if (pos >= text.size())
                return QDateTime(*date, *time, Qt::UTC);
        }
    }
    // ScanDate may have moved the position before the rest failed, so the try as a time alone
    // starts again from the beginning.
    pos = 0;
    if (std::optional<QTime> time = ScanTime(text, pos)) {
        SkipBlanks(text, pos);
        if (pos >= text.size())
            return QDateTime(OptionZeroDateTime().date(), *time, Qt::UTC);
    }
    return std::nullopt;
}

}  // namespace

QDateTime OptionZeroDateTime() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

QDateTime NormalizedOptionDateTime(const QDateTime& value) {
    if (!value.isValid())
        return {};
    // Takes over the date and clock reading unchanged and only relabels them as UTC; no time zone
    // conversion happens.
    QDateTime naive(value.date(), value.time(), Qt::UTC);
    if (naive == OptionZeroDateTime())
        return {};
    return naive;
}

QDateTime ParseOptionDate(const QString& text, QString& errorMessage) {
    errorMessage.clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const DateForm forms[] = {
        {DateOrder::MDY, u'/'},
        {DateOrder::YMD, u'-'},  // as the "en-ca" locale writes dates
        {DateOrder::MDY, u'-'},
    };
    // The first form that fits wins, so the order settles ambiguous texts: "01-02-03" is year 01,
    // month 2, day 3.
    for (const DateForm& form : forms)
        if (std::optional<QDateTime> value = TryParse(trimmed, form))
            return NormalizedOptionDateTime(*value);
    errorMessage = QStringLiteral("'%1' is not a valid date").arg(text);
    return {};
}

QString FormatOptionDate(const QDate& date) {
    QDate d = date.isValid() ? date : OptionZeroDateTime().date();
    return QStringLiteral("%1/%2/%3")
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

QString FormatOptionTime(const QTime& time) {
    QTime t = time.isValid() ? time : QTime(0, 0);
    // Hours 0 and 12 both show as 12, and 13 shows as 1, so 00:05:09 becomes "12:05:09 AM".
    int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(t.minute(), 2, 10, QChar(u'0'))
        .arg(t.second(), 2, 10, QChar(u'0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString FormatOptionDateTime(const QDateTime& value) {
    QDateTime v = value.isValid() ? value : OptionZeroDateTime();
    QString text = FormatOptionDate(v.date());
    if (v.time() != QTime(0, 0))
        text += u' ' + FormatOptionTime(v.time());
    return text;
}
