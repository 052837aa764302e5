#pragma once
// How any of the program's own data sets gives the SQL that fills it, whatever its kind: the query
// component and the self-writing SQL data sets run a statement of their own; the client data set is
// filled by the query behind its provider. Search, filter and index controls and the screens reach a
// data set's statement only through this interface.
#include "db/DbExport.h"

#include <QStringList>

class TDataSet;
class TLiteQuery;
class TParams;

// The kinds of the program's own data sets, as the controls tell them apart.
enum TDataSetType { dstvnQuery, dstvnClientDS, dstvnCustomSQLDataset, dsQuery };

class ItvnSQLStatement;

class OSTRIVO_DB_EXPORT ItvnSQLTextSource {
public:
    virtual ~ItvnSQLTextSource() = default;
    virtual TDataSetType SQLDataSetType() const = 0;
    // The statement that fills the data set: its own, or the one of a client data set's query (null
    // when the client data set has none).
    virtual ItvnSQLStatement* SQLStatement() = 0;
};

// A data set that runs a statement of its own.
class OSTRIVO_DB_EXPORT ItvnSQLStatement : public ItvnSQLTextSource {
public:
    ItvnSQLStatement* SQLStatement() override { return this; }

    // The data set that runs the statement.
    virtual TDataSet& StatementDataSet() = 0;
    virtual QStringList StatementSQL() const = 0;
    virtual void SetStatementSQL(const QStringList& lines) = 0;
    // The statement as the data set was designed or first opened with; empty when none was kept.
    virtual QStringList OriginalStatementSQL() const = 0;
    virtual TParams& StatementParams() = 0;
    // The fields of the statement's tables that an index covers.
    virtual QStringList IndexedFieldNames() = 0;
    // The driver query that reads the statement (it describes the columns before the first open).
    virtual TLiteQuery& StatementQuery() = 0;
    // A data set that writes its tables itself lists them from the statement as it stands; done before
    // a search or filter rewrites the statement.
    virtual void ListStatementTables() {}
};

// The data set as one of the program's own; null for any other data set.
OSTRIVO_DB_EXPORT ItvnSQLTextSource* SQLTextSourceOf(TDataSet* dataSet);
// The statement that fills the data set; null for another data set, or a client data set without a
// query.
OSTRIVO_DB_EXPORT ItvnSQLStatement* SQLStatementOf(TDataSet* dataSet);
// The data set's own statement; null when it runs none itself (a client data set, any other data set).
OSTRIVO_DB_EXPORT ItvnSQLStatement* OwnSQLStatementOf(TDataSet* dataSet);
