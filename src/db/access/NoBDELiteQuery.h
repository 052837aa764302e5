#pragma once
// TLiteQuery: the plain driver query that the other data sets and the program's own code run
// statements with. It binds to its connection by name through the session, prepares its statement
// once and re-executes it while the text stays the same, and reads rows forward.
#include "db/DbExport.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/DataSet.h"
#include "platform/data/Params.h"

#include <QStringList>
#include <memory>

class TDatabase;
// The driver's classes stay inside the db library: its headers are not on the include path above it.
struct FbColumn;
struct TRowCell;
class FbCursor;
class FbStatement;
class FbTransaction;

enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

class OSTRIVO_DB_EXPORT TLiteQuery : public TDataSet {
public:
    TLiteQuery();
    ~TLiteQuery() override;

    // --- binding
    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    // The bound connection (bound by name first when needed); null when the session has none.
    TDatabase* Database();
    QString SessionName();

    // --- the statement
    const QStringList& SQL() const { return sql_; }
    void SetSQL(const QStringList& lines);
    void SetSQLText(const QString& text) { SetSQL(text.split(u'\n')); }
    // The statement as it goes to the server (quote-repaired).
    const QString& CommandText() const { return commandText_; }
    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    TParam& ParamByName(const QString& name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }
    bool ParamCheck = true;

    bool RequestLive = false;
    bool Unidirectional = false;
    TUpdateMode UpdateMode = upWhereKeyOnly;
    // Exact numerics read rounded to two places (half to even).
    bool BCDRounding = true;
    // Read which columns form the queried tables' primary keys (set by data sets that write back).
    bool GetMetadata = false;
    // Read in a read-only transaction of the query's own, never in the user transaction: statements
    // whose text comes from outside the program (query files) can then change nothing.
    bool OwnReadOnlyTransaction = false;

    void Prepare();
    void Unprepare();
    bool Prepared() const;
    void PrepareStatement() { Prepare(); }
    // Runs the statement and returns the rows it changed.
    int ExecSQL(bool execDirect = false);
    int RowsAffected() const { return rowsAffected_; }

    static bool HasQuoteProblem(const QString& value);
    static QString FixQuoteProblem(const QString& value);

    bool CanModify() const override { return false; }
    // Kept from the older interface; there is no use for it.
    [[noreturn]] virtual void NotImplemented();

    // --- for the data sets built on this query: rows straight from the cursor
    // Opens the cursor without making fields; Columns() and the converted field definitions are
    // ready afterwards.
    void OpenRowStream();
    bool FetchRow(TRowValues& row);
    // The same row as cells (RowCell.h), valid until the next fetch: what FetchRow gives, without
    // making a QVariant for each value.
    bool FetchCells(std::vector<TRowCell>& cells);
    bool RowStreamAtEnd() const { return streamAtEnd_; }
    void CloseRowStream();
    const std::vector<FbColumn>& Columns() const { return columns_; }
    // Where a result column comes from ("TABLE.COLUMN"); empty for a computed column.
    QString ColumnOrigin(size_t column) const;
    // The field definitions of the result as the program sees the column types.
    void DescribeColumns(TFieldDefs& defs);
    // Primary-key columns (upper case) of a table of the open database (read once per table).
    QStringList PrimaryKeyOf(const QString& tableName);
    // Gives fields made from this query's columns their origin ("TABLE.COLUMN") and, with
    // GetMetadata, marks the primary-key columns pfInKey. `fields` are in column order of FieldNo.
    void MarkOrigins(const std::vector<TField*>& fields);

protected:
    // For data sets that build their own statement: the text as shown, the text with "?" markers
    // and, per marker, the index of its parameter.
    void SetStatementText(const QString& commandText, const QString& serverSql, std::vector<int> markers);
    // Runs a statement with output values (EXECUTE PROCEDURE, ... RETURNING) and returns them.
    std::vector<QVariant> ExecReturning();

    void InternalInitFieldDefs() override;
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    bool InternalHasRecord() const override;
    QVariant GetFieldData(const TField& field) const override;

private:
    TDatabase& RequireDatabase();
    void Bind();
    void EnsurePrepared(FbTransaction& transaction);
    void EnsurePreparedOn(TDatabase& db, FbTransaction& transaction);
    std::vector<QVariant> ParameterValues() const;
    void ParameterValuesInto(std::vector<QVariant>& values) const;
    QVariant ConvertColumnValue(size_t column, QVariant value) const;
    void ConvertColumnCell(size_t column, TRowCell& cell);
    void ReleaseCursor();

    QString databaseName_;
    TDatabase* database_ = nullptr;
    QStringList sql_;
    QString commandText_;
    QString serverSql_;  // the command text with ? markers
    TParams params_;
    std::vector<int> markerParams_;
    std::unique_ptr<FbStatement> statement_;
    std::weak_ptr<void> preparedOn_;
    QString preparedSql_;
    std::vector<FbColumn> columns_;
    std::vector<bool> doubleAsBcd_;
    std::shared_ptr<FbTransaction> cursorTransaction_;
    int transactionListener_ = 0;
    std::unique_ptr<FbCursor> cursor_;
    TRowValues current_;
    std::vector<QVariant> fetchBuffer_;
    // The values of the fetched cells that have no cell of their own (FetchCells).
    std::vector<QVariant> spill_;
    bool hasRecord_ = false;
    bool streamAtEnd_ = true;
    bool moved_ = false;
    int rowsAffected_ = 0;
    // ExecSQL's parameter values and where its work leaves the count (only during the call).
    std::vector<QVariant> execValues_;
    int64_t* execRows_ = nullptr;
};
