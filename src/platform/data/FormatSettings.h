#pragma once
// How fields write and read dates, times, numbers and money as text. One process-wide set, US
// conventions by default (month/day/year, 12-hour clock, "$").
#include "platform/PlatformExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include "platform/data/Money.h"
#include <optional>

struct OSTRIVO_PLATFORM_EXPORT TFormatSettings {
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");    // Qt pattern
    QString LongTimeFormat = QStringLiteral("h:mm:ss AP");   // Qt pattern
    QString CurrencyString = QStringLiteral("$");
    int CurrencyDecimals = 2;
};

OSTRIVO_PLATFORM_EXPORT TFormatSettings& FormatSettings();

OSTRIVO_PLATFORM_EXPORT QString DateToText(const QDate& date);
OSTRIVO_PLATFORM_EXPORT QString TimeToText(const QTime& time);
// The date alone when the time is midnight.
OSTRIVO_PLATFORM_EXPORT QString DateTimeToText(const QDateTime& value);

// The program's one window for two-digit years: the hundred years from 79 years before the current
// year to 20 years after it (in 2025: 46 is 1946, 45 is 2045). Birth, initiation and paid-through dates
// lie mostly in the past, periods and expiry dates in the near future. Every reading of a two-digit
// year (typed dates, imported files, month edits) goes through it.
OSTRIVO_PLATFORM_EXPORT int ExpandTwoDigitYear(int twoDigitYear, int currentYear);
OSTRIVO_PLATFORM_EXPORT int ExpandTwoDigitYear(int twoDigitYear);

// Reads the short date format, ISO dates and a few common forms; nothing for other text.
OSTRIVO_PLATFORM_EXPORT std::optional<QDate> TextToDate(QStringView text);
OSTRIVO_PLATFORM_EXPORT std::optional<QTime> TextToTime(QStringView text);
OSTRIVO_PLATFORM_EXPORT std::optional<QDateTime> TextToDateTime(QStringView text);

// Formats with a pattern in the notation that forms and reports store: d, dd, ddd, dddd, m, mm, mmm,
// mmmm, yy, yyyy, h, hh, n, nn, s, ss, am/pm, ampm, and "quoted" or 'quoted' literal text. After an
// hour, "m"/"mm" mean minutes.
OSTRIVO_PLATFORM_EXPORT QString FormatDateTimePattern(const QString& pattern, const QDateTime& value);

// Formats a number with a pattern such as "#,##0.00", "0.000" or "$#,##0.00;($#,##0.00)".
OSTRIVO_PLATFORM_EXPORT QString FormatNumberPattern(const QString& pattern, double value);
OSTRIVO_PLATFORM_EXPORT QString FormatNumberPattern(const QString& pattern, TMoney value);
