#pragma once
// Splits a label caption or memo text into tokens: plain text, "[" column "]" references, "@"
// functions (page number, page count, date, time, filter descriptions, the aggregates with one
// column in parentheses) and "@ISDATA~ ... ~" blocks. A fault gives one error token in place of all.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/templates/TemplateToken.h"

#include <QStringList>
#include <functional>
#include <vector>

struct OSTRIVO_QUERYWRITER_EXPORT TMrwFunction {
    const char* Name;
    bool Aggregate;
    TMrwParseToken Token;
};

// The 15 functions in the order they are matched.
OSTRIVO_QUERYWRITER_EXPORT const std::vector<TMrwFunction>& TemplateFunctions();
OSTRIVO_QUERYWRITER_EXPORT bool IsAggregateToken(TMrwParseToken token);

struct OSTRIVO_QUERYWRITER_EXPORT TMrwParseHooks {
    // The column of a display label (ignoring case), -1 when none.
    std::function<int(const QString& label)> fieldIndex;
    // An aggregate token was made for a column.
    std::function<void(int column, TMrwParseToken aggregate)> onAggregate;
    // A page-count token was made.
    std::function<void()> onPageCount;
};

// Fills `tokens` (reused: only the first `returned` are valid) and returns their number.
OSTRIVO_QUERYWRITER_EXPORT int ParseTemplate(const QStringList& lines, std::vector<TMrwToken>& tokens,
                                             const TMrwParseHooks& hooks);

// The text an error token prints: "#Error: " + what; " (line n)" for a text of several lines.
OSTRIVO_QUERYWRITER_EXPORT QString TemplateErrorText(const TMrwToken& error, const QStringList& lines);
