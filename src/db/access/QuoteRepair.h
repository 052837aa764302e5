#pragma once
// The program's own statements write text literals in double quotes (the shared database speaks
// dialect 1). Before a statement reaches the server, each double-quoted literal becomes the same
// literal in single quotes. A double quote inside a single-quoted literal or a comment is text and is
// left alone, so a literal such as '12"' keeps its value; values from people, files and records never
// reach this point, because they travel as parameters.
#include "db/DbExport.h"

#include <QString>

// True when the statement holds a double quote outside single-quoted literals and comments.
OSTRIVO_DB_EXPORT bool HasQuoteProblem(const QString& sql);

// The statement with every double-quoted literal rewritten in single quotes: "O'Brien" becomes
// 'O''Brien' and a doubled "" inside it becomes one ".
OSTRIVO_DB_EXPORT QString FixQuoteProblem(const QString& sql);

// The text as a single-quoted literal, each single quote inside doubled: the one quoting routine
// for values the program must write into statement text.
OSTRIVO_DB_EXPORT QString QuotedSqlText(const QString& text);

// The table a single-table SELECT reads ("select * from MEMBER m where ..." gives MEMBER); empty when
// the statement reads several tables, a derived table or a procedure.
OSTRIVO_DB_EXPORT QString TableNameFromSQL(const QString& sql);
