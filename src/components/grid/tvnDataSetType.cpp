#include "components/grid/tvnDataSetType.h"

#include "platform/data/DatabaseError.h"

TDataSetType ClassifyTvnDataSet(TDataSet* dataSet, const QString& refusal) {
    if (ItvnSQLTextSource* source = SQLTextSourceOf(dataSet))
        return source->SQLDataSetType();
    DatabaseError(refusal);
}
