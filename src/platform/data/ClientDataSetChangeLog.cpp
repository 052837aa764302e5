// The change log of the client data set: update status and original values per row, save points,
// undo, merge, and applying the changes through a resolver.
#include "platform/data/ClientDataSet.h"

#include <algorithm>
#include <unordered_set>

// --- change records

TChangeRecord::TChangeRecord(TClientDataSet* dataSet, TClientRow* row, TUpdateKind kind)
    : dataSet_(dataSet), row_(row), kind_(kind) {}

// Checks against this row's own value count as well as the field's slot, so the callers below can
// index the row's values with the result unchecked.
int TChangeRecord::Slot(const TField& field) const {
    int slot = dataSet_->RowSlotOf(field);
    if (slot < 0 || slot >= row_->Values.size())
        DatabaseError(QStringLiteral("Field '%1' is not a column of %2").arg(field.FieldName(), dataSet_->Name()));
    return slot;
}

// An inserted row has no earlier state, so its old value is an invalid QVariant; a deleted row
// still has one, and NewValue mirrors this.
QVariant TChangeRecord::OldValue(const TField& field) const {
    if (kind_ == ukInsert)
        return QVariant();
    return row_->OriginalValues()[Slot(field)];
}

QVariant TChangeRecord::NewValue(const TField& field) const {
    if (kind_ == ukDelete)
        return QVariant();
    return row_->Values[Slot(field)];
}

// For an insert, a column counts as modified once it holds a value; for a delete, none does. Only
// ukModify compares the original with the current values.
bool TChangeRecord::IsModified(const TField& field) const {
    switch (kind_) {
    case ukInsert: return NewValue(field).isValid();
    case ukDelete: return false;
    case ukModify: break;
    }
    int slot = Slot(field);
    const TRowData& a = row_->OriginalValues();
    const TRowData& b = row_->Values;
    // Two rows on one shared block cannot differ, which spares the column comparison.
    if (a.SharesWith(b))
        return false;
    // Null is settled before Compare runs: null to 5 is a modification, null to null is not, and 5
    // to 5 is left to Compare.
    if (a.IsNull(slot) != b.IsNull(slot))
        return true;
    return !a.IsNull(slot) && TRowData::Compare(a, b, slot, field.DataType(), false) != 0;
}

// Writes straight into the row and adds no log entry, so the correction moves no save point and
// has no undo step of its own.
void TChangeRecord::SetNewValue(const TField& field, const QVariant& value) {
    row_->Values.Set(Slot(field), field.ConvertValue(value));
}

QVariant TChangeRecord::CurValue(const TField& field) const {
    int slot = Slot(field);
    return slot < curValues_.size() ? curValues_[slot] : QVariant();
}

void TChangeRecord::SetCurValue(const TField& field, const QVariant& value) {
    int slot = Slot(field);
    // Both arrays grow to the full row width on first use, so one slot indexes either. The
    // assigned flag tells a reported null from a column the server said nothing about.
    if (curValues_.size() < row_->Values.size()) {
        curValues_.resize(row_->Values.size());
        curAssigned_.resize(size_t(row_->Values.size()), false);
    }
    curValues_[slot] = field.ConvertValue(value);
    curAssigned_[size_t(slot)] = true;
}

// --- the log

void TClientDataSet::Log(LogKind kind, TClientRow* row) {
    if (!logChanges_)
        return;
    LogEntry e{kind, row, {}, row->Status, row->Inserted, bool(row->Original)};
    // Only a modify needs the old values: undoing an insert removes the row, and undoing a delete
    // puts back just the status, since the values were left in place.
    if (kind == LogKind::Modify)
        e.ValuesBefore = row->Values;
    rows_->Log.push_back(std::move(e));
}

// Expects the entry to be out of the log already. For an insert the row is destroyed by
// RemoveRows, so e.Row must not be used afterwards.
void TClientDataSet::UndoEntry(const LogEntry& e) {
    TClientRow* r = e.Row;
    switch (e.Kind) {
    case LogKind::Insert: RemoveRows({r}); return;
    case LogKind::Modify: r->Values = e.ValuesBefore; break;
    case LogKind::Delete: break;
    }
    r->Status = e.StatusBefore;
    r->Inserted = e.InsertedBefore;
    // The original goes only with the change that first created it. After two edits of a row,
    // undoing the second keeps the original and undoing the first drops it.
    if (!e.HadOriginal)
        r->Original.reset();
}

// Counts rows, not log entries: three edits of one row give 1.
int TClientDataSet::ChangeCount() const {
    std::unordered_set<const TClientRow*> seen;
    int count = 0;
    for (const LogEntry& e : rows_->Log) {
        if (!seen.insert(e.Row).second)
            continue;
        if (e.Row->Status != usUnmodified && !e.Row->Vanished())
            ++count;
    }
    return count;
}

