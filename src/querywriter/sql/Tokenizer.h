#pragma once
// The generator's reading of expressions and its quoting of names: tokens are keywords of the
// keyword list (by position) or runs of other text (by line, start and length).
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QStringList>
#include <vector>

struct OSTRIVO_QUERYWRITER_EXPORT TmpqToken {
    bool IsKeyword = false;
    int Keyword = -1;  // position in the keyword list
    int Line = 0;      // index of the source line
    int Start = 0;     // 1-based
    int Length = 0;
    QString Text;      // the token as typed
};

// The tokens of the lines; unbalanced parentheses, brackets or double quotes raise EmpqError
// ("Error: Insufficient closing parenthesis", ...).
OSTRIVO_QUERYWRITER_EXPORT std::vector<TmpqToken> Tokenize(const QStringList& lines);

// A name quoted by the quote kind when it holds a symbol or is a reserved word; unchanged otherwise.
// Quotes of the kind inside the name are doubled, so that the name stays one name.
OSTRIVO_QUERYWRITER_EXPORT QString QuoteName(const QString& name, TmpqQuoteType quote);
// A table name quoted whole (file databases), part by part, or not at all (Sybase).
OSTRIVO_QUERYWRITER_EXPORT QString QuoteTableName(const QString& name, TmpqDatabase database, TmpqQuoteType quote);
