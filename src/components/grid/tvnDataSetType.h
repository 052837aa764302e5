#pragma once
// The kind of one of the program's own data sets, as the search, filter and navigator components
// require it: its client data set, its query component or one of its self-writing SQL data sets.
#include "components/ComponentsExport.h"
#include "db/datasets/SQLTextSource.h"

#include <QString>

class TDataSet;

// The kind of the data set; any other data set raises EDatabaseError with `refusal`.
OSTRIVO_COMPONENTS_EXPORT TDataSetType ClassifyTvnDataSet(TDataSet* dataSet,
                                const QString& refusal = QStringLiteral("Filter and Search components need tvnDataSets "));
