/*
 * Runs the common life of a data set: opening, moving, editing, searching and filtering, with the
 * storage itself left to virtual Internal methods. The state decides where a field read or write
 * goes: the row, the key buffer or the calculated values. Public operations first settle a pending
 * edit through CheckBrowseMode, then do the work, recompute the calculated fields and tell the
 * attached data sources. bof_ and eof_ record the result of moves rather than the position, so
 * each operation that repositions sets them itself.
 */
#include "platform/data/DataSet.h"

#include "platform/data/DataSource.h"
#include "platform/data/FilterExpression.h"
#include "platform/data/IndexDefs.h"
#include "platform/data/TypedFields.h"

#include <algorithm>

namespace {

// Column and field types that may stand for each other (a persistent integer field over a small
// integer column, a date-time field over a time stamp).
int TypeFamily(TFieldType t) {
    if (IsTextType(t))
        return 1;
    if (IsIntegerType(t))
        return 2;
    if (IsBcdType(t))
        return 3;
    if (t == TFieldType::ftDateTime || t == TFieldType::ftTimeStamp)
        return 4;
    if (t == TFieldType::ftBlob || t == TFieldType::ftGraphic)
        return 5;
    // Any other type is a family of its own; the offset keeps its number clear of the groups
    // above.
    return 100 + int(t);
}

}  // namespace

TDataSet::TDataSet() : fields_(this) {}

// Sources hear that the data set is inactive before they are told that it is going away. Both
// loops run over copies, since a source may detach itself while it is being told. The list ends up
// empty, so the destructor then finds nobody left to tell.
void TDataSet::DestroyingDataSet() {
    if (state_ != dsInactive) {
        state_ = dsInactive;
        for (TDataSource* s : std::vector<TDataSource*>(dataSources_))
            s->DataEvent(deUpdateState, nullptr, 0, false);
    }
    std::vector<TDataSource*> sources = dataSources_;
    dataSources_.clear();
    for (TDataSource* s : sources)
        s->DataSetDestroyed();
}

TDataSet::~TDataSet() {
    std::vector<TDataSource*> sources = dataSources_;
    dataSources_.clear();
    for (TDataSource* s : sources)
        s->DataSetDestroyed();
}

