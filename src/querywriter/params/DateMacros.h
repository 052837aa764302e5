#pragma once
// The date macros of filters and defaults: "@TODAY", "@MONTHEND", "@MONTHBEGIN", "@YEAREND",
// "@YEARBEGIN", "@QUARTEREND", "@QUARTERBEGIN" and "@THISPERIOD", each optionally moved by
// "_PLUS_n" or "_MINUS_n" (days, or periods for "@THISPERIOD").
#include "querywriter/QuerywriterExport.h"

#include <QDate>
#include <QString>

// The date the macro names as the user's short date text; text without a macro is returned as it is.
// `periodLetter` names the period type of "@THISPERIOD". A macro whose date cannot be worked out
// raises EmpqError naming the text (it never stands for today silently).
OSTRIVO_QUERYWRITER_EXPORT QString ExpandDateMacro(const QString& text, const QString& periodLetter);
OSTRIVO_QUERYWRITER_EXPORT QString ExpandDateMacro(const QString& text, const QString& periodLetter, const QDate& today);
