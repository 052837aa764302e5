#pragma once
// TDataSet: a cursor over rows with one current record, the states of editing, the Before/After
// events, bookmarks, Locate/Lookup, filters and the data sources that controls and detail data sets
// listen to. Storage and movement belong to the subclasses (rows in memory, a driver cursor); this
// class runs the rules that are the same for all of them.
#include "platform/PlatformExport.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/Fields.h"
#include "platform/data/Set.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TFilterExpression;
class TRowData;

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening,
};

// What a data set tells its data sources.
enum TDataEvent {
    deFieldChange,     // a field of the current record got a value (info: the field)
    deRecordChange,    // the current record changed as a whole (edit began, cancel)
    deDataSetChange,   // rows, order or filter changed
    deDataSetScroll,   // the cursor moved (info: distance)
    deLayoutChange,    // fields were added, removed, shown or hidden
    deUpdateRecord,    // controls must write their pending text into the fields
    deUpdateState,     // the state changed
    deCheckBrowseMode, // an operation is about to leave edit or insert
    deFocusControl,
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = TSet<TFilterOption>;

// The answer of an error event: raise the error, cancel silently, or try the operation again.
enum TDataAction { daFail, daAbort, daRetry };

// A position in a data set that survives sorting and filtering. Null when it refers to nothing.
struct OSTRIVO_PLATFORM_EXPORT TBookmark {
    qint64 Id = -1;
    bool IsNull() const { return Id < 0; }
    bool operator==(const TBookmark&) const = default;
};

class TDataSet;
using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
using TDataSetErrorEvent = std::function<void(TDataSet&, const EDatabaseError&, TDataAction&)>;
using TFilterRecordEvent = std::function<void(TDataSet&, bool& accept)>;

class OSTRIVO_PLATFORM_EXPORT TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // The component name, used in messages.
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    // --- opening and closing
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Active() const { return state_ != dsInactive && state_ != dsOpening; }
    virtual void SetActive(bool active);
    TDataSetState State() const { return state_; }
    // Re-reads the rows (BeforeRefresh, the subclass's refresh, AfterRefresh).
    void Refresh();
    // Recomputes calculated fields and the Bof/Eof flags of the current record and tells the data
    // sources that the data changed (after rows changed by other means than the navigation methods).
    void Resync();

    // --- moving
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to `distance` records (negative: backwards); returns how far it moved.
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    // 1-based number of the current record; -1 when there is none or it is being inserted.
    virtual int RecNo() const { return -1; }
    virtual void SetRecNo(int recNo);
    // Number of records; -1 when the data set cannot tell.
    virtual int RecordCount() { return -1; }
    virtual bool IsSequenced() const { return false; }

    // --- editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Insert or append a record with values for the first fields, in field order, and post it.
    void InsertRecord(const QVariantList& values);
    void AppendRecord(const QVariantList& values);
    // Posts pending edits, or cancels an unmodified insert or edit.
    void CheckBrowseMode();
    // Asks the controls to write their pending text into the fields.
    void UpdateRecord();
    bool Modified() const { return modified_; }
    virtual bool CanModify() const { return false; }
    bool IsEditing() const { return state_ == dsEdit || state_ == dsInsert; }

