#pragma once
// The routines of the query unit that other code uses (SplitToStrings, FieldOriginName), and the
// table and index knowledge of the search query: its main table, the fields of the main table's
// unique and single-field indexes, its index names and its field names. TtvnQueryTableInfo holds that
// knowledge apart from any data set so the query component can own one and hand it its SQL text, its
// alias and its component state.
#include "db/DbExport.h"
#include "db/sql/SqlParsingService.h"
#include "platform/data/IndexDefs.h"
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;
class TParams;

// Clears the list, then adds each segment of the text that ends at the separator (without it) and
// finally what follows the last separator, also when that is empty: "A;B" gives A and B, "A;" gives A
// and an empty line. An empty text adds nothing. A separator that would end an empty segment (at the
// start, or right after another) adds no segment and is dropped.
OSTRIVO_DB_EXPORT void SplitToStrings(QChar separator, const QString& text, QStringList& list);

// The origin ("TABLE.COLUMN") of the data set's field of that name; the name itself when the data set
// has no such field, or the origin is empty or exactly "NONE".
OSTRIVO_DB_EXPORT QString FieldOriginName(const QString& fieldName, const TDataSet* dataSet);

class OSTRIVO_DB_EXPORT TtvnQueryTableInfo {
public:
    // Reads the index definitions of a table on the connection of an alias, in the order the table
    // lists them; each with its name, whether it is unique and its ";"-separated fields.
    using IndexReader = std::function<TIndexDefs(const QString& alias, const QString& table)>;
    // Reads the field names of a table on the connection of an alias, in column order.
    using FieldNameReader = std::function<QStringList(const QString& alias, const QString& table)>;

    // The readers default to the database's own catalog, reached through the session by alias.
    TtvnQueryTableInfo();

    // What the owner tells: its current statement text, its alias, and whether its component state
    // lets it load (not loading from a form, not being designed, not being destroyed).
    std::function<QString()> SqlText;
    std::function<QString()> DatabaseName;
    std::function<bool()> StateAllowsLoading;
    // Called with true before the catalog is read and with false afterwards (also after an error):
    // the hourglass of the owner's screen.
    std::function<void(bool busy)> BusyCursor;
    IndexReader ReadIndexes;
    FieldNameReader ReadFieldNames;

    // The tables of the statement's FROM by object name, in FROM order; cached while not empty.
    const QStringList& AllTableNames();
    // The first of AllTableNames (kept once found), with every blank removed.
    QString MainTableName();
    // The fields of the main table's unique index (the last one listed when there are several).
    const QStringList& UniqueFieldNames();
    // The field of every single-field index of the main table.
    const QStringList& IndexedFields();
    const QStringList& IndexNames();
    const QStringList& TableFieldNames();

    // Reloads unique fields, indexed fields and index names.
    void RefreshFields();
    // Clears every cached list and reads them again, loading even where the state would not allow
    // it. Always false.
    bool Resetall();

    // Clears every cached list (the next question loads it again).
    void ClearAll();

    // The lists as a form stores them: values given here are kept like loaded ones (an empty list
    // loads again on the next question).
    void SetMainTableName(const QString& name) { mainTableName_ = name; }
    void SetUniqueFieldNames(const QStringList& names) { uniqueFieldNames_ = names; }
    void SetIndexedFields(const QStringList& names) { indexedFields_ = names; }
    void SetIndexNames(const QStringList& names) { indexNames_ = names; }
    void SetTableFieldNames(const QStringList& names) { tableFieldNames_ = names; }

private:
    bool LoadingAllowed() const;
    void LoadIndexInfo();

    TSqlParsingService parser_;
    QStringList allTableNames_;
    QString mainTableName_;
    QStringList uniqueFieldNames_;
    QStringList indexedFields_;
    QStringList indexNames_;
    QStringList tableFieldNames_;
    bool resetting_ = false;
};

// The number of rows a statement returns, counted by the server: its row-count form (GetCountSQL)
// runs on the alias's connection with the values of the given parameters (matched by name). The
// query component's GetSQLRecordCount, without the cursor.
OSTRIVO_DB_EXPORT int CountSQLRecords(const QString& alias, const QString& sql, const TParams* params = nullptr);

// The default readers: the table's indexes and columns from the catalog of the alias's connection.
OSTRIVO_DB_EXPORT TIndexDefs ReadTableIndexDefs(const QString& alias, const QString& table);
OSTRIVO_DB_EXPORT QStringList ReadTableFieldNames(const QString& alias, const QString& table);
