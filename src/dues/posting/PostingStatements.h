#pragma once
// The prepared statements of one posting engine: each statement text is prepared once on the engine's
// connection and run again with new values, every write inside the connection's open transaction
// (joined through the transaction scope) or, with none open, in one of its own for that statement.
// Rows are written from TPostingRow values; table and column names come from the engine's own code
// and still pass the plain-identifier check before they become statement text.
#include "dues/DuesExport.h"
#include "dues/posting/PostingRow.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/FieldDefs.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TDatabase;
class TLiteQuery;

namespace dues {

using TPostingValues = std::vector<std::pair<QString, QVariant>>;

class OSTRIVO_DUES_EXPORT TPostingStatements {
public:
    explicit TPostingStatements(TDatabase& database);
    ~TPostingStatements();
    TPostingStatements(const TPostingStatements&) = delete;
    TPostingStatements& operator=(const TPostingStatements&) = delete;

    TDatabase& Database() const { return database_; }

    // The statement of that text, prepared on first use (":NAME" parameters).
    TLiteQuery& Statement(const QString& sql);
    // Runs a statement that returns no rows; the rows it changed.
    int Exec(const QString& sql, const TPostingValues& values = {});
    // Opens a select with the values (the caller reads and closes it); read in the open transaction.
    TLiteQuery& Open(const QString& sql, const TPostingValues& values = {});
    // Runs a select with the values and hands its rows to `take`, one value per column as the fields
    // of the opened query would hold it, until `take` answers false; the rows taken. Read in the open
    // transaction, like Open, but straight from the cursor: no fields are made for the rows.
    int ReadRows(const QString& sql, const TPostingValues& values, const std::function<bool(const TRowValues&)>& take);
    // The columns of that select, as the fields of the opened query would be defined; described once
    // for the statement, which is prepared once.
    const TFieldDefs& ColumnDefs(const QString& sql);

    // INSERT of the row's columns; the rows inserted.
    int Insert(const QString& table, const TPostingRow& row);
    // UPDATE of the row's columns except the key columns, where the key columns equal the row's.
    int Update(const QString& table, const TPostingRow& row, const QStringList& keyColumns);
    // Inserts the row with a new random key in keyColumn, drawing again when the key is in use (up
    // to five draws); the key used. Other errors pass unchanged.
    int InsertWithRandomKey(const QString& table, TPostingRow& row, const QString& keyColumn);

    // Runs `work` as one save point of the connection's open transaction, its statements prepared once
    // per statement set (a save-point scope prepares two for each use): when `work` throws, its writes
    // are undone and the error passes on. Save points of one set do not nest.
    void InSavePoint(const std::function<void()>& work);

    // Statement texts prepared so far (for the benchmark and tests of "prepared once").
    int PreparedCount() const { return static_cast<int>(statements_.size()); }

private:
    // A write statement for one table and one list of columns (and key columns), with the parameter
    // index of each column: rows of the same shape reuse it without building or looking up its text.
    struct WriteShape {
        QString table;
        QStringList columns;
        QStringList keyColumns;
        bool update = false;
        TLiteQuery* query = nullptr;
        std::vector<int> paramIndex;
    };
    WriteShape& ShapeFor(const QString& table, const TPostingRow& row, const QStringList* keyColumns);
    int ExecShape(WriteShape& shape, const TPostingRow& row);
    void Bind(TLiteQuery& query, const TPostingValues& values);

    TDatabase& database_;
    std::map<QString, std::unique_ptr<TLiteQuery>> statements_;
    std::map<const TLiteQuery*, TFieldDefs> columnDefs_;
    std::vector<std::unique_ptr<WriteShape>> shapes_;
};

}  // namespace dues