    // --- bookmarks
    TBookmark GetBookmark() const;
    // Raises "Record not found" when the bookmark's record is gone or hidden.
    void GotoBookmark(const TBookmark& bookmark);
    virtual bool BookmarkValid(const TBookmark& bookmark) const;
    virtual int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // --- searching
    // keyFields "A;B"; keyValues one value, or a QVariantList with one value per field. Moves to the
    // first matching record and returns true, or stays and returns false.
    virtual bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});
    // The value of resultFields (a QVariantList for "A;B") of the first matching record, without
    // moving; an invalid variant when none matches.
    virtual QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    // --- fields
    TFields& Fields() { return fields_; }
    const TFields& Fields() const { return fields_; }
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FieldByName(const QString& name) const { return fields_.FieldByName(name); }
    TField* FindField(const QString& name) const { return fields_.FindField(name); }
    // Values of "A;B" (a QVariantList for more than one field).
    QVariant FieldValues(const QString& fieldNames) const;
    void SetFieldValues(const QString& fieldNames, const QVariant& values);
    // Makes a persistent field owned by this data set (the data set must be closed). A data set
    // without persistent data fields makes one field per definition at open (DefaultFields) and
    // frees them at close; persistent calculated fields stay alongside them.
    template <class T>
    T* AddField(const QString& name, TFieldKind kind = fkData) {
        auto field = std::make_unique<T>();
        T* raw = field.get();
        raw->SetFieldName(name);
        raw->SetFieldKind(kind);
        AdoptField(std::move(field));
        return raw;
    }
    TField* AdoptField(std::unique_ptr<TField> field);
    // True when the fields were made from the definitions at open (no persistent fields).
    bool DefaultFields() const { return defaultFields_; }
    // Every field whose kind is data or internal calculation, in field order.
    std::vector<TField*> DataFields() const;

    // --- controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    const std::vector<TDataSource*>& DataSources() const { return dataSources_; }
    // The master data source of a detail data set (nullptr when none).
    virtual TDataSource* DataSource() const { return nullptr; }

    // --- filtering
    // Expressions: comparisons =, <>, <, >, <=, >= of a field with a quoted literal or a number;
    // AND, OR, NOT, parentheses; IS NULL, IS NOT NULL; a trailing * in a quoted literal means
    // "starts with". A syntax error raises EDatabaseError when the filter is applied.
    const QString& Filter() const { return filterText_; }
    void SetFilter(const QString& text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions options);
    const TFilterRecordEvent& OnFilterRecord() const { return onFilterRecord_; }
    void SetOnFilterRecord(TFilterRecordEvent handler);
    // True when the filter (expression and event) accepts the current record.
    bool RecordAcceptedByFilter();

    // Recompute calculated fields after each change of a field while editing.
    bool AutoCalcFields = true;

    // --- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh, OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError, OnDeleteError, OnEditError;

    // --- used by fields and data sources
    QVariant GetFieldValue(const TField& field) const;
    // Checks the state and the read-only flag, stores, validates and tells the data sources.
    void SetFieldValue(TField& field, const QVariant& value);
    virtual QVariant GetFieldOldValue(const TField& field) const;
    virtual QVariant GetFieldNewValue(const TField& field) const { return GetFieldValue(field); }
    virtual QVariant GetFieldCurValue(const TField&) const { return QVariant(); }
    virtual void SetFieldNewValue(TField& field, const QVariant& value);
    // The stored values a row-held field reads from now, for typed reads that need no QVariant;
    // nullptr when the value comes another way (calculated, key buffer, a subclass's own storage).
    const TRowData* FieldRowData(const TField& field) const {
        if (state_ == dsInactive || state_ == dsSetKey || field.calcSlot_ >= 0 || field.rowSlot_ < 0)
            return nullptr;
        return CurrentRowData();
    }
    void AttachDataSource(TDataSource* source);
    void DetachDataSource(TDataSource* source);
    // Raises "Cannot perform this operation on a closed dataset" (and the open counterpart).
    void CheckActive() const;
    void CheckInactive() const;
    // Number of calculated (and lookup) fields.
    int CalcFieldCount() const { return calcFieldCount_; }
    // Runs the calculated and lookup fields of the current record.
    void CalculateFields();

