// Local order of the client data set: index definitions, the current index, key searches, ranges,
// and the master link that limits a detail data set to its master's rows.
#include "platform/data/ClientDataSet.h"

#include "platform/data/DataSource.h"
#include "platform/data/MasterDataLink.h"

#include <algorithm>

namespace {

bool ListContains(const QStringList& list, const QString& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}

}  // namespace

// --- index definitions and the current order

void TClientDataSet::AddIndex(const QString& name, const QString& fields, TIndexOptions options,
                              const QString& descFields, const QString& caseInsFields) {
    // The look-ups are made only for the error that an unknown name raises, before anything is
    // added. While the data set is closed there are no bound fields to check against, so a wrong
    // name is accepted here and surfaces when CompileSortKeys looks it up.
    if (Active())
        for (const QString& f : SplitFieldNames(fields))
            FieldByName(f);
    TIndexDef& def = indexDefs_.Add(name, fields, options);
    def.DescFields = descFields;
    def.CaseInsFields = caseInsFields;
}

void TClientDataSet::DeleteIndex(const QString& name) {
    int i = indexDefs_.IndexOf(name);
    if (i < 0)
        DatabaseError(QStringLiteral("Index '%1' not found").arg(name));
    // Worked out before the delete, because the name to compare with goes away together with the
    // definition.
    bool current = indexName_.compare(indexDefs_[i].Name, Qt::CaseInsensitive) == 0;
    indexDefs_.Delete(i);
    if (current) {
        indexName_.clear();
        if (Active())
            IndexChanged();
    }
}

// An index name and a list of index fields exclude each other: setting one clears the other. That
// is why the early exit looks at both. Setting an empty name while field names are in force is a
// real change, which drops their order.
void TClientDataSet::SetIndexName(const QString& name) {
    if (name.compare(indexName_, Qt::CaseInsensitive) == 0 && indexFieldNames_.isEmpty())
        return;
    // The pending edit is finished while the old order still stands, and the name is looked up
    // before it is stored, so an unknown name raises its error with the old order untouched.
    if (Active()) {
        CheckBrowseMode();
        if (!name.isEmpty())
            indexDefs_.Find(name);
    }
    indexName_ = name;
    indexFieldNames_.clear();
    if (Active())
        IndexChanged();
}

void TClientDataSet::SetIndexFieldNames(const QString& names) {
    if (names == indexFieldNames_ && indexName_.isEmpty())
        return;
    if (Active()) {
        CheckBrowseMode();
        for (const QString& f : SplitFieldNames(names))
            FieldByName(f);
    }
    indexFieldNames_ = names;
    indexName_.clear();
    if (Active())
        IndexChanged();
}

TField* TClientDataSet::IndexFields(int i) const { return sortKeys_.at(size_t(i)).Field; }

// Puts the rows into the newly chosen order and stays on the same row where it is still shown. The
// sort keys come first, because UpdateMasterValues pairs the master fields with them. A range is
// dropped, since its key values were collected for the old sort keys and would be compared with
// the wrong fields.
void TClientDataSet::IndexChanged() {
    TClientRow* keep = CurrentRow();
    CompileSortKeys();
    if (NeedsAllRows())
        while (FetchRows(-1) > 0) {
        }
    rangeActive_ = false;
    UpdateMasterValues();
    orderValid_ = false;
    RebuildView(keep);
    Resync();
}

