#pragma once
// The administration screens' statements on their connection: rows as name-value maps, one value, and
// statements that change something. Values travel as ":NAME" parameters; names that must be part of
// the statement (users, roles, tables, columns) have passed the identifier check before.
#include "shell/ShellExport.h"
#include "framework/genutil/GenUtilSQL.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TDatabase;

// Every row of the select, each as column name (upper case, as the server names it) to value.
OSTRIVO_SHELL_EXPORT QList<QVariantMap> SelectRows(TDatabase& database, const QString& sql, const TSqlParamValues& values = {});
// The first column of the first row; invalid when there is no row.
OSTRIVO_SHELL_EXPORT QVariant SelectValue(TDatabase& database, const QString& sql, const TSqlParamValues& values = {});
// The first column of every row as text, trimmed.
OSTRIVO_SHELL_EXPORT QStringList SelectTexts(TDatabase& database, const QString& sql, const TSqlParamValues& values = {});

// Runs a statement in the connection's open transaction, or in one of its own that commits. With
// `parseParams` false, colons in the text (procedure bodies) stay as they are. Returns the rows it
// changed.
OSTRIVO_SHELL_EXPORT int ExecStatement(TDatabase& database, const QString& sql, const TSqlParamValues& values = {}, bool parseParams = true);

// The catalogue's answer for one table or one column (names compared in upper case).
OSTRIVO_SHELL_EXPORT bool TableExistsIn(TDatabase& database, const QString& tableName);
OSTRIVO_SHELL_EXPORT bool ColumnExistsIn(TDatabase& database, const QString& tableName, const QString& columnName);