protected:
    // --- what a subclass provides
    // The field-definition step: fill FieldDefs() from the source (called at open when the
    // definitions are not Updated).
    virtual void InternalInitFieldDefs() {}
    // Prepare the cursor after the fields are bound (RowSlotCount() slots per row).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Position on the first record; false when there is none.
    virtual bool InternalFirst() = 0;
    // Step forward; false (staying on the last record) at the end.
    virtual bool InternalNext() = 0;
    // Step back; false at the start. The default raises for a forward-only cursor.
    virtual bool InternalPrior();
    // Position on the last record; false when there is none. The default walks forward. This is
    // the move to the last record, where a subclass may ask before fetching everything.
    virtual bool InternalLast();
    // Whether the cursor is on a record.
    virtual bool InternalHasRecord() const = 0;
    // The value of a row-held field of the current record (or of the record being edited).
    virtual QVariant GetFieldData(const TField& field) const = 0;
    // The row block GetFieldData reads from, when the subclass keeps its values in one.
    virtual const TRowData* CurrentRowData() const { return nullptr; }
    // Stores the value of a row-held field; the checks are done. The default raises.
    virtual void StoreFieldData(TField& field, const QVariant& value);
    // The state and read-only checks, the store, validation and notification. Overridable so that
    // a subclass can let program code write read-only fields.
    virtual void SetFieldData(TField& field, const QVariant& value);
    virtual void InternalEdit();
    virtual void InternalInsert(bool append);
    // The base checks the required fields; subclasses call it first and then store the record.
    virtual void InternalPost();
    virtual void InternalCancel() {}
    virtual void InternalDelete();
    virtual void InternalRefresh() {}
    virtual TBookmark InternalGetBookmark() const { return {}; }
    virtual bool InternalGotoBookmark(const TBookmark&) { return false; }
    // The filter, its options or its event changed while open.
    virtual void FilterChanged() {}
    // Writes a key buffer field in dsSetKey (subclasses with indexes keep key buffers).
    virtual void StoreKeyFieldData(TField& field, const QVariant& value);
    virtual QVariant GetKeyFieldData(const TField& field) const;

    // --- event steps; override to add a rule before or after the event handler runs
    virtual void DoBeforeOpen() { Fire(BeforeOpen); }
    virtual void DoAfterOpen() { Fire(AfterOpen); }
    virtual void DoBeforeClose() { Fire(BeforeClose); }
    virtual void DoAfterClose() { Fire(AfterClose); }
    virtual void DoBeforeInsert() { Fire(BeforeInsert); }
    virtual void DoAfterInsert() { Fire(AfterInsert); }
    virtual void DoBeforeEdit() { Fire(BeforeEdit); }
    virtual void DoAfterEdit() { Fire(AfterEdit); }
    virtual void DoBeforePost() { Fire(BeforePost); }
    virtual void DoAfterPost() { Fire(AfterPost); }
    virtual void DoBeforeCancel() { Fire(BeforeCancel); }
    virtual void DoAfterCancel() { Fire(AfterCancel); }
    virtual void DoBeforeDelete() { Fire(BeforeDelete); }
    virtual void DoAfterDelete() { Fire(AfterDelete); }
    virtual void DoBeforeScroll() { Fire(BeforeScroll); }
    virtual void DoAfterScroll() { Fire(AfterScroll); }
    virtual void DoBeforeRefresh() { Fire(BeforeRefresh); }
    virtual void DoAfterRefresh() { Fire(AfterRefresh); }
    virtual void DoOnNewRecord() { Fire(OnNewRecord); }
    virtual void DoOnCalcFields() { Fire(OnCalcFields); }
    // Tells the data sources (and, for field changes, the field's OnChange). Overridable to watch
    // every change of the data set.
    virtual void DataEvent(TDataEvent event, TField* field = nullptr, int info = 0);

    // --- helpers for subclasses
    void SetState(TDataSetState state);
    // Switches the state for reading or writing under another state (calc, filter, set key),
    // without telling anybody; returns the state to restore.
    TDataSetState SetTempState(TDataSetState state);
    void RestoreState(TDataSetState state) { state_ = state; }
    void SetBofEof(bool bof, bool eof) { bof_ = bof; eof_ = eof; }
    void SetModified(bool modified) { modified_ = modified; }
    // Number of value slots a row needs (data and internal-calc fields), known after binding.
    int RowSlotCount() const { return rowSlotCount_; }
    int RowSlotOf(const TField& field) const { return field.rowSlot_; }
    // The body of Locate and Lookup over the records in order, with the given record test;
    // subclasses with rows in memory override it for speed.
    virtual bool LocateRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
                              bool moveTo);
    // Whether the current record's fields match the key values.
    bool RecordMatches(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options);
    std::vector<TField*> FieldList(const QString& fieldNames) const;
    // The key values of Locate and Lookup as a list, one per field.
    static QVariantList KeyValueList(const QVariant& keyValues, size_t fieldCount);
    // The calculated-field values of the current record (saved and restored around peeks).
    std::vector<QVariant>& CalcValues() { return calcValues_; }
    // Called first by a subclass destructor: leaves the data set inactive and tells the data
    // sources while the subclass is still whole.
    void DestroyingDataSet();
    // Filtered, with an expression or a filter event to apply (parses the expression first).
    bool FilterActive();
    // The parsed filter expression (nullptr when none or not filtered).
    const TFilterExpression* FilterExpression() const { return filterExpr_.get(); }
    // Runs an operation under an error event: daRetry runs it again, daAbort aborts silently.
    void CheckOperation(const std::function<void()>& operation, const TDataSetErrorEvent& handler);
    void Fire(const TDataSetNotifyEvent& handler) {
        if (handler)
            handler(*this);
    }

private:
    friend class TField;
    void OpenCursor();
    void CloseCursor();
    void CreateDefaultFields();
    void BindFields();
    void CheckRequiredFields();
    void CheckCanModify() const;
    void CheckBrowseModeForMove();
    // DataEvent's work once someone may hear the event.
    void NotifyDataEvent(TDataEvent event, TField* field, int info);
    void InsertOrAppend(bool append);
    void FinishMove(bool moved, int distance);
    void ParseFilter();
    void FillRecord(const QVariantList& values, bool append);
    void ResetFilterExpression();

    QString name_;
    TDataSetState state_ = dsInactive;
    bool bof_ = true, eof_ = true;
    bool modified_ = false;
    bool defaultFields_ = false;
    int disableCount_ = 0;
    bool disabledStateChanged_ = false;
    // Fields were shown, hidden, added or removed while the controls were off: switching them on
    // tells the controls of the new layout, not only of new data.
    bool disabledLayoutChanged_ = false;
    TDataSetState disabledState_ = dsInactive;
    TFields fields_;
    TFieldDefs fieldDefs_;
    int rowSlotCount_ = 0;
    int calcFieldCount_ = 0;
    std::vector<QVariant> calcValues_;
    std::vector<TDataSource*> dataSources_;
    QString filterText_;
    bool filtered_ = false;
    TFilterOptions filterOptions_;
    TFilterRecordEvent onFilterRecord_;
    std::unique_ptr<TFilterExpression> filterExpr_;
    bool filterParsed_ = false;
    bool inCalcFields_ = false;
};