// Turns the chosen index, or the plain field list, into sort keys. A DescFields list outranks
// ixDescending: with Fields "A;B", DescFields "B" and ixDescending set, A sorts upwards and B
// downwards; with DescFields empty, both sort downwards. CaseInsFields and ixCaseInsensitive work
// alike, but only text fields take them.
void TClientDataSet::CompileSortKeys() {
    sortKeys_.clear();
    QStringList names, desc, caseIns;
    bool allDesc = false, allCaseIns = false;
    if (!indexName_.isEmpty()) {
        const TIndexDef& def = indexDefs_.Find(indexName_);
        names = SplitFieldNames(def.Fields);
        desc = SplitFieldNames(def.DescFields);
        caseIns = SplitFieldNames(def.CaseInsFields);
        allDesc = desc.isEmpty() && def.Options.Contains(ixDescending);
        allCaseIns = caseIns.isEmpty() && def.Options.Contains(ixCaseInsensitive);
    } else {
        names = SplitFieldNames(indexFieldNames_);
    }
    for (const QString& name : names) {
        TField* f = FieldByName(name);
        int slot = RowSlotOf(*f);
        if (slot < 0)
            DatabaseError(QStringLiteral("Field '%1' cannot be used in an index").arg(f->FieldName()));
        sortKeys_.push_back(SortKey{slot, f->DataType(), allDesc || ListContains(desc, name),
                                    IsTextType(f->DataType()) && (allCaseIns || ListContains(caseIns, name)), f});
    }
}

int TClientDataSet::CompareRows(const TClientRow* a, const TClientRow* b) const {
    for (const SortKey& k : sortKeys_) {
        int c = TRowData::Compare(a->Values, b->Values, k.Slot, k.Type, k.CaseInsensitive);
        if (c != 0)
            return k.Descending ? -c : c;
    }
    return 0;
}

// Compares with the first keyCount sort keys only, so every row that shares a partial key gives 0.
// The sign follows the view's order, not the values: on a descending key, a row with 5 against key
// 3 gives a negative result, because that row stands earlier. `key` is in sort key order, not in
// slot order.
int TClientDataSet::CompareRowToKey(const TClientRow* row, const TRowValues& key, int keyCount) const {
    for (int i = 0; i < keyCount && size_t(i) < sortKeys_.size(); ++i) {
        const SortKey& k = sortKeys_[size_t(i)];
        int c = row->Values.CompareTo(k.Slot, key[i], k.Type, k.CaseInsensitive);
        if (c != 0)
            return k.Descending ? -c : c;
    }
    return 0;
}

// Compares the new values with the rows in the store, not with the view, so a row hidden by a
// filter, a range or the master still counts as a duplicate. The row being written is left out, or
// it would clash with itself, and deleted rows free their key. Sort direction is fixed at
// ascending because only equality matters.
void TClientDataSet::CheckUniqueIndexes(const TClientRow* row, const TRowData& values) {
    for (const TIndexDef& def : indexDefs_) {
        if (!def.Options.Contains(ixUnique) && !def.Options.Contains(ixPrimary))
            continue;
        QStringList caseIns = SplitFieldNames(def.CaseInsFields);
        bool allCaseIns = caseIns.isEmpty() && def.Options.Contains(ixCaseInsensitive);
        std::vector<SortKey> keys;
        for (const QString& name : SplitFieldNames(def.Fields)) {
            TField* f = FieldByName(name);
            keys.push_back(SortKey{RowSlotOf(*f), f->DataType(), false,
                                   IsTextType(f->DataType()) && (allCaseIns || ListContains(caseIns, name)), f});
        }
        for (const auto& other : rows_->Store) {
            if (other.get() == row || other->Status == usDeleted)
                continue;
            bool same = std::all_of(keys.begin(), keys.end(), [&](const SortKey& k) {
                return TRowData::Compare(other->Values, values, k.Slot, k.Type, k.CaseInsensitive) == 0;
            });
            if (same)
                DatabaseError(QStringLiteral("Key violation."));
        }
    }
}

// --- key buffers

TClientDataSet::KeyValues& TClientDataSet::Key(KeyBuffer buffer) {
    KeyValues& k = keys_[buffer];
    // The buffer gets its size on first use and is emptied when the row width has changed, since
    // its values are stored by slot and would no longer fit the columns.
    if (k.Values.size() != RowWidth()) {
        k.Values = TRowValues(RowWidth());
        k.Assigned.assign(size_t(RowWidth()), false);
    }
    return k;
}