void TDataSet::CheckActive() const {
    if (!Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const {
    if (state_ != dsInactive)
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::CheckCanModify() const {
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// --- opening and closing

void TDataSet::SetActive(bool active) {
    // The second test stops a handler or control from opening the data set again while OpenCursor
    // is still at work.
    if (active == Active() || state_ == dsOpening)
        return;
    if (active) {
        DoBeforeOpen();
        state_ = dsOpening;
        try {
            OpenCursor();
        } catch (...) {
            // Undoes whatever OpenCursor managed before it failed. An error from this clean-up is
            // swallowed so that the caller gets the one that stopped the opening.
            try {
                CloseCursor();
            } catch (...) {
            }
            state_ = dsInactive;
            throw;
        }
        bof_ = true;
        eof_ = !InternalHasRecord();
        modified_ = false;
        state_ = dsInactive;
        // The first record's calculated fields are filled before the controls hear of the open.
        CalculateFields();
        SetState(dsBrowse);
        DoAfterOpen();
        DoAfterScroll();
    } else {
        DoBeforeClose();
        // Closing drops a pending edit without posting it and without the cancel events. The state
        // changes before the cursor closes, so that controls which read a field in answer get an
        // empty value instead of reaching for a row that is being released.
        if (IsEditing())
            InternalCancel();
        SetState(dsInactive);
        CloseCursor();
        modified_ = false;
        bof_ = eof_ = true;
        DoAfterClose();
    }
}

// The definitions must come first, as the default fields are made from them and BindFields looks
// them up. Default fields are all or nothing: a single persistent data field means that none are
// made, and the other columns then have no field.
void TDataSet::OpenCursor() {
    InternalInitFieldDefs();
    bool persistentData = std::any_of(fields_.begin(), fields_.end(), [](const auto& f) {
        return f->FieldKind() == fkData;
    });
    defaultFields_ = !persistentData;
    if (defaultFields_)
        CreateDefaultFields();
    BindFields();
    ResetFilterExpression();
    InternalOpen();
    if (!InternalFirst()) {
        bof_ = eof_ = true;
    }
}

void TDataSet::CloseCursor() {
    InternalClose();
    ResetFilterExpression();
    // Fields made from the definitions belong to one opening.
    for (int i = fields_.Count() - 1; i >= 0; --i)
        if (fields_[i]->isDefault_)
            fields_.Remove(fields_[i]);
    for (const auto& f : fields_) {
        f->rowSlot_ = -1;
        f->calcSlot_ = -1;
    }
    calcValues_.clear();
    calcFieldCount_ = 0;
}

void TDataSet::CreateDefaultFields() {
    int position = 0;
    for (int i = 0; i < fieldDefs_.Count(); ++i) {
        const TFieldDef& def = fieldDefs_[i];
        if (fields_.FindField(def.Name))
            continue;
        std::unique_ptr<TField> field = def.FieldClass ? def.FieldClass() : CreateFieldOfType(def.DataType);
        if (!field)
            DatabaseError(QStringLiteral("Field '%1' is of an unknown type").arg(def.Name));
        field->SetFieldName(def.Name);
        // For BCD types a size of 0 is meaningful and is passed on; for the others it leaves the
        // field's own default.
        if (def.Size > 0 || IsBcdType(def.DataType))
            field->SetSize(def.Size);
        if (def.Precision > 0)
            field->SetPrecision(def.Precision);
        field->SetRequired(def.Required);
        field->fieldKind_ = def.InternalCalcField ? fkInternalCalc : fkData;
        field->isDefault_ = true;
        fields_.Add(std::move(field));
        // Default fields come first, in column order, before persistent calculated ones.
        fields_.Move(fields_.Count() - 1, position++);
    }
}

// Gives each field its place. Data fields use the column's index as row slot, calculated and
// lookup fields count up in calcValues_. An internal calculated field without a column gets a slot
// behind the columns: with 3 columns the first such field takes slot 3, and rowSlotCount_ becomes
// 4. A data field without a column, or over one of another type family, stops the opening.
void TDataSet::BindFields() {
    rowSlotCount_ = fieldDefs_.Count();
    calcFieldCount_ = 0;
    for (const auto& f : fields_) {
        f->rowSlot_ = -1;
        f->calcSlot_ = -1;
        f->fieldNo_ = 0;
        if (f->FieldKind() == fkData || f->FieldKind() == fkInternalCalc) {
            int idx = fieldDefs_.IndexOf(f->FieldName());
            if (idx < 0) {
                if (f->FieldKind() == fkInternalCalc) {
                    f->rowSlot_ = rowSlotCount_++;
                    continue;
                }
                DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name_, f->FieldName()));
            }
            const TFieldDef& def = fieldDefs_[idx];
            if (TypeFamily(def.DataType) != TypeFamily(f->DataType()))
                DatabaseError(QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                                  .arg(f->FieldName(), FieldTypeName(f->DataType()), FieldTypeName(def.DataType)));
            f->rowSlot_ = idx;
            f->fieldNo_ = idx + 1;
        } else {
            f->calcSlot_ = calcFieldCount_++;
        }
    }
    calcValues_.assign(size_t(calcFieldCount_), QVariant());
}

TField* TDataSet::AdoptField(std::unique_ptr<TField> field) {
    CheckInactive();
    return fields_.Add(std::move(field));
}

std::vector<TField*> TDataSet::DataFields() const {
    std::vector<TField*> out;
    for (const auto& f : fields_)
        if (f->FieldKind() == fkData || f->FieldKind() == fkInternalCalc)
            out.push_back(f);
    return out;
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    DoBeforeRefresh();
    InternalRefresh();
    Resync();
    DoAfterRefresh();
}

// --- moving

void TDataSet::CheckBrowseModeForMove() { CheckBrowseMode(); }

void TDataSet::First() {
    CheckBrowseModeForMove();
    DoBeforeScroll();
    bool any = InternalFirst();
    bof_ = true;
    eof_ = !any;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckBrowseModeForMove();
    DoBeforeScroll();
    bool any = InternalLast();
    eof_ = true;
    bof_ = !any;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Next() { MoveBy(1); }

void TDataSet::Prior() { MoveBy(-1); }

// Returns how far it really went, negative when moving backwards. From the first of 3 rows,
// MoveBy(5) moves 2, returns 2 and sets eof_. On the last row with eof_ still false, Next moves
// nothing but sets eof_, which is what ends a loop that runs until Eof.
int TDataSet::MoveBy(int distance) {
    CheckBrowseModeForMove();
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_))
        return 0;
    DoBeforeScroll();
    int moved = 0;
    if (distance > 0) {
        bof_ = false;
        while (moved < distance) {
            if (!InternalNext()) {
                eof_ = true;
                break;
            }
            ++moved;
        }
    } else {
        eof_ = false;
        while (moved > distance) {
            if (!InternalPrior()) {
                bof_ = true;
                break;
            }
            --moved;
        }
    }
    FinishMove(moved != 0, moved);
    return moved;
}

// A move that went nowhere sends no scroll event to the controls, yet the after-scroll handler
// still runs, to match the before-scroll call already made.
void TDataSet::FinishMove(bool moved, int distance) {
    if (moved) {
        CalculateFields();
        DataEvent(deDataSetScroll, nullptr, distance);
    }
    DoAfterScroll();
}

// Goes by the flags alone. While a new row is being inserted into an empty data set it counts as
// not empty.
bool TDataSet::IsEmpty() const { return bof_ && eof_ && !IsEditing(); }

void TDataSet::SetRecNo(int) {}

bool TDataSet::InternalPrior() {
    DatabaseError(QStringLiteral("Operation not allowed on a unidirectional dataset"));
}

bool TDataSet::InternalLast() {
    if (!InternalFirst())
        return false;
    while (InternalNext()) {
    }
    return true;
}

// Both flags are cleared when there is a record, even if it is the first or last. The next move
// past the end then tries, fails and sets the flag.
void TDataSet::Resync() {
    bool has = InternalHasRecord();
    bof_ = !has;
    eof_ = !has;
    CalculateFields();
    DataEvent(deDataSetChange);
}

// --- editing

void TDataSet::Edit() {
    if (IsEditing())
        return;
    CheckActive();
    if (state_ == dsSetKey)
        CheckBrowseMode();
    // Editing an empty data set starts a new row instead.
    if (!InternalHasRecord()) {
        Insert();
        return;
    }
    CheckCanModify();
    DoBeforeEdit();
    CheckOperation([this] { InternalEdit(); }, OnEditError);
    modified_ = false;
    SetState(dsEdit);
    CalculateFields();
    DataEvent(deRecordChange);
    DoAfterEdit();
}

void TDataSet::Insert() { InsertOrAppend(false); }

void TDataSet::Append() { InsertOrAppend(true); }

void TDataSet::InsertOrAppend(bool append) {
    CheckBrowseMode();
    CheckCanModify();
    DoBeforeInsert();
    DoBeforeScroll();
    InternalInsert(append);
    // Cleared before the state change, so that controls told of the insert do not find the data
    // set at either end.
    bof_ = eof_ = false;
    SetState(dsInsert);
    std::fill(calcValues_.begin(), calcValues_.end(), QVariant());
    try {
        // Runs in dsInsert so that the handler can fill in starting values. If it fails, the new
        // row is taken out again and the data set returns to browsing before the error goes on.
        DoOnNewRecord();
    } catch (...) {
        InternalCancel();
        SetState(dsBrowse);
        Resync();
        throw;
    }
    // Starting values do not count as a change: a row that nobody touches afterwards is cancelled
    // by CheckBrowseMode, not posted.
    modified_ = false;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Post() {
    // The key values were stored in the buffer as they were assigned, so ending a key edit is only
    // a change of state.
    if (state_ == dsSetKey) {
        SetState(dsBrowse);
        return;
    }
    if (!IsEditing())
        return;
    // Controls hand over their pending input before the before-post handler runs, so the handler
    // sees the final values. If InternalPost fails and no retry succeeds, the state stays as it
    // was and the user can correct the row.
    UpdateRecord();
    DataEvent(deCheckBrowseMode);
    DoBeforePost();
    CheckOperation([this] { InternalPost(); }, OnPostError);
    modified_ = false;
    SetState(dsBrowse);
    Resync();
    DoAfterPost();
}

void TDataSet::Cancel() {
    if (state_ == dsSetKey) {
        SetState(dsBrowse);
        return;
    }
    if (!IsEditing())
        return;
    DataEvent(deCheckBrowseMode);
    DoBeforeCancel();
    InternalCancel();
    modified_ = false;
    SetState(dsBrowse);
    Resync();
    DoAfterCancel();
}

void TDataSet::Delete() {
    CheckActive();
    // A row that was never posted has nothing to delete; leaving the insert is enough.
    if (state_ == dsInsert || state_ == dsSetKey) {
        Cancel();
        return;
    }
    if (!InternalHasRecord())
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    DataEvent(deCheckBrowseMode);
    CheckCanModify();
    DoBeforeDelete();
    DoBeforeScroll();
    CheckOperation([this] { InternalDelete(); }, OnDeleteError);
    modified_ = false;
    SetState(dsBrowse);
    Resync();
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::FillRecord(const QVariantList& values, bool append) {
    InsertOrAppend(append);
    try {
        for (int i = 0; i < values.size() && i < fields_.Count(); ++i) {
            TField* f = fields_[i];
            // A skipped field still uses up its value. With three fields of which the second is
            // read-only, the values 1, 2, 3 put 1 in the first and 3 in the third.
            if (f->Calculated() || f->ReadOnly())
                continue;
            f->SetValue(values[i]);
        }
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TDataSet::InsertRecord(const QVariantList& values) { FillRecord(values, false); }

void TDataSet::AppendRecord(const QVariantList& values) { FillRecord(values, true); }

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (IsEditing()) {
        // Must precede the test of modified_: text still waiting in a control reaches the field
        // only here and may be the row's first change.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    } else if (state_ == dsSetKey) {
        Post();
    }
}

void TDataSet::UpdateRecord() {
    if (!IsEditing() && state_ != dsSetKey)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    DataEvent(deUpdateRecord);
}

// Repeats the operation for as long as the handler asks for it. daFail, which is also the preset,
// sends the original error on, and daAbort ends with a silent abort; any other action goes round
// the loop again. An EAbort never reaches the handler.
void TDataSet::CheckOperation(const std::function<void()>& operation, const TDataSetErrorEvent& handler) {
    for (;;) {
        try {
            operation();
            return;
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            if (!handler)
                throw;
            TDataAction action = daFail;
            if (auto* db = dynamic_cast<const EDatabaseError*>(&e))
                handler(*this, *db, action);
            else
                handler(*this, EDatabaseError(ExceptionMessage(e)), action);
            if (action == daFail)
                throw;
            if (action == daAbort)
                Abort();
        }
    }
}

void TDataSet::InternalEdit() { CheckCanModify(); }

void TDataSet::InternalInsert(bool) { CheckCanModify(); }

void TDataSet::InternalPost() { CheckRequiredFields(); }

void TDataSet::InternalDelete() { CheckCanModify(); }

void TDataSet::CheckRequiredFields() {
    for (const auto& f : fields_)
        if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && f->IsNull())
            DatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayName()));
}

// --- field values

QVariant TDataSet::GetFieldValue(const TField& field) const {
    // The order of these tests matters. Calculated values come from their own store in every open
    // state, even during a key edit, and only fields with a row slot go on to the key buffer or
    // the row.
    if (state_ == dsInactive)
        return QVariant();
    if (field.calcSlot_ >= 0)
        return calcValues_[size_t(field.calcSlot_)];
    if (field.rowSlot_ < 0)
        return QVariant();
    if (state_ == dsSetKey)
        return GetKeyFieldData(field);
    return GetFieldData(field);
}

void TDataSet::SetFieldValue(TField& field, const QVariant& value) { SetFieldData(field, value); }

void TDataSet::SetFieldData(TField& field, const QVariant& value) {
    if (field.calcSlot_ >= 0) {
        if (state_ != dsCalcFields && !IsEditing() && state_ != dsFilter)
            DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
        QVariant& slot = calcValues_[size_t(field.calcSlot_)];
        slot = value;
        if (state_ != dsCalcFields && state_ != dsFilter)
            DataEvent(deFieldChange, &field);
        return;
    }
    if (field.rowSlot_ < 0)
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (state_ == dsSetKey) {
        StoreKeyFieldData(field, value);
        return;
    }
    // While fields are being calculated, the value is written straight to the row: no validation,
    // no change event and no modified_ mark, as a computed value is not a user's edit.
    if (state_ == dsInternalCalc || (state_ == dsCalcFields && field.FieldKind() == fkInternalCalc)) {
        StoreFieldData(field, value);
        return;
    }
    if (!IsEditing())
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field.ReadOnly())
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field.DisplayName()));
    // The value is stored before OnValidate so that the handler can read it from the field. If the
    // handler raises an error, the previous value goes back, and neither modified_ nor the
    // controls learn of the attempt.
    QVariant previous = GetFieldData(field);
    StoreFieldData(field, value);
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            StoreFieldData(field, previous);
            throw;
        }
    }
    modified_ = true;
    DataEvent(deFieldChange, &field);
}

