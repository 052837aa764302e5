#pragma once
// The primary-key columns of a table, read from the system tables, in key order: the update key of
// the raw-data editors (the repair tool, the data surgery tool).
#include "dues/DuesExport.h"

#include <QString>
#include <QStringList>

class TDatabase;

namespace dues {

// `table` in capitals; an unknown table or one without a primary key gives an empty list.
OSTRIVO_DUES_EXPORT QStringList ListTableColumns(TDatabase& database, const QString& table);

}  // namespace dues