// Opens one of the key buffers for filling. In dsSetKey, field assignments go to StoreKeyFieldData
// instead of the row. editingKey_ must be set before the state, because the state change notifies
// the data sources, and a read made then already goes to the buffer named by editingKey_.
void TClientDataSet::StartKeyEdit(KeyBuffer buffer, bool clear) {
    CheckBrowseMode();
    if (sortKeys_.empty())
        DatabaseError(QStringLiteral("No index currently active"));
    KeyValues& k = Key(buffer);
    if (clear) {
        k.Values = TRowValues(RowWidth());
        k.Assigned.assign(size_t(RowWidth()), false);
    }
    editingKey_ = buffer;
    SetState(dsSetKey);
}

void TClientDataSet::StoreKeyFieldData(TField& field, const QVariant& value) {
    KeyValues& k = Key(editingKey_);
    int slot = RowSlotOf(field);
    k.Values[slot] = value;
    k.Assigned[size_t(slot)] = true;
}

QVariant TClientDataSet::GetKeyFieldData(const TField& field) const {
    const KeyValues& k = keys_[editingKey_];
    int slot = RowSlotOf(field);
    // A buffer that Key has not yet sized reads as empty values; this const method cannot size it.
    return slot < k.Values.size() ? k.Values[slot] : QVariant();
}

TRowValues TClientDataSet::KeyList(const KeyValues& key, int& count) const {
    TRowValues list;
    count = 0;
    for (const SortKey& k : sortKeys_) {
        // With KeyFieldCount at 0 or more, that many leading sort keys are taken, assigned or not.
        // Otherwise the list stops at the first unassigned one: for an order on A, B, C with A and
        // C assigned, only A is used and count is 1.
        if (KeyFieldCount >= 0 ? count >= KeyFieldCount : !key.Assigned[size_t(k.Slot)])
            break;
        list << key.Values[k.Slot];
        ++count;
    }
    return list;
}

void TClientDataSet::SetKey() { StartKeyEdit(kbSearch, true); }

void TClientDataSet::EditKey() { StartKeyEdit(kbSearch, false); }

// Binary search, so view_ must be sorted by the current sort keys. With rows 10, 20, 30, an exact
// search for 20 lands on position 1 and one for 25 returns false without moving. The nearest
// search for 25 goes to 30, the first row not before the key, and 35 goes past the end and is
// pulled back to the last row.
bool TClientDataSet::GotoKeyBuffer(KeyBuffer buffer, bool exact) {
    CheckBrowseMode();
    if (sortKeys_.empty())
        DatabaseError(QStringLiteral("No index currently active"));
    int count = 0;
    TRowValues key = KeyList(Key(buffer), count);
    auto at = std::lower_bound(view_.begin(), view_.end(), key, [&](const TClientRow* row, const TRowValues& k) {
        return CompareRowToKey(row, k, count) < 0;
    });
    int pos = int(at - view_.begin());
    if (exact) {
        if (at == view_.end() || CompareRowToKey(*at, key, count) != 0)
            return false;
    } else if (view_.empty()) {
        return false;
    } else if (size_t(pos) == view_.size()) {
        pos = int(view_.size()) - 1;
    }
    MoveToViewIndex(pos);
    return true;
}

bool TClientDataSet::GotoKey() { return GotoKeyBuffer(kbSearch, true); }

void TClientDataSet::GotoNearest() { GotoKeyBuffer(kbSearch, false); }

bool TClientDataSet::FindKeyValues(const QVariantList& keyValues, bool exact) {
    CheckBrowseMode();
    if (sortKeys_.empty())
        DatabaseError(QStringLiteral("No index currently active"));
    KeyValues& k = Key(kbSearch);
    k.Values = TRowValues(RowWidth());
    k.Assigned.assign(size_t(RowWidth()), false);
    // Values are paired with the sort keys by position and converted to each field's type, so that
    // they compare like the row values. Values beyond the last sort key are ignored.
    for (int i = 0; i < keyValues.size() && size_t(i) < sortKeys_.size(); ++i) {
        const SortKey& sk = sortKeys_[size_t(i)];
        k.Values[sk.Slot] = sk.Field->ConvertValue(keyValues[i]);
        k.Assigned[size_t(sk.Slot)] = true;
    }
    int saved = KeyFieldCount;
    // The number of values given decides the key length here, so KeyFieldCount is put aside and
    // KeyList goes by the assigned flags.
    KeyFieldCount = -1;
    bool found = GotoKeyBuffer(kbSearch, exact);
    KeyFieldCount = saved;
    return found;
}