void TDataSet::StoreFieldData(TField&, const QVariant&) { CheckCanModify(); }

void TDataSet::StoreKeyFieldData(TField&, const QVariant&) {
    DatabaseError(QStringLiteral("No index currently active"));
}

QVariant TDataSet::GetKeyFieldData(const TField&) const { return QVariant(); }

QVariant TDataSet::GetFieldOldValue(const TField& field) const { return GetFieldValue(field); }

void TDataSet::SetFieldNewValue(TField& field, const QVariant& value) { SetFieldValue(field, value); }

QVariant TDataSet::FieldValues(const QString& fieldNames) const {
    std::vector<TField*> list = FieldList(fieldNames);
    if (list.size() == 1)
        return list[0]->Value();
    QVariantList values;
    for (TField* f : list)
        values << f->Value();
    return values;
}

void TDataSet::SetFieldValues(const QString& fieldNames, const QVariant& values) {
    std::vector<TField*> list = FieldList(fieldNames);
    if (list.size() == 1) {
        list[0]->SetValue(values);
        return;
    }
    QVariantList vl = values.toList();
    // Fields for which the list has no value are set to null; surplus values are ignored.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetValue(i < size_t(vl.size()) ? vl[qsizetype(i)] : QVariant());
}

std::vector<TField*> TDataSet::FieldList(const QString& fieldNames) const {
    std::vector<TField*> list;
    // Most look-ups name one field: it needs no list of parts.
    if (!fieldNames.contains(u';')) {
        const QString name = fieldNames.trimmed();
        if (!name.isEmpty())
            list.push_back(FieldByName(name));
        return list;
    }
    for (const QString& name : SplitFieldNames(fieldNames))
        list.push_back(FieldByName(name));
    return list;
}

