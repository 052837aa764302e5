#pragma once
// The self-writing SQL data sets: client data sets that load any SELECT (joins included) through a
// private driver query and write their own changes back, per origin table of that SELECT.
//
// - TtvnSQLDataSet writes each posted or deleted record at once through its write-back engine
//   (TSQLUpdater), checking first that nobody else changed the row meanwhile.
// - TtvnBatchSQLDataset keeps its changes in the change log and writes them all in one transaction
//   when the program calls ApplyChanges. A changed row is written only while the columns it changes
//   still hold what was read, a deleted one only while it is as it was read; otherwise the change
//   fails to the reconcile handler with the server's differing values as the fields' CurValue.
//
// Both start a transaction of their own only when their connection has none open; inside the
// caller's transaction they neither commit nor roll back. Values always travel as parameters; table
// and column names are plain identifiers.
#include "db/DbExport.h"
#include "db/access/NoBDE.h"
#include "db/datasets/SQLTextSource.h"
#include "db/datasets/tvnSQLDatasetLocalSort.h"
#include "db/writing/tvnSQLStatementCache.h"
#include "db/datasets/tvnSQLTableList.h"
#include "db/writing/tvnconcurrency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class TtvnCustomSQLDataset;
class TtvnSQLDataSet;
class TSQLUpdater;

using TFieldModifiedEvent = std::function<void(TtvnCustomSQLDataset& dataSet, const QString& fieldName)>;

enum TtvnSQLTransactionMode { tmInsert, tmEdit, tmDelete };
using TtvnTransDataSetNotifyEvent =
    std::function<void(TtvnSQLDataSet& dataSet, TtvnSQLTransactionMode transMode, bool inTransaction)>;

using TtvnConcurrencyErrorEvent =
    std::function<void(TtvnSQLDataSet& localDataSet, TPostErrorSet postError, const TBadFieldList& badFields,
                       const QStringList& serverFieldValues, TReconcileAction& reconcileAction)>;

// A database error raised by the SQL data sets themselves (the first resolver error of an apply).
class OSTRIVO_DB_EXPORT EtvnDBEngineError : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
};

// The driver query that reads a data set's SELECT; it knows the data set that owns it.
class OSTRIVO_DB_EXPORT TPrivateSourceQuery : public TLiteQuery {
public:
    TtvnCustomSQLDataset* OwnertvnClientDataset = nullptr;
};

class OSTRIVO_DB_EXPORT TtvnCustomSQLDataset : public TQuarlinClientDataset, public ItvnSQLStatement {
public:
    TtvnCustomSQLDataset();
    ~TtvnCustomSQLDataset() override;

    // --- binding and statement
    const QString& DatabaseName() const { return sourceQuery_.DatabaseName(); }
    void SetDatabaseName(const QString& alias);
    // The session's connection of the alias; raises when the alias is empty or unknown.
    TDatabase* Database();
    QString SessionName() { return sourceQuery_.SessionName(); }
    const QStringList& SQL() const { return sourceQuery_.SQL(); }
    void SetSQL(const QStringList& lines);
    void SetSQLText(const QString& text) { SetSQL(text.split(u'\n')); }
    TParams& QueryParams() { return sourceQuery_.Params(); }
    void SetQueryParams(const TParams& params) { sourceQuery_.Params().Assign(params); }
    TPrivateSourceQuery& SourceQuery() { return sourceQuery_; }

    // --- the statement as the search, filter and index controls reach it
    TDataSetType SQLDataSetType() const override { return dstvnCustomSQLDataset; }
    TDataSet& StatementDataSet() override { return *this; }
    QStringList StatementSQL() const override { return SQL(); }
    void SetStatementSQL(const QStringList& lines) override { SetSQL(lines); }
    QStringList OriginalStatementSQL() const override { return OriginalSQL(); }
    TParams& StatementParams() override { return QueryParams(); }
    // The indexed fields of every origin table.
    QStringList IndexedFieldNames() override;
    TLiteQuery& StatementQuery() override { return sourceQuery_; }
    void ListStatementTables() override { InitTables(); }

    // --- origin tables
    TTableList& TableList() { return tables_; }
    // Fills an empty table list from the FROM sources of the SELECT (object names, in FROM order).
    void InitTables();
    // Gives every field without an origin "TABLE.COLUMN" of a listed table, or "NONE".
    void CompleteFieldOrigins();
    // The key generation a table uses on insert (position in the table list).
    TtvnGeneratorType EffectiveTableGeneratorType(int tableIndex) const;

    // --- what the SELECT was at the first open
    const QStringList& OriginalSQL() const { return originalSQL_; }
    TParams& OriginalQueryParams() { return originalParams_; }
    // name=value of the key fields when the current edit began (a NULL key has no line).
    const QStringList& OriginalKeyValues() const;
    // The typed key values when the current edit began.
    QVariant OriginalKeyValue(const QString& fieldName) const;
    // The text of every field when the current edit began ("Binary" for binary fields).
    const QStringList& OldFieldValues() const;
    // The value of a field (by position) when the current edit began.
    QVariant OldFieldValue(int fieldIndex) const;
    bool SaveOldFieldValues() const { return saveOldFieldValues_; }
    void SetSaveOldFieldValues(bool save) { saveOldFieldValues_ = save; }
    // name=NEWRECORD / name=MODIFIED of every field set since the current insert or edit began.
    const QStringList& FieldModifiedList() const { return fieldModifiedList_; }
    bool FieldWasSet(const QString& fieldName) const;

