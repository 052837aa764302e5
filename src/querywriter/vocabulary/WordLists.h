#pragma once
// The word lists the writer carries as resources (SQL keywords, report objects, report properties)
// and the generator's keyword list built from the first.
#include "querywriter/QuerywriterExport.h"

#include <QString>
#include <QStringList>

inline constexpr char kKeywordsResource[] = "TMPQKEYWORDS";
inline constexpr char kObjectsResource[] = "TMRWOBJECTS";
inline constexpr char kPropertiesResource[] = "TMRWPROPERTIES";

// With a list: every word of the resource is appended to it. Without: `word` gets the word with id
// `wordNumber`. A missing resource raises "Error: Cannot find string resource [NAME]"; a missing or
// empty word "Error: String [n] does not exist in resource [NAME]". A damaged resource is reported in
// an error box and the walk ends (the words read so far stay).
OSTRIVO_QUERYWRITER_EXPORT void LoadWordList(const QString& resourceName, int wordNumber, QStringList* list,
                                             QString* word);

// The generator's keyword list: the resource's 364 words at positions 0 to 363, then the writer's
// own 16 ("@BLANK" at 364 ... "@EMPTY" at 379). Built once.
OSTRIVO_QUERYWRITER_EXPORT const QStringList& Keywords();
// The keyword at a position ("=" is 2, "BETWEEN" 229, "IS DISTINCT FROM" 367).
OSTRIVO_QUERYWRITER_EXPORT const QString& Keyword(int position);
// The position of a reserved word of the list (letters compared ignoring case), -1 when none.
// One-character symbols are not words: they never match here.
OSTRIVO_QUERYWRITER_EXPORT int ReservedWordPosition(QStringView word);

// Positions of the words the generator writes.
namespace kw {
inline constexpr int Blank = 0, Less = 1, Equal = 2, Greater = 3, OpenParen = 4, CloseParen = 5, Comma = 6,
                     Dot = 7, OpenBracket = 8, CloseBracket = 9, DoubleQuote = 10, Quote = 11, LessEqual = 31,
                     GreaterEqual = 32, NotEqual = 33, Or = 34, Is = 35, And = 47, In = 43, Not = 71, Between = 229,
                     Like = 104, Null = 107, Containing = 340, Select = 218, Where = 178,
                     Having = 198, From = 97, On = 39, Group = 149, Order = 164, By = 38;
inline constexpr int AtBlank = 364, AtNull = 365, AtBlankOrNull = 366, IsDistinctFrom = 367,
                     IsNotDistinctFrom = 368, AtField = 369, AtLiteral = 370, Custom = 371, Tomorrow = 372,
                     Yesterday = 373, NotContaining = 374, StartingWith = 375, NotStartingWith = 376,
                     SimilarTo = 377, NotSimilarTo = 378, AtEmpty = 379;
}  // namespace kw
