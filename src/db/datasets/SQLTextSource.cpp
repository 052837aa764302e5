/*
 * Finds a data set's SQL interfaces by dynamic_cast, so a null pointer or a class without the
 * interface gives null, not an exception.
 */
#include "db/datasets/SQLTextSource.h"

#include "platform/data/DataSet.h"

ItvnSQLTextSource* SQLTextSourceOf(TDataSet* dataSet) { return dynamic_cast<ItvnSQLTextSource*>(dataSet); }

ItvnSQLStatement* OwnSQLStatementOf(TDataSet* dataSet) { return dynamic_cast<ItvnSQLStatement*>(dataSet); }

ItvnSQLStatement* SQLStatementOf(TDataSet* dataSet) {
    ItvnSQLTextSource* source = SQLTextSourceOf(dataSet);
    return source ? source->SQLStatement() : nullptr;
}