// Refills the calculated values for the current row, starting from empty ones so that nothing is
// left over from the previous row. inCalcFields_ stops a handler's assignments from starting it
// again. Look-ups come before the handler, which can therefore use their results.
void TDataSet::CalculateFields() {
    if (calcFieldCount_ == 0 || inCalcFields_)
        return;
    std::fill(calcValues_.begin(), calcValues_.end(), QVariant());
    if (!InternalHasRecord() && !IsEditing())
        return;
    inCalcFields_ = true;
    // dsCalcFields lets the handler write calculated fields outside an edit. It is set without
    // notice to the controls and must be restored on failure too, or later writes would go down
    // the wrong path.
    TDataSetState saved = SetTempState(dsCalcFields);
    try {
        for (const auto& f : fields_) {
            if (f->FieldKind() != fkLookup || !f->LookupDataSet || f->KeyFields.isEmpty())
                continue;
            if (!f->LookupDataSet->Active())
                continue;
            QVariant keys = FieldValues(f->KeyFields);
            QVariant value = f->LookupDataSet->Lookup(f->LookupKeyFields, keys, f->LookupResultField);
            calcValues_[size_t(f->calcSlot_)] = value;
        }
        DoOnCalcFields();
    } catch (...) {
        RestoreState(saved);
        inCalcFields_ = false;
        throw;
    }
    RestoreState(saved);
    inCalcFields_ = false;
}

