/*
 * Converts between period texts and dates, a period being represented by its last day.
 * PeriodToString writes a date as the text of its period and StringToPeriod reads it back as the
 * end date; PeriodEndDate chains the two, so they must agree on each form. IncPeriod shifts from
 * one end into the neighbouring period and snaps again; starts, counts, boundaries and schedule
 * dates build on these two functions. A null date means no period, and bad text or arguments end
 * in a std::runtime_error.
 */
#include "framework/periods/Periods.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <array>

// Shared by the whole program and asked again on each IncPeriod and PeriodCount call, so a change
// takes effect at once. PeriodEndDate does not consult it and snaps regardless.
TPeriodSnapHook PeriodSnapHook;

EtvnPeriodException::EtvnPeriodException(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

// PeriodTypeFromString turns a row's position back into the enum value, so rows and enum must keep
// the same order.
struct TPeriodTypeInfo {
    const char* Letter;
    const char* Name;
    const char* Sample;
};

// Indexed by TtvnPeriodType.
constexpr std::array<TPeriodTypeInfo, 11> kTypes{{
    {"M", "Monthly", "MM/YYYY or M/YYYY"},
    {"Q", "Quarterly", "Q1/YYYY"},
    {"4", "QuarterSeason", "WINTER/YYYY"},
    {"Y", "Yearly", "YYYY"},
    {"F", "FiscalYearly", "MM/YYYY-YYYY"},
    {"W", "Weekly", "MM/DD/YYYY"},
    {"B", "Biweekly", "MM/DD/YYYY"},
    {"S", "Semimonthly", "MM/P1/YYYY"},
    {"C", "Count", ""},
    {"H", "BiAnnual", "FIRST_HALF/YYYY"},
    {"", "", ""},
}};

const char* const kSeasons[4] = {"WINTER", "SPRING", "SUMMER", "FALL"};

// Being noreturn, it can close a function or a switch case that would otherwise have to return a
// value.
[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Day numbers as the stored dates count them: whole days since 30 December 1899. Biweekly period ends
// are the Saturdays whose day number leaves 7 when divided by 14.
qint64 DayNumber(const QDate& date) {
    // Day 0 is itself a Saturday, so Saturdays from then on have day numbers that are multiples of
    // 7, leaving 0 or 7 when divided by 14.
    static const QDate origin(1899, 12, 30);
    return origin.daysTo(date);
}

// Sunday 1 ... Saturday 7.
int DayOfWeekSundayFirst(const QDate& date) {
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 before 1 is added, and
    // Saturday goes from 6 to 7.
    return date.dayOfWeek() % 7 + 1;
}

// An integer as people type one: optional leading blanks and sign, then digits only.
int ToInt(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    QStringView rest = text.mid(i);
    bool ok = false;
    int value = rest.toInt(&ok);
    // Qt's parser skips leading white space of its own accord, so a tab left after the blanks is
    // refused here. The empty test must precede front().
    if (!ok || rest.isEmpty() || rest.front().isSpace())
        Fail(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// Refuses a short year such as 24 instead of choosing a century for it. The upper limit of 9999 is
// tested by the callers.
void CheckYear(int year) {
    if (year < 100)
        Fail(QStringLiteral("Please enter only 4 digit years"));
}

// The day before the 1st of the month after (year, month).
QDate MonthEnd(int year, int month) {
    CheckYear(year);
    if (month < 1 || month > 12 || year > 9999)
        Fail(QStringLiteral("Invalid argument to date encode"));
    // Going through the next month's 1st takes care of month lengths and leap years: for February
    // 2024, 1 March less a day is the 29th.
    return QDate(year, month, 1).addMonths(1).addDays(-1);
}

QString TwoDigitsWhen(bool twoDigits, int value) {
    return twoDigits ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
}

// Affects only how texts are written. Reading goes through ToInt, which takes "03" and "3" alike,
// so a changed format does not spoil month numbers in older texts.
bool MonthsTwoDigits() {
    return FormatSettings().ShortDateFormat.toUpper().contains(QLatin1String("MM"));
}

bool DaysTwoDigits() {
    return FormatSettings().ShortDateFormat.toUpper().contains(QLatin1String("DD"));
}

// Splits at the first "/"; a text without one is malformed.
std::pair<QString, QString> SplitAtSlash(const QString& text) {
    // Further slashes stay in the second part, which the semimonthly form splits again:
    // "3/P1/2024" becomes "3" and "P1/2024".
    qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        Fail(QStringLiteral("Missing /"));
    return {text.left(slash), text.mid(slash + 1)};
}

QDate SaturdayOnOrAfter(const QDate& date) {
    return date.addDays(7 - DayOfWeekSundayFirst(date));
}

// Returns the last day of the period the text names, or a null date for the two types that have no
// periods. Errors thrown here carry short messages that StringToPeriod replaces with one showing
// the expected form.
QDate ReadPeriodText(const QString& text, TtvnPeriodType type) {
    switch (type) {
    case ptMonthly: {
        auto [month, year] = SplitAtSlash(text);
        return MonthEnd(ToInt(year), ToInt(month));
    }
    case ptQuarterly: {
        auto [quarter, year] = SplitAtSlash(text);
        // The length is tested first, so both index accesses are in range.
        if (quarter.size() != 2 || quarter[0].toUpper() != u'Q' || quarter[1] < u'1' || quarter[1] > u'4')
            Fail(QStringLiteral("Bad quarter"));
        // The quarter's last month is three times its digit: "Q3/2024" gives month 9 and so 30
        // September 2024.
        return MonthEnd(ToInt(year), 3 * (quarter[1].unicode() - u'0'));
    }
    case ptQuarterSeason: {
        auto [season, year] = SplitAtSlash(text);
        const QString upper = season.toUpper();
        for (int i = 0; i < 4; ++i)
            if (upper == QLatin1String(kSeasons[i]))
                return MonthEnd(ToInt(year), 3 * (i + 1));
        Fail(QStringLiteral("Bad season"));
    }
    case ptYearly:
        return MonthEnd(ToInt(text), 12);
    case ptFiscalYearly: {
        auto [month, rest] = SplitAtSlash(text);
        const int firstMonth = ToInt(month);
        // The period is fixed by its first month and first year; the end is the day before that
        // month comes round again. "7/2023-2024" gives 1 July 2024 less a day, 30 June 2024.
        const int firstYear = ToInt(QStringView(rest).left(4));
        CheckYear(firstYear);
        if (firstMonth < 1 || firstMonth > 12 || firstYear + 1 > 9999)
            Fail(QStringLiteral("Invalid argument to date encode"));
        return QDate(firstYear + 1, firstMonth, 1).addDays(-1);
    }
    case ptWeekly:
    case ptBiWeekly: {
        std::optional<QDate> date = TextToDate(text);
        if (!date || !date->isValid())
            Fail(QStringLiteral("'%1' is not a valid date").arg(text));
        QDate saturday = SaturdayOnOrAfter(*date);
        // Of two neighbouring Saturdays only one ends a biweekly period. Saturday 13 January 1900
        // is day 14 with remainder 0, so it moves on to the 20th, day 21.
        if (type == ptBiWeekly && DayNumber(saturday) % 14 < 7)
            saturday = saturday.addDays(7);
        return saturday;
    }
    case ptSemiMonthly: {
        auto [month, rest] = SplitAtSlash(text);
        auto [half, year] = SplitAtSlash(rest);
        if (half.size() != 2 || half[0].toUpper() != u'P' || (half[1] != u'1' && half[1] != u'2'))
            Fail(QStringLiteral("Bad half"));
        // Worked out for both halves, because MonthEnd also checks the month and year before the
        // 15th is built from them.
        const QDate end = MonthEnd(ToInt(year), ToInt(month));
        return half[1] == u'1' ? QDate(end.year(), end.month(), 15) : end;
    }
    case ptBiAnnual: {
        auto [half, year] = SplitAtSlash(text);
        const QString upper = half.toUpper();
        // The text is upper-cased before the comparison, which lets in the "1st HALF" that
        // PeriodToString writes.
        if (upper == QLatin1String("1ST HALF"))
            return MonthEnd(ToInt(year), 6);
        if (upper == QLatin1String("2ND HALF"))
            return MonthEnd(ToInt(year), 12);
        Fail(QStringLiteral("Bad half"));
    }
    case ptCount:
    case ptNone:
        break;
    }
    return QDate();
}

bool SnappingOn(TtvnPeriodType type) {
    // With no hook installed, dates snap to period ends.
    bool snap = true;
    if (PeriodSnapHook)
        PeriodSnapHook(type, snap);
    return snap;
}

// One step of IncPeriod: from a period end to a day inside the next or previous period.
QDate ShiftOnce(TtvnPeriodType type, bool forward, const QDate& date) {
    switch (type) {
    case ptMonthly: return date.addDays(forward ? 1 : -32);
    case ptQuarterly:
    case ptQuarterSeason: return date.addDays(forward ? 84 : -96);
    case ptYearly: return date.addDays(forward ? 1 : -367);
    // A date's month decides which fiscal year it belongs to, so the shift must land in the same
    // month a year away: 30 June 2023 plus 365 days is 29 June 2024, which snaps to the 30th.
    case ptFiscalYearly: return date.addDays(forward ? 365 : -367);
    case ptWeekly: return date.addDays(forward ? 7 : -7);
    case ptBiWeekly: return date.addDays(forward ? 14 : -14);
    case ptSemiMonthly: return date.addDays(forward ? 1 : -18);
    case ptBiAnnual: return date.addDays(forward ? 168 : -192);
    case ptCount:
    case ptNone: break;
    }
    return date;
}

// A step without snapping: calendar months, the day cut back to the target month's length.
QDate ShiftUnsnapped(TtvnPeriodType type, bool forward, const QDate& date) {
    const int sign = forward ? 1 : -1;
    switch (type) {
    case ptMonthly: return date.addMonths(sign);
    case ptQuarterly:
    case ptQuarterSeason: return date.addMonths(3 * sign);
    case ptYearly:
    case ptFiscalYearly: return date.addMonths(12 * sign);
    case ptBiAnnual: return date.addMonths(6 * sign);
    case ptWeekly: return date.addDays(7 * sign);
    case ptBiWeekly: return date.addDays(14 * sign);
    // Half months have no calendar step to follow, so this type ends on a period end even without
    // snapping: 15 March goes to 31 March.
    case ptSemiMonthly: return PeriodEndDate(type, ShiftOnce(type, forward, date));
    case ptCount:
    case ptNone: break;
    }
    return date;
}

// ptCount passes this check and fails later, when IncPeriod or PeriodToString is reached.
void CheckBoundaryArguments(TtvnPeriodType chargeType, TtvnPeriodType groupType, const QDate& date) {
    if (date.isNull())
        Fail(QStringLiteral("Previos or charge thru date is required"));
    if (chargeType == ptNone || groupType == ptNone)
        Fail(QStringLiteral("Invalid period type"));
}

// The period that contains the 1st of the month `months` away from the end date's month.
QDate FirstOfMonthPeriod(TtvnPeriodType type, const QDate& end, int months) {
    if (end.isNull())
        return QDate();
    // Moving from the 1st avoids any cutting back of the day. For the week ending 6 January 2024
    // and one month ahead, 1 February falls in the week ending 3 February.
    return PeriodEndDate(type, QDate(end.year(), end.month(), 1).addMonths(months));
}

// The period that contains 1 January of the year `years` away from the end date's year.
QDate FirstOfYearPeriod(TtvnPeriodType type, const QDate& end, int years) {
    if (end.isNull())
        return QDate();
    return PeriodEndDate(type, QDate(end.year() + years, 1, 1));
}

}  // namespace

QString PeriodTypeToChar(TtvnPeriodType type) {
    return QString::fromLatin1(kTypes[type].Letter);
}

TtvnPeriodType PeriodTypeFromString(const QString& text) {
    if (text.size() != 1)
        Fail(QStringLiteral("tvnPeriodType String cannot be:'%1'").arg(text));
    const QString letter = text.toUpper();
    // Stops before ptNone, so that type cannot be obtained from a text. Letters match in either
    // case.
    for (int i = 0; i < ptNone; ++i)
        if (letter == QLatin1String(kTypes[i].Letter))
            return static_cast<TtvnPeriodType>(i);
    Fail(QStringLiteral("Invalid Periodtype: ") + text);
}

QString PeriodTypeName(const QString& text) {
    return QString::fromLatin1(kTypes[PeriodTypeFromString(text)].Name);
}

QString PeriodFormatHint(TtvnPeriodType type) {
    return QString::fromLatin1(kTypes[type].Sample);
}

// The date may be any day of the period, not just its end. Weekly and biweekly texts show the day
// as given; it becomes a Saturday only when the text is read back.
QString PeriodToString(TtvnPeriodType type, const QDate& date) {
    if (type == ptCount)
        Fail(QStringLiteral("Count-type cannot be converted to date"));
    if (date.isNull())
        return QString();
    const int year = date.year(), month = date.month(), day = date.day();
    const QString yearText = QString::number(year);
    const bool mm = MonthsTwoDigits();
    switch (type) {
    case ptMonthly: return TwoDigitsWhen(mm, month) + u'/' + yearText;
    // Integer division groups the months by three: May gives (5 - 1) / 3 + 1 = 2.
    case ptQuarterly: return QStringLiteral("Q%1/").arg((month - 1) / 3 + 1) + yearText;
    case ptQuarterSeason: return QLatin1String(kSeasons[(month - 1) / 3]) + u'/' + yearText;
    case ptYearly: return yearText;
    case ptFiscalYearly:
        // The fiscal year that ends with the date's month.
        if (month == 12)
            return QStringLiteral("1/%1-%1").arg(year);
        // A date in June 2024 gives "7/2023-2024", the year running from July to June.
        return QStringLiteral("%1/%2-%3").arg(month + 1).arg(year - 1).arg(year);
    case ptWeekly:
    case ptBiWeekly:
        return TwoDigitsWhen(mm, month) + u'/' + TwoDigitsWhen(DaysTwoDigits(), day) + u'/' + yearText;
    case ptSemiMonthly:
        return TwoDigitsWhen(mm, month) + QStringLiteral("/P%1/").arg(day <= 15 ? 1 : 2) + yearText;
    case ptBiAnnual: return (month <= 6 ? QStringLiteral("1st HALF/") : QStringLiteral("2nd HALF/")) + yearText;
    case ptCount:
    case ptNone: break;
    }
    return QString();
}

QDate StringToPeriod(const QString& text, TtvnPeriodType type) {
    // Tested before the type, so an empty text is no date even for ptCount.
    if (text.isEmpty())
        return QDate();
    if (type == ptCount)
        Fail(QStringLiteral("Count-type cannot be converted from period to date"));
    // A hint left standing in the control counts as no entry: for ptQuarterly, "Q1/YYYY" or
    // "q1/yyyy" gives a null date, not an error.
    if (text.toUpper() == PeriodFormatHint(type))
        return QDate();
    try {
        return ReadPeriodText(text, type);
    } catch (const EtvnPeriodException&) {
        throw;
    } catch (const std::exception&) {
        Fail(QStringLiteral("Invalid format: ") + text + QStringLiteral(". Should be of the form: ") +
             PeriodFormatHint(type));
    }
}

QDate LastDayOfMonth(const QDate& date) {
    if (date.isNull())
        return QDate();
    return MonthEnd(date.year(), date.month());
}

// Snaps any day to the end of its period: semimonthly, 10 March 2024 becomes the text for P1 of
// March and comes back as the 15th. A null date gives an empty text and so null again, as does
// ptNone.
QDate PeriodEndDate(TtvnPeriodType type, const QDate& date) {
    // Through the text on purpose: the text is the definition of a period, short date format included.
    return StringToPeriod(PeriodToString(type, date), type);
}

QDate NormalizePeriodDate(TtvnPeriodType type, const QDate& date) {
    return PeriodEndDate(type, date);
}

// Moves by count periods, backwards when negative. With snapping on, normalize decides what
// happens to a date that is not a period end: it is moved to its end first, or refused. A count of
// 0 still does this part. With snapping off, normalize has no effect and the day is kept where the
// month allows.
QDate IncPeriod(TtvnPeriodType type, int count, bool normalize, const QDate& date) {
    if (type == ptCount)
        Fail(QStringLiteral("Count-type cannot be used as a date"));
    if (date.isNull())
        return date;
    const bool snap = SnappingOn(type);
    QDate current = date;
    if (snap) {
        current = PeriodEndDate(type, date);
        if (current != date && !normalize)
            Fail(QStringLiteral("Period: ") + DateToText(date) + QStringLiteral(" is not of type ") +
                 PeriodTypeToChar(type));
    }
    const bool forward = count > 0;
    for (int i = 0, n = count < 0 ? -count : count; i < n; ++i)
        current = snap ? PeriodEndDate(type, ShiftOnce(type, forward, current))
                       : ShiftUnsnapped(type, forward, current);
    return current;
}

// The start is the day after the previous period's end: for the week ending 6 January 2024, the
// previous end is 30 December and the start 31 December. With snapping off it is one period back
// plus a day, so monthly 15 March gives 16 February.
QDate PeriodStartDate(TtvnPeriodType type, const QDate& date) {
    const QDate previousEnd = IncPeriod(type, -1, true, date);
    // No date has no start (and ptNone no periods): stay "no date" rather than invent a day.
    return previousEnd.isNull() ? QDate() : previousEnd.addDays(1);
}

// Counts the steps from date1 to date2, negative when date2 is earlier: monthly, 31 January to 30
// April 2024 is 3. Two equal dates give 0 before the null check, so two null dates are accepted.
// With snapping on, two days of one period also give 0; with it off, a part period at the end
// counts as a full step.
int PeriodCount(TtvnPeriodType type, const QDate& date1, const QDate& date2) {
    if (date1 == date2)
        return 0;
    if (date1.isNull() || date2.isNull())
        Fail(QStringLiteral("One of the dates in a call to periodcount was 0"));
    QDate start = date1 < date2 ? date1 : date2;
    QDate end = date1 < date2 ? date2 : date1;
    if (SnappingOn(type)) {
        start = PeriodEndDate(type, start);
        end = PeriodEndDate(type, end);
    }
    int count = 0;
    for (QDate running = start; running < end; ++count) {
        const QDate next = IncPeriod(type, 1, true, running);
        // Leaving here skips the loop's increment, so the futile step is not counted.
        if (next <= running)  // a type without periods never reaches the end
            break;
        running = next;
    }
    return date1 < date2 ? count : -count;
}

// Tells whether the periods to charge all lie in one group period, by comparing the first and the
// last. A positive count means the periods after chargeThru; a negative one runs backwards and
// includes chargeThru's own, hence count + 1. Monthly in quarterly from 31 January 2024, a count
// of 2 covers February and March and is true; 3 reaches April and is false.
bool ChargeThruWithinPeriod(TtvnPeriodType chargeType, int count, TtvnPeriodType groupType,
                            const QDate& chargeThru) {
    CheckBoundaryArguments(chargeType, groupType, chargeThru);
    const QDate first = count > 0 ? IncPeriod(chargeType, 1, true, chargeThru) : chargeThru;
    const QDate last = IncPeriod(chargeType, count >= 0 ? count : count + 1, true, chargeThru);
    return PeriodEndDate(groupType, last) == PeriodEndDate(groupType, first);
}

int PeriodsToPeriodBoundary(TtvnPeriodType chargeType, TtvnPeriodType groupType, bool toStart,
                            const QDate& date) {
    CheckBoundaryArguments(chargeType, groupType, date);
    if (toStart) {
        // The result is negative and includes the date's own period, matching negative counts in
        // ChargeThruWithinPeriod. Monthly in quarterly from 31 March 2024, the boundary is 31
        // January, PeriodCount gives -2 and the result is -3.
        const QDate boundary = PeriodEndDate(chargeType, PeriodStartDate(groupType, date));
        return PeriodCount(chargeType, date, boundary) - 1;
    }
    // Counting starts with the period after the date, so a date already at the group's end looks
    // into the next group. Monthly in quarterly, 31 January 2024 gives 2 and 31 March gives 3.
    const QDate next = IncPeriod(chargeType, 1, true, date);
    const QDate boundary = PeriodEndDate(chargeType, PeriodEndDate(groupType, next));
    return PeriodCount(chargeType, next, boundary) + 1;
}

// Picks a day in the period after the one holding date. "First" and "Last" are matched exactly,
// case included; other text must be a day number counted from 1. With snapping on, monthly from 31
// January 2024 with "15" gives 1 February plus 14 days, 15 February.
QDate NextScheduledDate(TtvnPeriodType type, const QString& dayText, const QDate& date) {
    const QDate next = IncPeriod(type, 1, true, date);
    if (dayText == QLatin1String("First"))
        return PeriodStartDate(type, next);
    if (dayText == QLatin1String("Last"))
        return next;
    int day = 0;
    try {
        day = ToInt(dayText);
    } catch (const std::exception&) {
        Fail(QStringLiteral("Illegal Day field value. Cannot calculate next date."));
    }
    return PeriodStartDate(type, next).addDays(day - 1);
}

QDate FirstPeriodOfMonth(const QString& periodText, TtvnPeriodType type) {
    return FirstOfMonthPeriod(type, StringToPeriod(periodText, type), 0);
}

QDate FirstPeriodOfPreviousMonth(const QString& periodText, TtvnPeriodType type) {
    return FirstOfMonthPeriod(type, StringToPeriod(periodText, type), -1);
}

QDate FirstPeriodOfNextMonth(const QString& periodText, TtvnPeriodType type) {
    return FirstOfMonthPeriod(type, StringToPeriod(periodText, type), 1);
}

QDate FirstPeriodOfYear(const QString& periodText, TtvnPeriodType type) {
    return FirstOfYearPeriod(type, StringToPeriod(periodText, type), 0);
}

QDate FirstPeriodOfPreviousYear(const QString& periodText, TtvnPeriodType type) {
    return FirstOfYearPeriod(type, StringToPeriod(periodText, type), -1);
}

QDate FirstPeriodOfNextYear(const QString& periodText, TtvnPeriodType type) {
    return FirstOfYearPeriod(type, StringToPeriod(periodText, type), 1);
}

// Takes the period before next month's first, so a week that spans two months belongs to the later
// one: from the week ending 6 January 2024, next month starts with the week ending 3 February, and
// the result is 27 January.
QDate LastPeriodOfMonth(const QString& periodText, TtvnPeriodType type) {
    return IncPeriod(type, -1, true, FirstPeriodOfNextMonth(periodText, type));
}

QDate LastPeriodOfNextMonth(const QString& periodText, TtvnPeriodType type) {
    // The result goes back into text because the helper takes a period text; applying it twice
    // reaches the month after next, and one period back ends next month.
    const QString nextMonth = PeriodToString(type, FirstPeriodOfNextMonth(periodText, type));
    return IncPeriod(type, -1, true, FirstPeriodOfNextMonth(nextMonth, type));
}

QDate LastPeriodOfYear(const QString& periodText, TtvnPeriodType type) {
    return IncPeriod(type, -1, true, FirstPeriodOfNextYear(periodText, type));
}

QDate LastPeriodOfNextYear(const QString& periodText, TtvnPeriodType type) {
    // Monthly from "3/2024", the first pass gives January 2025, the second January 2026, and one
    // step back is December 2025.
    const QString nextYear = PeriodToString(type, FirstPeriodOfNextYear(periodText, type));
    return IncPeriod(type, -1, true, FirstPeriodOfNextYear(nextYear, type));
}

// Moves the next date of a recurring entry past today and posts it; a method other than R or A
// leaves the record untouched. Monthly on "First", a date of 1 January 2024 with today 10 March
// steps through 1 February and 1 March to 1 April.
void ResetNextProcessDate(TField* method, TField* frequency, TField* day, TField* nextDate, const QDate& today) {
    if (!method || !frequency || !day || !nextDate || !method->DataSet() || !frequency->DataSet() ||
        !day->DataSet() || !nextDate->DataSet())
        Fail(QStringLiteral("Field parameters are incomplete. Date cannot be reset."));
    const QString how = method->AsString();
    if (how != QLatin1String("R") && how != QLatin1String("A"))
        return;
    // Edit and Post go to this data set alone, while defaults may also be written to day and
    // frequency, so the fields are expected to share one record.
    nextDate->DataSet()->Edit();
    if (nextDate->AsDate().isNull())
        nextDate->SetAsDate(today);
    if (day->AsString().isEmpty())
        day->SetAsString(QStringLiteral("First"));
    if (frequency->AsString().isEmpty())
        frequency->SetAsString(QStringLiteral("M"));
    // Stepped once, a definition that was left overdue for more than a period would be due again at
    // once; it steps on until the date lies after today.
    const TtvnPeriodType type = PeriodTypeFromString(frequency->AsString());
    QDate next = nextDate->AsDate();
    // The body runs before the test, so a date already in the future still moves on by one period.
    do {
        const QDate stepped = NextScheduledDate(type, day->AsString(), next);
        // A day text that steps backwards (a negative number) would never get past today.
        if (stepped <= next)
            Fail(QStringLiteral("Illegal Day field value. Cannot calculate next date."));
        next = stepped;
    } while (next <= today);
    // Written once after the loop, so a step that fails leaves no half-advanced date and is never
    // posted.
    nextDate->SetAsDate(next);
    nextDate->DataSet()->Post();
}
