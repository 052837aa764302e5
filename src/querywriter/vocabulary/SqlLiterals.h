#pragma once
// Names and literals as the generator writes them into SQL text: quoting by quote kind and database
// type, date literals by the model's formats, and the locale's date order and decimal separator.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QString>

// none: unchanged; single: in apostrophes with inner ones doubled; double: between double quotes
// (inner ones doubled, so the text stays one literal); bracket: between "[" and "]".
OSTRIVO_QUERYWRITER_EXPORT QString ApplyQuoteType(const QString& text, TmpqQuoteType quote);
// A dotted name quoted part by part, or whole for the file databases, or not at all (Sybase).
OSTRIVO_QUERYWRITER_EXPORT QString QuoteQualifiedName(const QString& name, TmpqDatabase database, TmpqQuoteType quote);
// "prefix;suffix" gives prefix + text + suffix; a pattern without ";" goes on both sides.
OSTRIVO_QUERYWRITER_EXPORT QString WrapText(const QString& text, const QString& pattern);
// A date (or date and time) typed in the user's order as the literal the model writes: NOW, TODAY,
// TOMORROW and YESTERDAY pass unchanged; a value with a time part takes `dateTimeFormat`. A four-digit
// year is kept as typed. A value that is no date is reported in an error box and wrapped as it is.
OSTRIVO_QUERYWRITER_EXPORT QString FormatDateLiteral(const QString& dateFormat, const QString& dateTimeFormat,
                                                     const QString& pattern, const QString& value);
// The user's date order: 0 month-day-year, 1 day-month-year, 2 year-month-day.
OSTRIVO_QUERYWRITER_EXPORT int LocaleDateOrder();
// The user's date separator ("/" when the short date format has none).
OSTRIVO_QUERYWRITER_EXPORT QChar LocaleDateSeparator();
// A date typed in the user's order with `separator`, rewritten in `order` with the user's separator.
OSTRIVO_QUERYWRITER_EXPORT QString ReorderDate(const QString& text, QChar separator, int order);
// "0" for a blank text; else the text with the locale's decimal separator in place of the other one.
OSTRIVO_QUERYWRITER_EXPORT QString FixDecimalSeparator(const QString& text);
// The locale's decimal separator, for tests to set (a null character restores the system's).
OSTRIVO_QUERYWRITER_EXPORT QChar DecimalSeparator();
OSTRIVO_QUERYWRITER_EXPORT void SetDecimalSeparator(QChar separator);
OSTRIVO_QUERYWRITER_EXPORT bool IsBlank(const QString& text);
OSTRIVO_QUERYWRITER_EXPORT QString RepeatChar(QChar c, int count);
