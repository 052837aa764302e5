#pragma once
// The query and table data sets of the program: rows are fetched through an inner driver query into
// memory, edited there and, when RequestLive is set, written back row by row right after each post
// or delete. A change the server refuses leaves the data set exactly as it was before the change.
#include "db/DbExport.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/ClientDataSet.h"

#include <QStringList>
#include <memory>

class TDatabase;
class TDataSource;
class TDataLink;

// The first resolver error of one apply.
struct OSTRIVO_DB_EXPORT TUpdateErrorInfo {
    QString Message;
    int ErrorCode = 0;
};

class OSTRIVO_DB_EXPORT TBDEDataSet : public TClientDataSet {
public:
    TBDEDataSet();
    ~TBDEDataSet() override;

    TLiteQuery& LiteQuery() { return *query_; }
    const QString& DatabaseName() const { return query_->DatabaseName(); }
    void SetDatabaseName(const QString& name) { query_->SetDatabaseName(name); }
    TDatabase* Database() { return query_->Database(); }
    QString SessionName() { return query_->SessionName(); }
    TParams& Params() { return query_->Params(); }
    int ParamCount() const { return query_->ParamCount(); }
    bool ParamCheck() const { return query_->ParamCheck; }
    void SetParamCheck(bool check) { query_->ParamCheck = check; }
    bool Prepared() const { return query_->Prepared(); }
    int RowsAffected() const { return query_->RowsAffected(); }

    bool RequestLive() const { return query_->RequestLive; }
    // Live data sets write each post and delete back at once; others are read-only.
    void SetRequestLive(bool live);
    TUpdateMode UpdateMode = upWhereKeyOnly;
    bool Unidirectional = false;
    // Count by fetching every row instead of asking the server.
    bool LegacyRecordCount = false;

    // Detail queries: parameters named like fields of the master take the master's values, and the
    // rows are read again when the master moves.
    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* source);

    int RecordCount() override;

    // The table the statement writes back to (the table of a single-table SELECT).
    virtual QString UpdateTableName() const;
    // Statements run to write one change back; empty until a change was written. For tests.
    const QStringList& LastResolveStatements() const { return lastStatements_; }

protected:
    void DoBeforeOpen() override;
    void InternalOpen() override;
    void InternalClose() override;
    void DoBeforeEdit() override;
    void DoBeforeInsert() override;
    void DoBeforeDelete() override;
    void DoAfterPost() override;
    void DoAfterDelete() override;
    void FilterChanged() override;

private:
    class LiveResolver;
    class MasterParamsLink;
    friend class LiveResolver;
    friend class MasterParamsLink;

    void ApplyChange();
    int CountLocally();
    void CopyMasterValuesToParams();
    void MasterMoved();

    std::unique_ptr<TLiteQuery> query_;
    std::unique_ptr<TDataPacketProvider> provider_;
    std::unique_ptr<LiveResolver> resolver_;
    std::unique_ptr<MasterParamsLink> masterLink_;
    std::unique_ptr<TUpdateErrorInfo> updateErrorInfo_;
    // The server's count of the rows, kept prepared while the statement stays the same.
    std::unique_ptr<TLiteQuery> countQuery_;
    // The write-back table of the statement text it was read from (read once per text).
    mutable QString updateTableOf_;
    mutable QString updateTable_;
    QStringList lastStatements_;
    int savePoint_ = 0;
    bool recCountValid_ = false;
    int recCount_ = 0;
    bool inRecCount_ = false;
};

class OSTRIVO_DB_EXPORT TDBDataSet : public TBDEDataSet {};

class OSTRIVO_DB_EXPORT TQuery : public TDBDataSet {
public:
    const QStringList& SQL() const { return const_cast<TQuery*>(this)->LiteQuery().SQL(); }
    void SetSQL(const QStringList& lines);
    void SetSQLText(const QString& text) { SetSQL(text.split(u'\n')); }
    QString Text() const { return const_cast<TQuery*>(this)->LiteQuery().CommandText(); }
    TParam& ParamByName(const QString& name) { return Params().ParamByName(name); }
    void Prepare() { LiteQuery().Prepare(); }
    void Unprepare() { LiteQuery().Unprepare(); }
    void PrepareStatement() { LiteQuery().Prepare(); }
    int ExecSQL(bool execDirect = false) { return LiteQuery().ExecSQL(execDirect); }
};

enum TTableType { ttDefault, ttParadox, ttDBase, ttFoxPro, ttASCII };

class OSTRIVO_DB_EXPORT TTable : public TDBDataSet {
public:
    TTable();
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& name);
    bool Exclusive = false;
    TTableType TableType = ttDefault;
    // The connection has a table of this name (ignoring case).
    bool Exists();
    // Reads the table's indexes into IndexDefs.
    void UpdateIndexDefs();
    [[noreturn]] void CreateTable();
    [[noreturn]] void EmptyTable();
    QString UpdateTableName() const override { return tableName_; }

private:
    QString tableName_;
};

enum TParamBindMode { pbByName, pbByNumber };

// A stored procedure: ExecProc runs it with its input parameters and fills its output parameters;
// Open reads the rows of a selectable procedure. The parameters come from the database's own
// description of the procedure.
class OSTRIVO_DB_EXPORT TStoredProc : public TLiteQuery {
public:
    const QString& StoredProcName() const { return procName_; }
    void SetStoredProcName(const QString& name);
    TParamBindMode ParamBindMode = pbByName;
    int MaxBlobSize = -1;
    // Reads the procedure's parameters (keeping values already set by name).
    void Prepare();
    int ExecProc();

protected:
    void InternalInitFieldDefs() override;

private:
    void BuildStatement(bool selectable);
    QString procName_;
    bool described_ = false;
    std::weak_ptr<void> describedOn_;  // the attachment the parameters were read on
    QStringList inputNames_;
};

// The older interface's batch move; it never ran in this program.
class OSTRIVO_DB_EXPORT TBatchMove {
public:
    [[noreturn]] void Execute();
};

// 0 for an empty data set, 1 for exactly one record, else 2; leaves the data set on its first record.
OSTRIVO_DB_EXPORT int RecordCountZeroOneMany(TDataSet& dataSet);
OSTRIVO_DB_EXPORT bool HasManyRecords(TDataSet& query);