bool TClientDataSet::FindKey(const QVariantList& keyValues) { return FindKeyValues(keyValues, true); }

void TClientDataSet::FindNearest(const QVariantList& keyValues) { FindKeyValues(keyValues, false); }

// --- ranges

void TClientDataSet::SetRangeStart() { StartKeyEdit(kbRangeStart, true); }
void TClientDataSet::SetRangeEnd() { StartKeyEdit(kbRangeEnd, true); }
void TClientDataSet::EditRangeStart() { StartKeyEdit(kbRangeStart, false); }
void TClientDataSet::EditRangeEnd() { StartKeyEdit(kbRangeEnd, false); }

// Takes a copy of both key buffers, so later edits to them have no effect until the next call. A
// bound with no assigned values gives a count of 0, which compares equal to every row and so
// leaves that side open.
void TClientDataSet::ApplyRange() {
    CheckBrowseMode();
    if (sortKeys_.empty())
        DatabaseError(QStringLiteral("No index currently active"));
    rangeStart_ = KeyList(Key(kbRangeStart), rangeStartCount_);
    rangeEnd_ = KeyList(Key(kbRangeEnd), rangeEndCount_);
    rangeActive_ = true;
    RebuildView(nullptr);
    cur_ = view_.empty() ? -1 : 0;
    SetBofEof(true, view_.empty());
    CalculateFields();
    DataEvent(deDataSetChange);
}

void TClientDataSet::CancelRange() {
    if (!rangeActive_)
        return;
    CheckBrowseMode();
    rangeActive_ = false;
    // The current row is handed over so that the wider view can stay on it, unlike ApplyRange,
    // which starts at the first row.
    RebuildView(CurrentRow());
    Resync();
}

void TClientDataSet::SetRange(const QVariantList& startValues, const QVariantList& endValues) {
    CheckBrowseMode();
    if (sortKeys_.empty())
        DatabaseError(QStringLiteral("No index currently active"));
    auto fill = [&](KeyBuffer buffer, const QVariantList& values) {
        KeyValues& k = Key(buffer);
        k.Values = TRowValues(RowWidth());
        k.Assigned.assign(size_t(RowWidth()), false);
        for (int i = 0; i < values.size() && size_t(i) < sortKeys_.size(); ++i) {
            const SortKey& sk = sortKeys_[size_t(i)];
            k.Values[sk.Slot] = sk.Field->ConvertValue(values[i]);
            k.Assigned[size_t(sk.Slot)] = true;
        }
    };
    fill(kbRangeStart, startValues);
    fill(kbRangeEnd, endValues);
    ApplyRange();
}

// Decides whether a row belongs in the view as far as master and range go. Both bounds are
// inclusive: 10 to 20 keeps 10 and 20. They follow the order of the view, so on a descending key
// the start is the larger value.
bool TClientDataSet::RowInRangeAndMaster(const TClientRow* row) const {
    if (masterActive_) {
        // Must come before the loop: without a usable master record, masterValues_ may hold fewer
        // values than there are keys.
        if (!masterHasRecord_)
            return false;
        for (size_t i = 0; i < masterKeys_.size(); ++i) {
            const SortKey& k = masterKeys_[i];
            if (row->Values.CompareTo(k.Slot, masterValues_[qsizetype(i)], k.Type, k.CaseInsensitive) != 0)
                return false;
        }
    }
    if (rangeActive_) {
        if (CompareRowToKey(row, rangeStart_, rangeStartCount_) < 0)
            return false;
        if (CompareRowToKey(row, rangeEnd_, rangeEndCount_) > 0)
            return false;
    }
    return true;
}

// --- master and detail

TDataSource* TClientDataSet::MasterSource() const { return masterLink_ ? masterLink_->DataSource() : nullptr; }

