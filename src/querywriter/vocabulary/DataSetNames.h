#pragma once
// What the writer asks of any data set: its statement and the connection it names.
#include "querywriter/QuerywriterExport.h"

#include <QString>
#include <QStringList>

class TDataSet;

// The statement lines of a query data set; null for a data set that has none.
OSTRIVO_QUERYWRITER_EXPORT const QStringList* DataSetSQL(TDataSet* dataSet);
// The connection name of a database data set; empty for others.
OSTRIVO_QUERYWRITER_EXPORT QString DataSetDatabaseName(TDataSet* dataSet);
// False only for a database data set whose connection name is empty.
OSTRIVO_QUERYWRITER_EXPORT bool HasDatabaseName(TDataSet* dataSet);
