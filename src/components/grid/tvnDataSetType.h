#pragma once
// The kinds of the program's own data sets, as the search, filter and navigator components tell
// them apart: its client data set, its query component and its self-writing SQL data sets.
#include <QString>

class TDataSet;

enum TDataSetType { dstvnQuery, dstvnClientDS, dstvnCustomSQLDataset, dsQuery };

// The kind of the data set (tested as client data set, query, SQL data set, in that order); any
// other data set raises EDatabaseError with `refusal`.
TDataSetType ClassifyTvnDataSet(TDataSet* dataSet,
                                const QString& refusal = QStringLiteral("Filter and Search components need tvnDataSets "));