void TClientDataSet::SetMasterSource(TDataSource* source) {
    if (source == MasterSource())
        return;
    // The new master, or any master above it, must not be this data set.
    int guard = 0;
    // The count ends the walk after 64 steps, so a ring among other data sets that does not
    // include this one cannot hang it.
    for (TDataSource* s = source; s && guard < 64; ++guard) {
        TDataSet* ds = s->DataSet();
        if (ds == this)
            DatabaseError(QStringLiteral("Circular datalinks are not allowed"));
        s = ds ? ds->DataSource() : nullptr;
    }
    if (!masterLink_)
        masterLink_ = std::make_unique<TMasterDataLink>(this);
    masterLink_->SetDataSource(source);
    if (Active())
        MasterChanged();
}

void TClientDataSet::SetMasterFields(const QString& names) {
    if (names == masterFields_)
        return;
    masterFields_ = names;
    if (Active())
        MasterChanged();
}

void TClientDataSet::UpdateMasterValues() {
    masterKeys_.clear();
    masterValues_.clear();
    masterActive_ = false;
    masterHasRecord_ = false;
    TDataSource* source = MasterSource();
    QStringList names = SplitFieldNames(masterFields_);
    if (!source || names.isEmpty())
        return;
    // From here on the link limits the rows even if no master record is found below. A closed,
    // disabled or empty master therefore leaves the detail empty instead of showing all its rows.
    masterActive_ = true;
    // The detail side: the leading fields of the current order, else the fields of the same names.
    if (!sortKeys_.empty()) {
        if (sortKeys_.size() < size_t(names.size()))
            DatabaseError(QStringLiteral("%1: the index has fewer fields than MasterFields").arg(Name()));
        // Pairing is by position, not by name: the first master field is matched with the first
        // sort key, and so on. The copied keys keep their case setting, so the match treats case
        // as the order does.
        masterKeys_.assign(sortKeys_.begin(), sortKeys_.begin() + names.size());
    } else {
        for (const QString& name : names) {
            TField* f = FieldByName(name);
            masterKeys_.push_back(SortKey{RowSlotOf(*f), f->DataType(), false, false, f});
        }
    }
    TDataSet* master = source->DataSet();
    if (!master || !master->Active() || !source->Enabled() || master->IsEmpty())
        return;
    for (size_t i = 0; i < size_t(names.size()); ++i) {
        QVariant v = master->FieldByName(names[qsizetype(i)])->Value();
        try {
            v = ConvertToFieldType(v, masterKeys_[i].Type);
        } catch (const std::exception&) {
            // A master value the detail field cannot hold matches no detail row.
            return;
        }
        masterValues_ << v;
    }
    masterHasRecord_ = true;
}

// Rebuilds the detail for the master's present row and starts at its first record. A pending edit
// is finished first, while the view still holds the row being edited.
void TClientDataSet::MasterChanged() {
    if (!Active())
        return;
    if (IsEditing())
        CheckBrowseMode();
    DoBeforeScroll();
    UpdateMasterValues();
    RebuildView(nullptr);
    cur_ = view_.empty() ? -1 : 0;
    SetBofEof(true, view_.empty());
    CalculateFields();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TMasterDataLink::Follow() {
    if (detail_->Active())
        detail_->MasterChanged();
}

void TMasterDataLink::ActiveChanged() { Follow(); }

void TMasterDataLink::DataSetChanged() { Follow(); }

void TMasterDataLink::DataSetScrolled(int) { Follow(); }

// No field means that the whole record may have changed. For a single field the detail is rebuilt
// only if that field is one of MasterFields, so editing another master column leaves the detail's
// position alone.
void TMasterDataLink::RecordChanged(TField* field) {
    if (!field) {
        Follow();
        return;
    }
    for (const QString& name : SplitFieldNames(detail_->MasterFields()))
        if (name.compare(field->FieldName(), Qt::CaseInsensitive) == 0) {
            Follow();
            return;
        }
}

// A changed detail row is posted and an untouched one is cancelled; a detail that is not being
// edited is left as it is.
void TMasterDataLink::CheckBrowseMode() {
    if (detail_->Active() && detail_->IsEditing())
        detail_->CheckBrowseMode();
}
