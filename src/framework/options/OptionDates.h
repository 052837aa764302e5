#pragma once
// Dates, times and date-times of options are kept as text. These routines read such a text the three
// ways the program has written it over the years, and write it the one way it writes it now.
//
// A date-time of "0" is the day 12/30/1899 at midnight; it stands for "no date". Here it is the null
// QDateTime: every routine returns null for it and takes null for it.
#include "framework/FrameworkExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// 12/30/1899 00:00, the date-time that counts as 0.
OSTRIVO_FRAMEWORK_EXPORT QDateTime OptionZeroDateTime();
// Null for 0 (and for 12/30/1899 00:00), the value otherwise; naive (Qt::UTC).
OSTRIVO_FRAMEWORK_EXPORT QDateTime NormalizedOptionDateTime(const QDateTime& value);

// Reads `text` as a date with an optional time (or a time alone, on day 0): first month/day/year with
// "/", then as the "en-ca" locale writes dates (year-month-day with "-"), then month-day-year with "-".
// Times are "h[:mm[:ss[.zzz]]]" with an optional AM or PM. An empty text gives 0 without error. When
// every form fails the result is 0 and `errorMessage` holds the reason (it is cleared otherwise).
OSTRIVO_FRAMEWORK_EXPORT QDateTime ParseOptionDate(const QString& text, QString& errorMessage);

// "MM/dd/yyyy" with literal slashes; day 0 gives "12/30/1899".
OSTRIVO_FRAMEWORK_EXPORT QString FormatOptionDate(const QDate& date);
// The date as above, followed by a blank and "h:mm:ss AM" when the value has a time of day.
OSTRIVO_FRAMEWORK_EXPORT QString FormatOptionDateTime(const QDateTime& value);
// "h:mm:ss AM".
OSTRIVO_FRAMEWORK_EXPORT QString FormatOptionTime(const QTime& time);
