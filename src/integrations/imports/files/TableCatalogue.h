#pragma once
// The names a file import or a table export may put into statement text, checked against the
// database: a table name or column name from a file must be a plain identifier and name a table or
// column that exists, before any statement holds it.
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <QStringList>

class TDatabase;

// The table's columns in their stored order (upper case); empty when there is no such table.
// Raises EDatabaseError when the name is not a plain identifier.
OSTRIVO_INTEGRATIONS_EXPORT QStringList TableColumnNames(TDatabase& database, const QString& table);
// The user tables (no system tables, no views), in name order.
OSTRIVO_INTEGRATIONS_EXPORT QStringList UserTableNames(TDatabase& database);
// The table name in upper case when it is a plain identifier naming a table of the database; else
// raises EDatabaseError with `what` + the name + " is not a table of the database.".
OSTRIVO_INTEGRATIONS_EXPORT QString ExistingTableName(TDatabase& database, const QString& table);