// The first match wins: the change being reconciled, then a running insert, then a peeked row,
// then the cursor's row. With none of these the answer is usUnmodified.
TUpdateStatus TClientDataSet::UpdateStatus() const {
    if (reconcile_)
        return reconcile_->row_->Status;
    if (State() == dsInsert)
        return usInserted;
    TClientRow* r = peekRow_ ? peekRow_ : CurrentRow();
    return r ? r->Status : usUnmodified;
}

TUpdateStatus TClientDataSet::RecordStatus(const TBookmark& bookmark) const {
    TClientRow* r = bookmark.IsNull() ? nullptr : RowById(bookmark.Id);
    return r ? r->Status : usUnmodified;
}

// Takes the rows out of the view, the cached order, the log and the id index before Store, which
// owns them, lets them go. Reversing that would leave pointers to destroyed rows, and UnindexRow
// still needs r->Id.
void TClientDataSet::RemoveRows(const std::vector<TClientRow*>& rows) {
    if (rows.empty())
        return;
    std::unordered_set<const TClientRow*> gone(rows.begin(), rows.end());
    auto isGone = [&](const TClientRow* r) { return gone.count(r) > 0; };
    TClientRow* current = CurrentRow();
    int oldCur = cur_;
    view_.erase(std::remove_if(view_.begin(), view_.end(), isGone), view_.end());
    ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(), isGone), ordered_.end());
    rows_->Log.erase(std::remove_if(rows_->Log.begin(), rows_->Log.end(), [&](const LogEntry& e) { return isGone(e.Row); }), rows_->Log.end());
    for (TClientRow* r : rows)
        UnindexRow(r->Id);
    rows_->Store.erase(std::remove_if(rows_->Store.begin(), rows_->Store.end(), [&](const auto& p) { return isGone(p.get()); }),
                 rows_->Store.end());
    // The current row may just have been destroyed, so it is first looked up by address in the set
    // and only searched for when it survived.
    int found = current && !gone.count(current) ? FindRowInView(current) : -1;
    // When the current row is gone the cursor keeps its index, which now holds the following row.
    // Removing the last of 5 rows at index 4 clamps it to 3; an empty view gives -1.
    cur_ = found >= 0 ? found : (view_.empty() ? -1 : std::clamp(oldCur, 0, int(view_.size()) - 1));
    ++viewGeneration_;
    RowsChanged();
}

// Takes an id rather than a pointer because the undo or merge before it may have destroyed the
// row. An id of -1 belongs to no row, so the cursor keeps its position instead.
void TClientDataSet::AfterLogChange(qint64 keepId) {
    orderValid_ = false;
    TClientRow* keep = RowById(keepId);
    RebuildView(keep);
    RowsChanged();
    Resync();
}

void TClientDataSet::SetSavePoint(int savePoint) {
    CheckActive();
    if (savePoint < 0 || size_t(savePoint) > rows_->Log.size())
        DatabaseError(QStringLiteral("Invalid save point %1").arg(savePoint));
    if (IsEditing())
        Cancel();
    if (size_t(savePoint) == rows_->Log.size())
        return;
    TClientRow* current = CurrentRow();
    qint64 keepId = current ? current->Id : -1;
    // Undoes from the newest entry back, so each one finds its row in the state its change left.
    // With 5 entries and save point 3, the fifth is undone, then the fourth.
    while (rows_->Log.size() > size_t(savePoint)) {
        // The entry is moved out and popped first, because undoing an insert erases from the log
        // and would invalidate a reference into it.
        LogEntry e = std::move(rows_->Log.back());
        rows_->Log.pop_back();
        UndoEntry(e);
    }
    AfterLogChange(keepId);
}

void TClientDataSet::CancelUpdates() {
    CheckActive();
    if (IsEditing())
        Cancel();
    if (rows_->Log.empty())
        return;
    SetSavePoint(0);
}

// Undoes the given rows' changes and leaves other rows' entries in the log in their order. The
// view is not rebuilt for rows that were merely modified, so callers follow up with
// AfterLogChange.
void TClientDataSet::RevertRows(const std::vector<TClientRow*>& rows) {
    std::unordered_set<const TClientRow*> set(rows.begin(), rows.end());
    std::vector<LogEntry> entries;
    std::vector<LogEntry> kept;
    for (LogEntry& e : rows_->Log)
        (set.count(e.Row) ? entries : kept).push_back(std::move(e));
    rows_->Log = std::move(kept);
    // Each entry restores its own row's earlier state, so the rows' entries undo on their own.
    std::vector<TClientRow*> removed;
    // Newest first, so the oldest state is written last: a value edited from 1 to 2 to 3 goes back
    // to 2, then to 1.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->Kind == LogKind::Insert) {
            // Inserted rows are only gathered here and removed together after the loop, so no
            // entry is undone on a destroyed row.
            removed.push_back(it->Row);
            continue;
        }
        UndoEntry(*it);
    }
    RemoveRows(removed);
}

