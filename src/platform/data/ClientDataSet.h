#pragma once
// TClientDataSet: rows in memory, fetched in packets from a provider, edited with a change log
// (update status and original values per row, save points), ordered by local indexes, limited by
// ranges, filters and a master data source, and written back through a resolver.
#include "platform/PlatformExport.h"
#include "platform/data/ChangeRecord.h"
#include "platform/data/ClientRow.h"
#include "platform/data/DataPacketProvider.h"
#include "platform/data/DataSet.h"
#include "platform/data/IndexDefs.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataSource;
class TMasterDataLink;

class OSTRIVO_PLATFORM_EXPORT TClientDataSet : public TDataSet {
public:
    TClientDataSet();
    ~TClientDataSet() override;

    // --- data
    // Makes an empty in-memory data set from FieldDefs() (or from the persistent fields).
    void CreateDataSet();
    TDataPacketProvider* Provider() const { return provider_; }
    void SetProvider(TDataPacketProvider* provider) { provider_ = provider; }
    // Rows per packet; 0 or less fetches every row at open.
    int PacketRecords = -1;
    // Fetch the next packet when the cursor moves past the rows held.
    bool FetchOnDemand = true;
    // Fetches one packet; returns the rows fetched (0 at the end).
    int GetNextPacket();
    void FetchAll();
    // The provider has rows still to deliver.
    bool MoreRowsAvailable() const;
    // Number of rows held (deleted rows excluded), whatever the filters.
    int RowsHeld() const;
    // Removes every row and the change log.
    void EmptyDataSet();
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool CanModify() const override { return !readOnly_ && Active(); }

    // --- cloned cursors
    // Makes this data set a second cursor over `source`'s rows: both see and change the same rows
    // and change log, each with its own position, index, range, filter and master. The clone is
    // reopened; with `reset` it starts without index and filter, otherwise it takes the source's
    // index, filter and read-only switch (its range stays its own). The source fetches all its rows
    // first. Closing a clone detaches it; closing the source leaves the clones their rows.
    void CloneCursor(TClientDataSet& source, bool reset = true);
    // Opened by CloneCursor and not closed since.
    bool IsClone() const { return isClone_; }

    // --- change log
    // Keep a change log (original values and update status per row).
    bool LogChanges() const { return logChanges_; }
    void SetLogChanges(bool log) { logChanges_ = log; }
    // Rows with pending changes.
    int ChangeCount() const;
    TUpdateStatus UpdateStatus() const;
    // Undoes every pending change.
    void CancelUpdates();
    // Undoes the pending changes of the current record; false when it had none.
    bool RevertRecord();
    // Accepts every pending change: the current values become the original ones.
    void MergeChangeLog();
    // Undoes the last change; with followChange the cursor moves to its record.
    bool UndoLastChange(bool followChange);
    // Which rows are visible by their update status; empty = all but deleted ones.
    TUpdateStatusSet StatusFilter() const { return statusFilter_; }
    void SetStatusFilter(TUpdateStatusSet filter);
    // A position in the change log. Assigning an earlier position undoes every change made after
    // it (inserts, edits and deletes), restoring the values exactly.
    int SavePoint() const { return int(rows_->Log.size()); }
    void SetSavePoint(int savePoint);
    // The pending changes in the order they were first made.
    std::vector<TChangeRecord> PendingChanges();
    // Writes the pending changes through the resolver. maxErrors -1: any number; otherwise the
    // apply stops (nothing accepted) when more than maxErrors changes fail. Returns the number of
    // changes that failed; the others are merged.
    virtual int ApplyUpdates(int maxErrors);
    TUpdateResolver* Resolver() const { return resolver_; }
    void SetResolver(TUpdateResolver* resolver) { resolver_ = resolver; }
    TReconcileErrorEvent OnReconcileError;
    // The status of the row a bookmark refers to.
    TUpdateStatus RecordStatus(const TBookmark& bookmark) const;

