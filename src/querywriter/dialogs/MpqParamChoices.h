#pragma once
// The tables behind the prompt's lookups and multi-select questions: the SELECT of a lookup question,
// the choices of a pick list, and the rows of a lookup read under the author's condition and order,
// the last two each with the tick "Include" the multi-select lookup shows. None is written back.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/params/ParamSpec.h"

#include <QStringList>
#include <utility>
#include <vector>
#include <memory>

class TClientDataSet;

// The whole table, the optional condition, ordered by the order given, else the description, else the
// code.
OSTRIVO_QUERYWRITER_EXPORT QString ParamLookupSql(const TtvnParamStructure& row);

// One unticked row per choice (the text field "Choice" of 64 characters), ordered by "Choice".
OSTRIVO_QUERYWRITER_EXPORT std::unique_ptr<TClientDataSet> MakeChoiceTable(const QStringList& choices);

// The lookup's rows with its columns (text sizes kept) and "Include", read in a read-only transaction
// of their own; ordered by the author's order (";;" dropped, "," read as ";"), else the description,
// else the code. Raises when the rows cannot be read or the order names no column of them.
OSTRIVO_QUERYWRITER_EXPORT std::unique_ptr<TClientDataSet> CopyLookupRows(const TtvnParamStructure& row,
                                                                          const QString& databaseName);

// "The filter lookup query is not configured correctly. " with the error and the SQL.
OSTRIVO_QUERYWRITER_EXPORT void ShowParamLookupProblem(const QString& error, const QString& sql);

// The lookup's rows (code, description) read in a read-only transaction of their own; the table and
// field names must be plain identifiers, the condition and order are the author's text. A lookup that
// cannot be read is shown as "The filter lookup query is not configured correctly. " with the error
// and the SQL, and gives false.
OSTRIVO_QUERYWRITER_EXPORT bool OpenParamLookup(const TtvnParamStructure& row, const QString& databaseName,
                                                std::vector<std::pair<QString, QString>>& out);
