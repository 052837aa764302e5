#pragma once
// The SQL and data-set helpers of the general routines: one-off statements on a temporary query bound
// to a database alias (does a row exist, one value, run this, the next generator value, does a table
// or column exist), building and marking SQL data sets, and the data-set methods of the general
// routines object (lists of ticked keys for IN clauses, ticking every row, matching fields to a grid,
// refreshing a grid without losing its place).
//
// Statements here are the program's own text. Values from people, files and records travel in
// `values` (":NAME" markers in the statement); table, column and generator names pass the plain
// identifier check before they become statement text.
#include "framework/FrameworkExport.h"
#include "db/access/OneStatement.h"
#include "db/access/QuoteRepair.h"
#include "db/connection/ProgramDatabaseName.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class QTableView;
class QWidget;
class QObject;
class TDatabase;
class TDataSet;
class TDataSource;
class TField;
class TFields;
class TLiteQuery;
class TtvnSQLDataSet;

// Runs the statement (no result set) on the alias and closes the query. Database errors propagate.
OSTRIVO_FRAMEWORK_EXPORT void ExecuteSQL(const QString& statement, const QString& databaseName, const TSqlParamValues& values = {});

// Runs the statement in a transaction of its own and commits it. A transaction the caller has open on
// the connection is left open and untouched (its work is the caller's to commit), so the statement
// runs beside it. A failing statement is rolled back and raises EDatabaseError "Database statement
// failed.  Aborting.  " + statement + ":  " + the database's message; a failing commit is rolled
// back, shown as "Transaction could not be committed.  Rolling back and aborting.  " + statement and
// ends in the silent abort.
OSTRIVO_FRAMEWORK_EXPORT void ExecuteAndCommit(const QString& statement, TDatabase& connection, const TSqlParamValues& values = {});

// True when the select statement returns at least one row.
OSTRIVO_FRAMEWORK_EXPORT bool RecordExists(const QString& selectStatement, const QString& databaseName, const TSqlParamValues& values = {});
// The first column of the first row as text; `defaultText` when there is no row or the value is
// empty (NULL included).
OSTRIVO_FRAMEWORK_EXPORT QString GetSingleValue(const QString& selectStatement, const QString& databaseName, const QString& defaultText,
                       const TSqlParamValues& values = {});

// Whether a generator exists: GeneratorExists(alias, name) of the key routines (db/tvnClientDS.h).
// GEN_ID(name, step) from RDB$DATABASE; a step of 0 reads the current value without changing it.
OSTRIVO_FRAMEWORK_EXPORT qint64 GetNextGeneratorValue(const QString& generatorName, const QString& databaseName, int step);

// True when the table has the column. With `preparedQuery` (two parameters, the table name first) the
// query is reopened with both names in upper case and stays the caller's; without one the names are
// compared as the caller gave them.
OSTRIVO_FRAMEWORK_EXPORT bool FieldExists(const QString& tableName, const QString& columnName, const QString& databaseName,
                 TLiteQuery* preparedQuery = nullptr);
// True when the table exists; `preparedQuery` takes one parameter, the table name in upper case.
OSTRIVO_FRAMEWORK_EXPORT bool TableExists(const QString& tableName, const QString& databaseName, TLiteQuery* preparedQuery = nullptr);

// A new SQL data set, not opened: "SELECT " + columns + " FROM " + table, then `extraLine` (the
// program's own clause, e.g. a WHERE with ":NAME" parameters set through QueryParams) when not empty,
// then "ORDER BY " + orderBy when not empty. Its table list has the table with deletes, inserts and
// updates always allowed and no random key. Columns and order-by items must be (optionally
// qualified) plain identifiers, "*", or an order-by item followed by ASC or DESC.
OSTRIVO_FRAMEWORK_EXPORT std::unique_ptr<TtvnSQLDataSet> BuildSelectStatement(const QString& databaseName, const QString& tableName,
                                                     const QString& columns, const QString& orderBy,
                                                     const QString& extraLine);

// Every field of the list gets the provider flags [pfInUpdate]; the fields of the table's primary key
// get [pfInUpdate, pfInWhere, pfInKey].
OSTRIVO_FRAMEWORK_EXPORT void MarkPrimaryKeyFields(const QString& databaseName, const QString& tableName, TFields& fields);

// Sets the alias of every data component of the form to the connection's DatabaseName: the SQL data
// sets the form lists and every object under the form that publishes a "DatabaseName" property.
OSTRIVO_FRAMEWORK_EXPORT void SetDatabaseNameOfComponents(QWidget* form, const TDatabase& connection);

// The field behind a data-aware control (its data source's data set's field of its data field); null
// when the control has none or the field is missing.
OSTRIVO_FRAMEWORK_EXPORT TField* GetControlField(const QObject* control);

// The data-set members of the general routines object.
class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsSQL {
public:
    TGenUtilsSQL();
    virtual ~TGenUtilsSQL();
    TGenUtilsSQL(const TGenUtilsSQL&) = delete;
    TGenUtilsSQL& operator=(const TGenUtilsSQL&) = delete;

    // The key texts of the rows whose select field is true, in data-set order, separated by
    // `delimiter`, each quoted unless `noQuotes`. Leaves the data set on its first row.
    QString GetListFromDataset(TDataSet& dataSet, const QString& selectField, const QString& keyField,
                               bool noQuotes = false, QChar delimiter = u',');
    // The key texts of the grid's selected rows (in the order they were selected), comma-separated,
    // each quoted unless `noQuotes`. The grid is a view over a TDataSetModel; the data set is left on
    // the last selected row.
    QString GetListFromGrid(QTableView& grid, const QString& keyField, bool noQuotes = false);
    // Sets the select field of every row to `selected` (opening the data set when closed).
    void SetSelectField(TDataSet& dataSet, const QString& selectField, bool selected);
    // The items quoted and separated by commas; empty for an empty list.
    QString MakeQuotedList(const QStringList& items) const;
    // Makes the data set's visible fields, their order, labels and widths those of the grid's column
    // list: each entry "FIELD\tWIDTH\tTITLE..." (the title may be missing).
    void SetFieldsToMatchGrid(TDataSource* source, const QStringList& selectedColumns);
    // The same for a view over a TDataSetModel: its shown columns in screen order, widths in
    // characters of the view's font, titles from the header.
    void SetFieldsToMatchGrid(QTableView& grid);
    // Re-reads the grid's data set and keeps the current record current and on the same screen line.
    void Refresh_PreservePosition(QTableView& grid);
    // For an SQL data set that does not fetch on demand: turns fetching on demand on and sets
    // `changed`; otherwise nothing.
    void FetchNSync(TDataSet& dataSet, bool& changed);
    // The COUNTRY_CODE of the state (table STATE on the program's connection); "UNKNOWN" when it has no row.
    QString GetCountryCode(const QString& stateCode);

    // The alias GetCountryCode reads.
    QString CheckCountryDatabaseName = ProgramDatabaseName();

private:
    std::unique_ptr<TLiteQuery> checkCountryQuery_;
};

