/*
 * Finds out what a data set can tell by casting it at run time to the class that has the property;
 * a null pointer fails the cast and is answered like a data set of another kind.
 */
#include "querywriter/vocabulary/DataSetNames.h"

#include "db/access/NoBDEDataSets.h"

const QStringList* DataSetSQL(TDataSet* dataSet) {
    if (auto* query = dynamic_cast<TQuery*>(dataSet))
        return &query->SQL();
    return nullptr;
}

QString DataSetDatabaseName(TDataSet* dataSet) {
    if (auto* database = dynamic_cast<TBDEDataSet*>(dataSet))
        return database->DatabaseName();
    return QString();
}

bool HasDatabaseName(TDataSet* dataSet) {
    auto* database = dynamic_cast<TBDEDataSet*>(dataSet);
    return !database || !database->DatabaseName().isEmpty();
}