    bool UseGeneratorKey = false;
    bool UseTVNDefaults = true;
    bool IgnoreScrollCheck = false;
    bool LegacyRecordCount = false;
    TFieldModifiedEvent OnFieldModified;

    // --- operations
    // The number of records of the SELECT (asks the server; counts by fetching where it must).
    int GetSQLRecordCount();
    // Writes the cached changes through the provider in one transaction; returns the records that
    // failed and raises the first resolver error.
    virtual int ApplyChanges(int maxErrors, bool reopen);
    // Runs a statement on the data set's alias.
    void RunSQL(const QString& sql);
    // Re-reads one row of a table into the current record; `keyValues` in key order.
    void ReSyncTableValues(const QString& tableName, const QVariantList& keyValues);
    void tvnSQLSort(const QString& fieldName1, bool descending1, const QString& fieldName2 = QString(),
                    bool descending2 = false) {
        ::tvnSQLSort(*this, fieldName1, descending1, fieldName2, descending2);
    }
    const TIndexDef* tvnGetIndexForFields(const QString& fields, const QString& descFields) const {
        return ::tvnGetIndexForFields(*this, fields, descFields);
    }
    // Errors of the last apply.
    const QStringList& ReconcileErrorList() const { return reconcileErrorList_; }

    // The table of a field and its column there ("" when the field belongs to no listed table).
    bool FieldOrigin(const TField& field, QString& table, QString& column) const;
    // True while the engine itself writes fields (server values coming back).
    bool WritingBack = false;
    // The statements of the write-backs, prepared once.
    TSqlStatementCache& Statements() { return *statements_; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoBeforeEdit() override;
    void InternalEdit() override;
    void DoBeforeInsert() override;
    void DoAfterInsert() override;
    void DoOnNewRecord() override;
    void DataEvent(TDataEvent event, TField* field = nullptr, int info = 0) override;
    bool InternalLast() override;

    // The first resolver error of the current apply.
    std::unique_ptr<TUpdateErrorInfo> updateErrorInfo_;
    int CurrentErrorCode = 0;
    TReconcileErrorEvent PriorReconcileHandler;
    QStringList reconcileErrorList_;

private:
    class BatchResolver;
    friend class BatchResolver;

    int CountByFetching();
    // Turns the snapshot kept in the row block into values and texts of their own (the fields and
    // their slots go with the opening).
    void KeepEditSnapshot();
    TField* KeyFieldForTable(const TTableListItem& item);

    TPrivateSourceQuery sourceQuery_;
    std::unique_ptr<TDataPacketProvider> provider_;
    std::unique_ptr<BatchResolver> resolver_;
    std::unique_ptr<TSqlStatementCache> statements_;
    TTableList tables_;
    QStringList fieldModifiedList_;
    bool inDoNewRecord_ = false;
    QStringList originalSQL_;
    TParams originalParams_;
    // The snapshot of the record as the edit began. Most posts read only a few of its values and
    // none of its texts, so the values stay in the row block as it was (shared, not copied) and the
    // texts are made when first asked for; a data set with calculated fields keeps every value.
    mutable QStringList originalKeyValues_;
    mutable bool keyTextsPending_ = false;
    std::vector<TField*> originalKeyFields_;  // the key fields whose texts are owed, in order
    std::map<QString, QVariant> originalKeys_;
    mutable QStringList oldFieldValues_;
    mutable bool oldTextsPending_ = false;
    QVariantList oldValues_;
    TRowData oldRow_;
    bool oldFromRow_ = false;
    bool saveOldFieldValues_ = false;
    bool recCountValid_ = false;
    int recCount_ = 0;
    bool inRecCount_ = false;
};

class OSTRIVO_DB_EXPORT TtvnSQLDataSet : public TtvnCustomSQLDataset {
public:
    TtvnSQLDataSet();
    ~TtvnSQLDataSet() override;

    TSQLUpdater& SQLUpdater() { return *updater_; }
    TtvnTransDataSetNotifyEvent AfterTransStarted;
    TtvnTransDataSetNotifyEvent BeforeTransCommitted;
    TtvnConcurrencyErrorEvent OnConcurrencyError;
    TReconcileRules ReconcileRules() const { return reconcileRules_; }
    // Any value but rrMergeAlways turns SaveOldFieldValues on.
    void SetReconcileRules(TReconcileRules rules);

protected:
    void DoAfterOpen() override;
    void DoBeforeDelete() override;
    void DoBeforePost() override;

private:
    std::unique_ptr<TSQLUpdater> updater_;
    TReconcileRules reconcileRules_ = rrAlertConflictOnly;
};

class OSTRIVO_DB_EXPORT TtvnBatchSQLDataset : public TtvnCustomSQLDataset {
public:
    TtvnBatchSQLDataset();

    const QStringList& ErrorList() const { return reconcileErrorList_; }
    // The merges the generic reconcile handler chose during the last apply.
    int MergeCount() const { return mergeCount_; }
    bool UseGenericReconcile() const { return genericReconcile_; }
    // True (when no reconcile handler is assigned) installs the handler that asks the reconcile
    // error dialog; false removes it again.
    void SetUseGenericReconcile(bool use);
    int ApplyChanges(int maxErrors, bool reopen) override;

private:
    bool inApplyChangeRecurse_ = false;
    int mergeCount_ = 0;
    bool genericReconcile_ = false;
    bool genericInstalled_ = false;
};