    // --- indexes
    TIndexDefs& IndexDefs() { return indexDefs_; }
    const TIndexDefs& IndexDefs() const { return indexDefs_; }
    void AddIndex(const QString& name, const QString& fields, TIndexOptions options = {},
                  const QString& descFields = {}, const QString& caseInsFields = {});
    void DeleteIndex(const QString& name);
    // The current index by name ("" = the order rows arrived in).
    const QString& IndexName() const { return indexName_; }
    void SetIndexName(const QString& name);
    // The current order by fields ("A;B", ascending, case-sensitive); clears IndexName.
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& names);
    int IndexFieldCount() const { return int(sortKeys_.size()); }
    TField* IndexFields(int i) const;

    // --- keys and ranges over the current index
    // Enter dsSetKey: fields written now fill the key buffer.
    void SetKey();
    void EditKey();
    // Move to the first record whose index fields equal the key buffer.
    bool GotoKey();
    // Move to the first record at or after the key buffer.
    void GotoNearest();
    bool FindKey(const QVariantList& keyValues);
    void FindNearest(const QVariantList& keyValues);
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const QVariantList& startValues, const QVariantList& endValues);
    // Key fields used by the next GotoKey / ApplyRange; -1 = every field that was set.
    int KeyFieldCount = -1;
    bool RangeActive() const { return rangeActive_; }

    // --- master and detail
    // Shows only the rows whose leading index fields (IndexFieldNames, or MasterFields' names when no
    // index is set) equal the master's current MasterFields values; an insert takes those values.
    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* source);
    const QString& MasterFields() const { return masterFields_; }
    void SetMasterFields(const QString& names);
    TDataSource* DataSource() const override { return MasterSource(); }

    // --- cursor
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    // Records visible through filters, ranges and the master (of the rows held).
    int RecordCount() override;
    bool IsSequenced() const override { return true; }
    bool BookmarkValid(const TBookmark& bookmark) const override;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const override;
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) override;

    // Reads the visible record `recNo` (1-based) without moving or telling anybody: while `read`
    // runs, the fields show that record. Used by grid models.
    void PeekRecord(int recNo, const std::function<void()>& read);
    // Visible records (the row being inserted included), and the current one's 0-based position
    // among them (-1 when none).
    int ViewCount() const { return int(view_.size()); }
    int CurrentViewIndex() const { return cur_; }
    // Changes whenever visible rows are reordered, inserted or removed other than by fetching more
    // rows at the end; a model compares it to tell appended rows from a new layout.
    quint64 ViewGeneration() const { return viewGeneration_; }

    QVariant GetFieldOldValue(const TField& field) const override;
    QVariant GetFieldNewValue(const TField& field) const override;
    QVariant GetFieldCurValue(const TField& field) const override;
    void SetFieldNewValue(TField& field, const QVariant& value) override;

protected:
    // The record being edited or inserted. Right after InternalEdit it holds the row's values as the
    // edit began, in a block of its own (a copy keeps them at no cost: the first write copies).
    const TRowData& EditBuffer() const { return editValues_; }
    void InternalInitFieldDefs() override;
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    bool InternalPrior() override;
    bool InternalLast() override;
    bool InternalHasRecord() const override;
    QVariant GetFieldData(const TField& field) const override;
    const TRowData* CurrentRowData() const override;
    void StoreFieldData(TField& field, const QVariant& value) override;
    void InternalEdit() override;
    void InternalInsert(bool append) override;
    void InternalPost() override;
    void InternalCancel() override;
    void InternalDelete() override;
    void InternalRefresh() override;
    TBookmark InternalGetBookmark() const override;
    bool InternalGotoBookmark(const TBookmark& bookmark) override;
    void FilterChanged() override;
    void StoreKeyFieldData(TField& field, const QVariant& value) override;
    QVariant GetKeyFieldData(const TField& field) const override;
    bool LocateRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
                      bool moveTo) override;
    // The master moved: show its detail rows.
    virtual void MasterChanged();
    // Number of values a row has.
    int RowWidth() const { return RowSlotCount(); }

