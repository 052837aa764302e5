#pragma once
// One run-time question of a query's filters and the grammar of its line: "name=default" with the
// kind marks ("\D", "\I", ...), "//M" several values, "//H" no "Show All", "//A" "Show All" ticked,
// "{a,b,c}" a pick list and "{~table,key,description,where,;;order}" a lookup.
#include "querywriter/QuerywriterExport.h"
#include "platform/data/FieldType.h"

#include <QString>
#include <QStringList>

struct OSTRIVO_QUERYWRITER_EXPORT TtvnParamStructure {
    QString ParamName, ParamValue, ValueList, TableName, Field1, Field2, WhereClause, OrderByClause;
    QString ControlType;
    bool ShowAll = false;
    bool HideShowAll = false;
    QString ParamResult;
    QString FilterValue;
    bool MultipleChoices = false;
    bool operator==(const TtvnParamStructure&) const = default;
};

// Reads one parameter line (`fromFilter`: a filter element "[name]..."; else a "name=value" line of
// Params). An element that is no question only sets FilterValue; a Params line without "=" sets nothing.
OSTRIVO_QUERYWRITER_EXPORT void ParseParamSpec(const QString& text, bool fromFilter, TtvnParamStructure& s);
// The line of a structure (also kept in its ParamResult).
OSTRIVO_QUERYWRITER_EXPORT QString BuildParamSpec(TtvnParamStructure& s);
// A comma list whose double-quoted items may hold commas; blanks around commas are not part of items.
OSTRIVO_QUERYWRITER_EXPORT QStringList SplitChoiceList(const QString& text);

// The type an answer of the kind letter must read as ("I" integer, "N" number, "D" and the period
// letters dates, others text).
OSTRIVO_QUERYWRITER_EXPORT TFieldType ParamAnswerType(const QString& letter);

// An answer that can stand in a filter of the type; otherwise a message box says why and false.
OSTRIVO_QUERYWRITER_EXPORT bool CheckParamValue(const QString& value, TFieldType type);
// As CheckParamValue, but an author's filter may also use the field and literal escapes and, for
// dates, the date macros.
OSTRIVO_QUERYWRITER_EXPORT bool CheckFilterValue(const QString& value, TFieldType type);
// The text of the answer check's refusal; empty when the value passes. Answers typed at run time may
// not use the field and literal escapes (`answer`).
OSTRIVO_QUERYWRITER_EXPORT QString ParamValueProblem(const QString& value, TFieldType type, bool answer);