bool TClientDataSet::RevertRecord() {
    CheckActive();
    if (IsEditing())
        Cancel();
    TClientRow* r = CurrentRow();
    if (!r || std::none_of(rows_->Log.begin(), rows_->Log.end(), [r](const LogEntry& e) { return e.Row == r; }))
        return false;
    // Reverting an insert destroys the row, so its id is read beforehand.
    qint64 id = r->Id;
    RevertRows({r});
    AfterLogChange(id);
    return true;
}

// Merges column by column, touching only those the resolver reported. With original 10 and server
// value 12, an untouched 10 becomes 12 in both places, while a user's 15 stays and only the
// original becomes 12.
void TClientDataSet::TakeServerValuesAsOriginal(TChangeRecord& change) {
    TClientRow* r = change.row_;
    if (!r->Original)
        r->Original = std::make_unique<TRowData>(r->Values);
    for (TField* field : DataFields()) {
        const int slot = RowSlotOf(*field);
        if (slot < 0 || size_t(slot) >= change.curAssigned_.size() || !change.curAssigned_[size_t(slot)])
            continue;
        // A column the user left alone shows the other user's value; one the user changed keeps it.
        const QVariant before = r->Original->Value(slot);
        const QVariant now = r->Values.Value(slot);
        // Must be decided before the original is overwritten below, or the user's own edit could
        // no longer be told from an untouched column.
        const bool untouched = before.isValid() == now.isValid() &&
                               (!before.isValid() || CompareFieldValues(before, now, field->DataType()) == 0);
        if (untouched)
            r->Values.Set(slot, change.curValues_[slot]);
        r->Original->Set(slot, change.curValues_[slot]);
    }
    // Clears the reported values so that a further failed attempt does not merge with those of an
    // earlier one.
    change.curValues_.clear();
    change.curAssigned_.clear();
}

// Accepts the rows as they stand: their log entries and originals go, and rows marked deleted are
// now really removed from the store.
void TClientDataSet::MergeRows(const std::vector<TClientRow*>& rows) {
    std::unordered_set<const TClientRow*> set(rows.begin(), rows.end());
    rows_->Log.erase(std::remove_if(rows_->Log.begin(), rows_->Log.end(), [&](const LogEntry& e) { return set.count(e.Row) > 0; }),
               rows_->Log.end());
    std::vector<TClientRow*> deleted;
    for (TClientRow* r : rows) {
        if (r->Status == usDeleted) {
            deleted.push_back(r);
            continue;
        }
        r->Status = usUnmodified;
        r->Inserted = false;
        r->Original.reset();
    }
    RemoveRows(deleted);
    // Merged rows have become usUnmodified, so a status filter may no longer admit them and the
    // cached order is stale. Without a filter, the deleted rows removed here were not visible
    // anyway.
    if (!statusFilter_.IsEmpty()) {
        orderValid_ = false;
        RebuildView(CurrentRow());
    }
}

void TClientDataSet::MergeChangeLog() {
    CheckActive();
    CheckBrowseMode();
    std::vector<TClientRow*> rows;
    std::unordered_set<const TClientRow*> seen;
    for (const LogEntry& e : rows_->Log)
        if (seen.insert(e.Row).second)
            rows.push_back(e.Row);
    MergeRows(rows);
    rows_->Log.clear();
    RowsChanged();
    if (!statusFilter_.IsEmpty())
        Resync();
}

bool TClientDataSet::UndoLastChange(bool followChange) {
    CheckActive();
    if (IsEditing())
        Cancel();
    if (rows_->Log.empty())
        return false;
    LogEntry e = std::move(rows_->Log.back());
    rows_->Log.pop_back();
    TClientRow* current = CurrentRow();
    // An undone insert leaves no row to follow, so the cursor then stays on its current record. If
    // that record is the inserted one, keepId becomes -1 and only the position is kept.
    qint64 keepId = followChange && e.Kind != LogKind::Insert ? e.Row->Id : (current ? current->Id : -1);
    if (current == e.Row && e.Kind == LogKind::Insert)
        keepId = -1;
    UndoEntry(e);
    AfterLogChange(keepId);
    return true;
}