// --- bookmarks

TBookmark TDataSet::GetBookmark() const {
    if (!Active() || !InternalHasRecord())
        return {};
    return InternalGetBookmark();
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckBrowseMode();
    DoBeforeScroll();
    if (bookmark.IsNull() || !InternalGotoBookmark(bookmark))
        DatabaseError(QStringLiteral("Record not found"));
    bof_ = eof_ = false;
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark&) const { return false; }

// Null sorts before any real bookmark and two nulls are equal. The others are ordered by Id, which
// need not be the order on screen.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    return a.Id < b.Id ? -1 : (a.Id > b.Id ? 1 : 0);
}

// --- searching

QVariantList TDataSet::KeyValueList(const QVariant& keyValues, size_t fieldCount) {
    if (fieldCount == 1) {
        if (keyValues.typeId() == QMetaType::QVariantList && keyValues.toList().size() == 1)
            return keyValues.toList();
        return QVariantList{keyValues};
    }
    QVariantList list = keyValues.toList();
    if (size_t(list.size()) != fieldCount)
        DatabaseError(QStringLiteral("Invalid number of key values: %1 fields, %2 values")
                          .arg(fieldCount)
                          .arg(list.size()));
    return list;
}

// An empty key value matches only an empty field. A key that cannot be converted to the field's
// type is no match rather than an error. With loPartialKey, "Sm" finds "Smith", but only in text
// fields; the others must be equal.
bool TDataSet::RecordMatches(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options) {
    for (size_t i = 0; i < fields.size(); ++i) {
        TField* f = fields[i];
        QVariant v = f->Value();
        const QVariant& key = values[qsizetype(i)];
        if (!key.isValid()) {
            if (v.isValid())
                return false;
            continue;
        }
        if (!v.isValid())
            return false;
        QVariant k;
        try {
            k = ConvertToFieldType(key, f->DataType());
        } catch (const std::exception&) {
            return false;
        }
        if (!k.isValid())
            return false;
        if (IsTextType(f->DataType())) {
            Qt::CaseSensitivity cs = options.Contains(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            QString s = v.toString(), ks = k.toString();
            if (options.Contains(loPartialKey) ? !s.startsWith(ks, cs) : s.compare(ks, cs) != 0)
                return false;
        } else if (CompareFieldValues(v, k, f->DataType()) != 0) {
            return false;
        }
    }
    return true;
}

// Walks the rows from the first, using the Internal moves so that no scroll events arise.
// Calculated fields are refilled on each row, because the search may name one. Unless the row was
// found and is wanted, the starting row is restored; without a starting bookmark it goes to the
// first.
bool TDataSet::LocateRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options, bool moveTo) {
    std::vector<TField*> fields = FieldList(keyFields);
    QVariantList values = KeyValueList(keyValues, fields.size());
    TBookmark start = GetBookmark();
    DisableControls();
    bool found = false;
    try {
        for (bool has = InternalFirst(); has; has = InternalNext()) {
            CalculateFields();
            if (RecordMatches(fields, values, options)) {
                found = true;
                break;
            }
        }
        if (!found || !moveTo) {
            if (!start.IsNull())
                InternalGotoBookmark(start);
            else
                InternalFirst();
            CalculateFields();
        }
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
    return found;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    CheckBrowseMode();
    DoBeforeScroll();
    bool found = LocateRecord(keyFields, keyValues, options, true);
    if (found) {
        bof_ = eof_ = false;
        CalculateFields();
        DataEvent(deDataSetChange);
        DoAfterScroll();
    }
    return found;
}

// Reads values from another row and comes back. Its own DisableControls encloses the one in
// LocateRecord, so controls do not redraw while the data set stands on the found row. Nothing
// found gives an invalid value.
QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) {
    CheckBrowseMode();
    TBookmark start = GetBookmark();
    QVariant result;
    DisableControls();
    try {
        if (LocateRecord(keyFields, keyValues, {}, true))
            result = FieldValues(resultFields);
        if (!start.IsNull())
            InternalGotoBookmark(start);
        CalculateFields();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
    return result;
}

// --- controls and events

void TDataSet::DisableControls() {
    // Calls nest, and only the outermost one notes the state to compare with later.
    if (disableCount_++ == 0) {
        disabledState_ = state_;
        disabledStateChanged_ = false;
        disabledLayoutChanged_ = false;
    }
}

// Only the call that brings the count to 0 reports. Whatever happened in between is summed up as
// one state event, if the state differs, and one data or layout event, if the data set was open
// before and still is.
void TDataSet::EnableControls() {
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    if (disabledState_ != state_)
        DataEvent(deUpdateState);
    if (disabledState_ != dsInactive && state_ != dsInactive)
        DataEvent(disabledLayoutChanged_ ? deLayoutChange : deDataSetChange);
    disabledLayoutChanged_ = false;
}

void TDataSet::AttachDataSource(TDataSource* source) {
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TDataSet::DetachDataSource(TDataSource* source) {
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}

void TDataSet::DataEvent(TDataEvent event, TField* field, int info) {
    // Scrolling with nothing attached: every move sends two events that nobody hears.
    if (dataSources_.empty() && event != deFieldChange && event != deLayoutChange)
        return;
    NotifyDataEvent(event, field, info);
}

void TDataSet::NotifyDataEvent(TDataEvent event, TField* field, int info) {
    if (event == deLayoutChange && ControlsDisabled())
        disabledLayoutChanged_ = true;
    // Only a change in a stored field triggers a new calculation, and it comes before the sources
    // are told, so they show the row with matching calculated values.
    if (event == deFieldChange && field && AutoCalcFields && calcFieldCount_ > 0 && !inCalcFields_ &&
        (field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc))
        CalculateFields();
    if (dataSources_.empty()) {
        if (event == deFieldChange && field && field->OnChange)
            field->OnChange(*field);
        return;
    }
    // With controls switched off the event is still passed on, marked as being for detail links
    // only, so that detail data sets keep following.
    bool detailsOnly = ControlsDisabled() || state_ == dsBlockRead;
    // One source's answer to the event may detach another. The copy keeps the loop valid, and the
    // check against the live list skips a source that has gone.
    std::vector<TDataSource*> sources = dataSources_;
    for (TDataSource* s : sources)
        if (std::find(dataSources_.begin(), dataSources_.end(), s) != dataSources_.end())
            s->DataEvent(event, field, info, detailsOnly);
    if (event == deFieldChange && field && field->OnChange)
        field->OnChange(*field);
}

void TDataSet::SetState(TDataSetState state) {
    if (state_ == state)
        return;
    state_ = state;
    // The mark survives only between edit and insert; going to any other state clears it.
    modified_ = modified_ && (state == dsEdit || state == dsInsert);
    DataEvent(deUpdateState);
}

// Changes the state without telling anyone. The caller must give the returned state back through
// RestoreState on every way out, errors included.
TDataSetState TDataSet::SetTempState(TDataSetState state) {
    TDataSetState old = state_;
    state_ = state;
    return old;
}

// --- filtering

void TDataSet::ResetFilterExpression() {
    filterExpr_.reset();
    filterParsed_ = false;
}

// Parses on first need and keeps the result until ResetFilterExpression. The flag is set last, so
// a text that fails to parse raises its error again on the next use instead of passing as no
// filter.
void TDataSet::ParseFilter() {
    if (filterParsed_)
        return;
    filterExpr_.reset();
    if (!filterText_.trimmed().isEmpty())
        filterExpr_ = TFilterExpression::Parse(filterText_, *this, filterOptions_.Contains(foCaseInsensitive),
                                               !filterOptions_.Contains(foNoPartialCompare));
    filterParsed_ = true;
}

void TDataSet::SetFilter(const QString& text) {
    if (text == filterText_)
        return;
    filterText_ = text;
    ResetFilterExpression();
    if (Active() && filtered_) {
        // Parsed ahead of FilterChanged so that a faulty expression raises its error before the
        // rows are filtered with it.
        ParseFilter();
        FilterChanged();
    }
}

void TDataSet::SetFiltered(bool filtered) {
    if (filtered == filtered_)
        return;
    filtered_ = filtered;
    if (Active()) {
        CheckBrowseMode();
        if (filtered_)
            ParseFilter();
        FilterChanged();
    }
}

void TDataSet::SetFilterOptions(TFilterOptions options) {
    if (options == filterOptions_)
        return;
    filterOptions_ = options;
    ResetFilterExpression();
    if (Active() && filtered_) {
        ParseFilter();
        FilterChanged();
    }
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent handler) {
    onFilterRecord_ = std::move(handler);
    if (Active() && filtered_)
        FilterChanged();
}

bool TDataSet::FilterActive() {
    if (!filtered_)
        return false;
    ParseFilter();
    return filterExpr_ || onFilterRecord_;
}

// Tests the current record. The handler is asked only about rows the expression let through, with
// accept preset to true, so it can reject a row but cannot bring back one the expression refused.
// dsFilter is in force meanwhile and is undone on an error as well.
bool TDataSet::RecordAcceptedByFilter() {
    if (!filtered_)
        return true;
    ParseFilter();
    if (!filterExpr_ && !onFilterRecord_)
        return true;
    TDataSetState saved = SetTempState(dsFilter);
    bool accept = true;
    try {
        if (filterExpr_)
            accept = filterExpr_->Evaluate();
        if (accept && onFilterRecord_)
            onFilterRecord_(*this, accept);
    } catch (...) {
        RestoreState(saved);
        throw;
    }
    RestoreState(saved);
    return accept;
}
