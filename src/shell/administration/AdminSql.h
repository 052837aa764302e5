#pragma once
// The administration screens' statements on their connection: rows as name-value maps and lists of
// texts (one value and one change go through SelectOne and ExecOne). Values travel as ":NAME"
// parameters; names that must be part of the statement (users, roles, tables, columns) have passed
// the identifier check before.
#include "shell/ShellExport.h"
#include "db/access/OneStatement.h"
#include "framework/genutil/GenUtilSQL.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TDatabase;

// Every row of the select, each as column name (upper case, as the server names it) to value.
OSTRIVO_SHELL_EXPORT QList<QVariantMap> SelectRows(TDatabase& database, const QString& sql, const TSqlParamValues& values = {});
// The first column of every row as text, trimmed.
OSTRIVO_SHELL_EXPORT QStringList SelectTexts(TDatabase& database, const QString& sql, const TSqlParamValues& values = {});
// One value and one change: SelectOne and ExecOne (db/access/OneStatement.h).

// The catalogue's answer for one table or one column (names compared in upper case).
OSTRIVO_SHELL_EXPORT bool TableExistsIn(TDatabase& database, const QString& tableName);
OSTRIVO_SHELL_EXPORT bool ColumnExistsIn(TDatabase& database, const QString& tableName, const QString& columnName);