// Yields one record per row, its kind taken from the row's present status: a row inserted and then
// edited twice is a single ukInsert. The records point at live rows, so they must not be used once
// those are removed.
std::vector<TChangeRecord> TClientDataSet::PendingChanges() {
    std::vector<TChangeRecord> changes;
    std::unordered_set<const TClientRow*> seen;
    for (const LogEntry& e : rows_->Log) {
        TClientRow* r = e.Row;
        if (!seen.insert(r).second || r->Vanished() || r->Status == usUnmodified)
            continue;
        TUpdateKind kind = r->Status == usInserted ? ukInsert : (r->Status == usDeleted ? ukDelete : ukModify);
        changes.emplace_back(this, r, kind);
    }
    return changes;
}

// Resolves each change first and touches the log only afterwards, so an abort leaves the changes
// pending. The vector of changes must not grow meanwhile, as refreshedChanges points into it.
int TClientDataSet::ApplyUpdates(int maxErrors) {
    CheckActive();
    CheckBrowseMode();
    std::vector<TChangeRecord> changes = PendingChanges();
    if (changes.empty())
        return 0;
    if (!resolver_)
        DatabaseError(QStringLiteral("%1: no resolver to apply the changes").arg(Name()));
    TClientRow* current = CurrentRow();
    qint64 keepId = current ? current->Id : -1;
    std::vector<TClientRow*> applied, cancelled, refreshed;
    std::vector<TChangeRecord*> refreshedChanges;
    int errors = 0;
    bool aborted = false;
    resolver_->BeginApply(*this);
    try {
        for (TChangeRecord& change : changes) {
            // Correct and merge share one limit: attempts 0 to 7 may retry, so ResolveChange runs
            // at most 9 times for a change before it counts as failed.
            for (int attempt = 0;; ++attempt) {
                try {
                    resolver_->ResolveChange(change);
                    applied.push_back(change.row_);
                    break;
                } catch (const EAbort&) {
                    // An EAbort is not a failed change: it skips OnReconcileError and the error
                    // count and ends the whole apply.
                    throw;
                } catch (const std::exception& e) {
                    EDatabaseError error(ExceptionMessage(e));
                    // Without a handler the change is skipped: it counts as an error and stays in
                    // the log.
                    TReconcileAction action = raSkip;
                    if (OnReconcileError) {
                        TClientRow* savedPeek = peekRow_;
                        reconcile_ = &change;
                        // While the handler runs, the data set reads the failing row instead of
                        // the cursor's. Both pointers are put back on the throwing path too, or
                        // later reads would stay on that row.
                        peekRow_ = change.row_;
                        try {
                            OnReconcileError(*this, error, change.kind_, action);
                        } catch (...) {
                            reconcile_ = nullptr;
                            peekRow_ = savedPeek;
                            throw;
                        }
                        reconcile_ = nullptr;
                        peekRow_ = savedPeek;
                    }
                    if (action == raCorrect && attempt < 8)
                        continue;
                    // Merge posts the user's change over what the server holds now: the server's
                    // values become the values the change was made from, and the change is written
                    // again. Without the server's values there is nothing to merge with.
                    if (action == raMerge && attempt < 8 && change.HasCurValues()) {
                        TakeServerValuesAsOriginal(change);
                        continue;
                    }
                    {
                        // Also reached by a correct or merge that ran out of attempts, or a merge
                        // without server values; these count as errors and stay pending like a
                        // skip.
                        ++errors;
                        if (action == raAbort)
                            aborted = true;
                        else if (action == raCancel)
                            cancelled.push_back(change.row_);
                        else if (action == raRefresh) {
                            refreshed.push_back(change.row_);
                            refreshedChanges.push_back(&change);
                        }
                    }
                    break;
                }
            }
            // With maxErrors 0 the first failure stops the apply, with 2 the third does, and with
            // -1 the count never does.
            if (aborted || (maxErrors >= 0 && errors > maxErrors)) {
                aborted = true;
                break;
            }
        }
    } catch (...) {
        // A second exception from EndApply is swallowed so that the caller gets the one that ended
        // the apply.
        try {
            resolver_->EndApply(*this, errors, true);
        } catch (...) {
        }
        Resync();
        throw;
    }
    resolver_->EndApply(*this, errors, aborted);
    if (!aborted) {
        RevertRows(cancelled);
        // Reverting destroys refreshed rows that were inserts, which is why the loop below passes
        // over ukInsert before touching change->row_.
        RevertRows(refreshed);
        // Refreshed rows take the server's values when the resolver reported them.
        for (TChangeRecord* change : refreshedChanges)
            if (change->kind_ != ukInsert && change->HasCurValues())
                for (size_t slot = 0; slot < change->curAssigned_.size(); ++slot)
                    if (change->curAssigned_[slot])
                        change->row_->Values.Set(int(slot), change->curValues_[qsizetype(slot)]);
        MergeRows(applied);
    }
    // Runs after an abort as well, since corrections and merges may already have changed row
    // values that affect order and filters.
    AfterLogChange(keepId);
    return errors;
}