private:
    friend class TChangeRecord;
    friend class TMasterDataLink;

    struct SortKey {
        int Slot;
        TFieldType Type;
        bool Descending;
        bool CaseInsensitive;
        TField* Field;
    };
    enum class LogKind { Insert, Modify, Delete };
    struct LogEntry {
        LogKind Kind;
        TClientRow* Row;
        TRowData ValuesBefore;
        TUpdateStatus StatusBefore;
        bool InsertedBefore;
        bool HadOriginal;
    };
    struct RowStore {
        // The blocks of fetched rows' values; first, so that it goes after every row holding them.
        std::unique_ptr<TRowArena> Arena = std::make_unique<TRowArena>();
        // Rows in arrival order (inserted rows where they were inserted); deleted rows stay until
        // merged.
        std::vector<std::unique_ptr<TClientRow>> Store;
        // Rows by id: ids rise from IdBase (the first id handed out since the rows were last
        // cleared), so a vector indexed by id - IdBase finds them without hashing.
        std::vector<TClientRow*> ById;
        qint64 IdBase = 1;
        qint64 NextRowId = 1;
        std::vector<LogEntry> Log;
        // Every open or closed cursor over these rows.
        std::vector<TClientDataSet*> Cursors;
    };
    enum KeyBuffer { kbSearch, kbRangeStart, kbRangeEnd, kbCount };
    struct KeyValues {
        TRowValues Values;
        std::vector<bool> Assigned;
    };

    TClientRow* CurrentRow() const {
        return cur_ >= 0 && size_t(cur_) < view_.size() ? view_[size_t(cur_)] : nullptr;
    }
    // Other cursors over the same rows rebuild their view after this one changed the rows.
    void RowsChanged();
    void OtherCursorChangedRows();
    void DetachRows();
    TClientRow* RowById(qint64 id) const;
    void ClearRows();
    int FetchRows(int maxRows);
    void FetchFirstRows();
    class FetchSink;
    friend class FetchSink;
    // Rebuilds the visible rows (status filter, order, range, master, filter); keeps `keep` current
    // when it is still visible, else the position.
    void RebuildView(TClientRow* keep);
    bool RowVisible(TClientRow* row);
    bool RowInRangeAndMaster(const TClientRow* row) const;
    bool RowPassesFilter(TClientRow* row);
    void AppendFilteredByCells(bool restrict);
    bool StatusVisible(const TClientRow* row) const;
    void CompileSortKeys();
    void IndexChanged();
    int CompareRows(const TClientRow* a, const TClientRow* b) const;
    int CompareRowToKey(const TClientRow* row, const TRowValues& key, int keyCount) const;
    int FindRowInView(const TClientRow* row) const;
    void PlaceInView(TClientRow* row, bool inserted);
    void CheckUniqueIndexes(const TClientRow* row, const TRowData& values);
    void Log(LogKind kind, TClientRow* row);
    void UndoEntry(const LogEntry& entry);
    void RemoveRows(const std::vector<TClientRow*>& rows);
    void MergeRows(const std::vector<TClientRow*>& rows);
    void RevertRows(const std::vector<TClientRow*>& rows);
    void TakeServerValuesAsOriginal(TChangeRecord& change);
    void AfterLogChange(qint64 keepId);
    KeyValues& Key(KeyBuffer buffer);
    TRowValues KeyList(const KeyValues& key, int& count) const;
    bool GotoKeyBuffer(KeyBuffer buffer, bool exact);
    // FindKey and FindNearest: the search key from the values, then an exact or nearest move.
    bool FindKeyValues(const QVariantList& keyValues, bool exact);
    void MoveToViewIndex(int index);
    void StartKeyEdit(KeyBuffer buffer, bool clear);
    void UpdateMasterValues();
    bool NeedsAllRows() const { return !sortKeys_.empty(); }
    bool ScanRows(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options,
                  const std::function<void(int)>& found);

    TDataPacketProvider* provider_ = nullptr;
    TUpdateResolver* resolver_ = nullptr;
    bool readOnly_ = false;
    bool logChanges_ = true;
    bool createdInMemory_ = false;
    bool streamOpen_ = false;
    bool isClone_ = false;
    quint64 viewGeneration_ = 0;

    // The rows and their change log, shared by the cursors cloned from one another.
    std::shared_ptr<RowStore> rows_;
    void IndexRow(TClientRow* row);
    void UnindexRow(qint64 id);
    // Rows of the status filter in index order, cached between rebuilds.
    std::vector<TClientRow*> ordered_;
    bool orderValid_ = false;
    // Visible rows in order; cur_ indexes it (-1 when empty).
    std::vector<TClientRow*> view_;
    int cur_ = -1;
    // The row being read by PeekRecord, a filter test or a reconcile handler.
    mutable TClientRow* peekRow_ = nullptr;

    // Edit buffer of dsEdit / dsInsert.
    bool editing_ = false;
    TRowData editValues_;
    std::unique_ptr<TClientRow> insertRow_;

    TUpdateStatusSet statusFilter_;

    TIndexDefs indexDefs_;
    QString indexName_, indexFieldNames_;
    std::vector<SortKey> sortKeys_;
    KeyValues keys_[kbCount];
    KeyBuffer editingKey_ = kbSearch;
    bool rangeActive_ = false;
    TRowValues rangeStart_, rangeEnd_;
    int rangeStartCount_ = 0, rangeEndCount_ = 0;

    std::unique_ptr<TMasterDataLink> masterLink_;
    QString masterFields_;
    std::vector<SortKey> masterKeys_;
    TRowValues masterValues_;
    bool masterActive_ = false;
    bool masterHasRecord_ = false;

    // The failing change while OnReconcileError runs.
    TChangeRecord* reconcile_ = nullptr;
};
