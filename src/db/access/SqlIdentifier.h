#pragma once
// Table, column and generator names that the program writes into statement text. Such names cannot
// travel as parameters (DDL such as CREATE GENERATOR takes none), so anything that is not a plain
// identifier is refused before it reaches a statement.
#include "db/DbExport.h"

#include <QString>

// A letter followed by letters, digits, "_" or "$" (ASCII only).
OSTRIVO_DB_EXPORT bool IsPlainSqlIdentifier(const QString& name);

// A column reference: NAME or QUALIFIER.NAME, each part a plain identifier.
OSTRIVO_DB_EXPORT bool IsSqlColumnReference(const QString& text);

// The name trimmed and in upper case; raises EDatabaseError when it is not a plain identifier.
OSTRIVO_DB_EXPORT QString PlainSqlIdentifier(const QString& name);
