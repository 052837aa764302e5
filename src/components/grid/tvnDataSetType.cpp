#include "components/grid/tvnDataSetType.h"

#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"

TDataSetType ClassifyTvnDataSet(TDataSet* dataSet, const QString& refusal) {
    if (dynamic_cast<TtvnClientDataSet*>(dataSet))
        return dstvnClientDS;
    if (dynamic_cast<TtvnQuery*>(dataSet))
        return dstvnQuery;
    if (dynamic_cast<TtvnCustomSQLDataset*>(dataSet))
        return dstvnCustomSQLDataset;
    DatabaseError(refusal);
}
