// The client data set's rows, cursor and editing. The change log is in ClientDataSetChangeLog.cpp,
// indexes, keys, ranges and the master link in ClientDataSetIndexes.cpp.
#include "platform/data/ClientDataSet.h"

#include "platform/data/FilterExpression.h"

#include "platform/data/DataSource.h"
#include "platform/data/MasterDataLink.h"

#include <algorithm>
#include <cstring>
#include <utility>

// --- the pool of rows

namespace {

// Free slots of this thread, linked through their first bytes. Slots are carved from chunks that are
// never given back, so a row freed late (or on another thread) always has somewhere to go.
struct FreeSlot {
    FreeSlot* next;
};
// The initial-exec model reaches the variable without a function call per access, which matters as
// each row made or freed goes through it. In exchange, a library loaded at run time needs room in
// the static thread storage.
__attribute__((tls_model("initial-exec"))) thread_local FreeSlot* freeRows = nullptr;
constexpr size_t kRowsPerChunk = 4096;

// The values before and after a post changed one row, handed by the posting cursor to each other
// cursor over the rows as it hears of the change (and taken at once, so that a change made from a
// cursor's handlers meanwhile never sees it): a cursor whose order keys kept their values keeps its
// order, which sorting every row again would only find again.
struct TPostedValues {
    TRowData Before, After;
};
thread_local const TPostedValues* postedValues = nullptr;

}  // namespace

void* TClientRow::operator new(std::size_t size) {
    // Only objects of exactly this size come from the pool; a larger derived class goes to the
    // general heap. operator delete makes the same test on the size, so the two conditions must
    // stay alike.
    if (size != sizeof(TClientRow))
        return ::operator new(size);
    if (!freeRows) {
        auto* chunk = static_cast<std::byte*>(::operator new(sizeof(TClientRow) * kRowsPerChunk));
        // The chunk is linked from its last slot to its first, so the list hands out slots in
        // rising address order: the first new row gets slot 0, the next slot 1. Rows fetched one
        // after another then lie side by side.
        for (size_t i = kRowsPerChunk; i-- > 0;)
            freeRows = new (chunk + i * sizeof(TClientRow)) FreeSlot{freeRows};
    }
    FreeSlot* slot = freeRows;
    freeRows = slot->next;
    return slot;
}

void TClientRow::operator delete(void* p, std::size_t size) noexcept {
    if (!p)
        return;
    if (size != sizeof(TClientRow)) {
        ::operator delete(p);
        return;
    }
    // The slot goes to the head of the freeing thread's list, whichever thread allocated it, and
    // is the next one handed out there. Its first bytes now hold the link, so nothing may read the
    // old row.
    freeRows = new (p) FreeSlot{freeRows};
}

// A data set registers itself as a cursor over its own store from the start, so a count of one in
// Cursors means that nobody shares the rows.
TClientDataSet::TClientDataSet() : rows_(std::make_shared<RowStore>()) { rows_->Cursors.push_back(this); }

TClientDataSet::~TClientDataSet() {
    masterLink_.reset();
    DestroyingDataSet();
    auto& cursors = rows_->Cursors;
    // Leaving the list keeps RowsChanged() of the remaining cursors from calling a destroyed
    // object. The store itself lives on through their shared pointers.
    cursors.erase(std::remove(cursors.begin(), cursors.end(), this), cursors.end());
}

// --- cloned cursors

void TClientDataSet::CloneCursor(TClientDataSet& source, bool reset) {
    if (&source == this)
        DatabaseError(QStringLiteral("Cannot clone a dataset to itself"));
    source.CheckActive();
    source.CheckBrowseMode();
    // The clone gets no provider and so cannot fetch the remaining rows itself; they must all be
    // in the store before it is shared.
    source.FetchAll();
    Close();
    DetachRows();
    // The same row layout as the source: its columns, then its internal calculated fields that
    // have no column, in slot order.
    FieldDefs() = source.FieldDefs();
    std::vector<TField*> extra;
    for (TField* f : source.DataFields())
        if (source.RowSlotOf(*f) >= source.FieldDefs().Count())
            extra.push_back(f);
    std::sort(extra.begin(), extra.end(),
              [&](TField* a, TField* b) { return source.RowSlotOf(*a) < source.RowSlotOf(*b); });
    // Both cursors read the same cells, so the slots must agree. If the source has 3 columns and
    // internal calculated fields in slots 3 and 4, the definitions added here take places 3 and 4
    // in that order, which is why `extra` was sorted by slot.
    for (TField* f : extra) {
        TFieldDef& def = FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        def.Precision = f->Precision();
        def.InternalCalcField = true;
    }
    FieldDefs().Updated = true;
    auto& mine = rows_->Cursors;
    // `mine` refers into the old store, which the next assignment may destroy, so the cursor has
    // to leave that list first.
    mine.erase(std::remove(mine.begin(), mine.end(), this), mine.end());
    rows_ = source.rows_;
    rows_->Cursors.push_back(this);
    provider_ = nullptr;
    resolver_ = source.resolver_;
    logChanges_ = source.logChanges_;
    // InternalOpen() clears the rows and asks a provider unless this flag is set. For a clone that
    // would empty the store it shares with the source.
    createdInMemory_ = true;
    isClone_ = true;
    if (!reset) {
        if (!source.IndexName().isEmpty()) {
            indexDefs_ = source.indexDefs_;
            indexName_ = source.indexName_;
            indexFieldNames_.clear();
        } else {
            indexName_.clear();
            indexFieldNames_ = source.indexFieldNames_;
        }
        SetFilter(source.Filter());
        SetFilterOptions(source.FilterOptions());
        SetFiltered(source.Filtered());
        readOnly_ = source.readOnly_;
    } else {
        indexName_.clear();
        indexFieldNames_.clear();
        SetFiltered(false);
        readOnly_ = false;
    }
    Open();
}

void TClientDataSet::DetachRows() {
    // A sole cursor that is no clone already has the rows to itself, so nothing needs to change.
    if (rows_->Cursors.size() <= 1 && !isClone_)
        return;
    auto& cursors = rows_->Cursors;
    cursors.erase(std::remove(cursors.begin(), cursors.end(), this), cursors.end());
    // The new store goes on counting where the old one stood. If that was 50, a bookmark on old
    // row 49 lies below the new IdBase and RowById() finds nothing, instead of finding an
    // unrelated row.
    qint64 next = rows_->NextRowId;
    rows_ = std::make_shared<RowStore>();
    rows_->Cursors.push_back(this);
    rows_->IdBase = rows_->NextRowId = next;
    if (isClone_) {
        isClone_ = false;
        createdInMemory_ = false;
        resolver_ = nullptr;
    }
}

void TClientDataSet::RowsChanged() {
    const TPostedValues* posted = std::exchange(postedValues, nullptr);
    if (rows_->Cursors.size() <= 1)
        return;
    // A copy: a cursor's handlers may open or close clones.
    std::vector<TClientDataSet*> cursors = rows_->Cursors;
    for (TClientDataSet* other : cursors)
        if (other != this) {
            // Set again for each cursor, because the receiving one takes the pointer and clears it
            // on entry.
            postedValues = posted;
            other->OtherCursorChangedRows();
        }
}

void TClientDataSet::OtherCursorChangedRows() {
    const TPostedValues* posted = std::exchange(postedValues, nullptr);
    // The order survives only if the values are known and equal in every sort key: ordered by
    // name, a post that changes the city keeps it. Without sort keys the test is true at once,
    // since the order is that of the store. A status filter rules it out, as a post can change the
    // row's status and with it whether the row belongs in the list.
    const bool orderKept = orderValid_ && posted && Active() && statusFilter_.IsEmpty() &&
                           std::all_of(sortKeys_.begin(), sortKeys_.end(), [posted](const SortKey& k) {
                               return TRowData::Compare(posted->Before, posted->After, k.Slot, k.Type,
                                                        k.CaseInsensitive) == 0;
                           });
    if (!orderKept) {
        orderValid_ = false;
        ordered_.clear();
    }
    if (!Active()) {
        // The row pointers may be dangling after the change, so a closed cursor drops them;
        // opening it builds the view again.
        view_.clear();
        cur_ = -1;
        return;
    }
    // The current row may be gone: RebuildView only compares it with the rows still held.
    TClientRow* current = CurrentRow();
    const bool editingRow = State() == dsEdit && !insertRow_;
    RebuildView(current);
    if (editingRow && (cur_ < 0 || view_[size_t(cur_)] != current)) {
        // The row being edited went away or out of this cursor's view: posting the edit would
        // write it over another row.
        Cancel();
        return;
    }
    if (!IsEditing())
        Resync();
}

TClientRow* TClientDataSet::RowById(qint64 id) const {
    // ById is a plain array addressed by Id minus IdBase: with a base of 100, row 103 is at place
    // 3. A removed row leaves a null there, so the others keep their places. An Id from before the
    // last clearing gives a negative index and finds nothing.
    qint64 index = id - rows_->IdBase;
    return index < 0 || index >= qint64(rows_->ById.size()) ? nullptr : rows_->ById[size_t(index)];
}

void TClientDataSet::IndexRow(TClientRow* row) {
    qint64 index = row->Id - rows_->IdBase;
    if (index < 0)
        return;
    if (index == qint64(rows_->ById.size())) {
        rows_->ById.push_back(row);
        return;
    }
    // An insert takes its Id when it begins but is indexed when it is posted. A cancelled insert,
    // or rows fetched meanwhile, therefore make Ids arrive with gaps or late; gaps are filled with
    // null until their row comes.
    if (index > qint64(rows_->ById.size()))
        rows_->ById.resize(size_t(index) + 1, nullptr);
    rows_->ById[size_t(index)] = row;
}

void TClientDataSet::UnindexRow(qint64 id) {
    qint64 index = id - rows_->IdBase;
    if (index >= 0 && index < qint64(rows_->ById.size()))
        rows_->ById[size_t(index)] = nullptr;
}

// --- rows

void TClientDataSet::CreateDataSet() {
    CheckInactive();
    if (FieldDefs().Count() == 0) {
        for (TField* f : DataFields()) {
            TFieldDef& def = FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
            def.Precision = f->Precision();
            def.InternalCalcField = f->FieldKind() == fkInternalCalc;
        }
    }
    if (FieldDefs().Count() == 0)
        DatabaseError(QStringLiteral("Cannot create a dataset without fields"));
    FieldDefs().Updated = true;
    // Detaching comes before clearing: ClearRows() empties the store itself, and other cursors
    // over the same rows would lose them.
    DetachRows();
    ClearRows();
    createdInMemory_ = true;
    Open();
}

void TClientDataSet::ClearRows() {
    view_.clear();
    ordered_.clear();
    orderValid_ = false;
    rows_->Log.clear();
    rows_->ById.clear();
    // NextRowId is not reset, so Ids are not used twice within the store and bookmarks from before
    // the clearing stay below the base, where RowById() rejects them.
    rows_->IdBase = rows_->NextRowId;
    rows_->Store.clear();
    insertRow_.reset();
    editing_ = false;
    editValues_.clear();
    peekRow_ = nullptr;
    cur_ = -1;
    ++viewGeneration_;
    // Nothing refers to the fetched blocks any more (edit buffers hold copies of their own).
    rows_->Arena = std::make_unique<TRowArena>();
    RowsChanged();
}

void TClientDataSet::InternalInitFieldDefs() {
    if (provider_ && !createdInMemory_) {
        provider_->OpenPacketStream(FieldDefs());
        FieldDefs().Updated = true;
        streamOpen_ = true;
    }
}

void TClientDataSet::InternalOpen() {
    if (!createdInMemory_ && !provider_)
        DatabaseError(QStringLiteral("%1: Missing data provider or data packet").arg(Name()));
    // A data set fed by a provider starts empty on each opening, while one made in memory shows
    // the rows it kept when it was closed.
    if (!createdInMemory_)
        ClearRows();
    // Rows kept from an earlier opening get slots for fields added since.
    for (auto& row : rows_->Store)
        if (row->Values.size() < RowWidth())
            row->Values.resize(RowWidth());
    CompileSortKeys();
    UpdateMasterValues();
    // With no order, master, filter or range to apply, the fetched rows go straight into the order
    // and the view as they come, instead of being walked again once they are all in.
    const bool direct = !createdInMemory_ && sortKeys_.empty() && !masterActive_ && !Filtered();
    if (direct) {
        rangeActive_ = false;
        orderValid_ = true;
        view_.clear();
    }
    if (!createdInMemory_)
        FetchFirstRows();
    // `ordered_` receives each fetched row the status filter admits, `view_` only those that also
    // pass a filter. Unequal sizes mean that rows were held back on the way, so order and view are
    // then built the regular way.
    if (direct && view_.size() == ordered_.size()) {
        ++viewGeneration_;
    } else {
        orderValid_ = false;
        rangeActive_ = false;
        RebuildView(nullptr);
    }
    cur_ = view_.empty() ? -1 : 0;
}

void TClientDataSet::FetchFirstRows() {
    // A packet size of zero or less, or a feature that needs all rows, reads the provider to its
    // end. One call may bring only part of the rows, so it is repeated until none come.
    if (PacketRecords <= 0 || NeedsAllRows())
        while (FetchRows(-1) > 0) {
        }
    else
        FetchRows(PacketRecords);
}

void TClientDataSet::InternalClose() {
    editing_ = false;
    editValues_.clear();
    insertRow_.reset();
    if (provider_ && streamOpen_)
        provider_->ClosePacketStream();
    streamOpen_ = false;
    // Closing has three outcomes. A clone, or a provider's data set with other cursors, leaves the
    // shared store and gets an empty one. A sole provider's data set clears its rows. Rows made in
    // memory stay in the store for the next Open(), and just this cursor's lists are dropped.
    if (isClone_ || (!createdInMemory_ && rows_->Cursors.size() > 1)) {
        // The other cursors keep the rows.
        view_.clear();
        ordered_.clear();
        orderValid_ = false;
        cur_ = -1;
        DetachRows();
    } else if (!createdInMemory_) {
        ClearRows();
    } else {
        view_.clear();
        ordered_.clear();
        orderValid_ = false;
        cur_ = -1;
    }
    sortKeys_.clear();
    masterKeys_.clear();
    masterValues_.clear();
    masterActive_ = masterHasRecord_ = false;
    rangeActive_ = false;
    for (KeyValues& k : keys_) {
        k.Values.clear();
        k.Assigned.clear();
    }
}

bool TClientDataSet::MoreRowsAvailable() const { return provider_ && streamOpen_ && !provider_->EndOfStream(); }

// Stores each row the provider hands over; rows in arrival order also join the visible rows at once.
namespace {

// Room for `more` elements, growing geometrically so that packet after packet copies nothing twice.
template <class Vector>
void MakeRoom(Vector& v, size_t more) {
    // With 100 elements held and 50 coming, this reserves 200 rather than 150.
    if (v.capacity() < v.size() + more)
        v.reserve(std::max(v.size() * 2, v.size() + more));
}

}  // namespace

class TClientDataSet::FetchSink : public TRowSink {
public:
    // Rows are added incrementally only when there are no sort keys and the order is valid, for
    // then a new row belongs at the end. Otherwise they go into the store alone and FetchRows()
    // rebuilds order and view afterwards.
    explicit FetchSink(TClientDataSet& ds)
        : ds_(ds),
          width_(ds.RowWidth()),
          incremental_(ds.sortKeys_.empty() && ds.orderValid_),
          showing_(ds.Active() || ds.State() == dsOpening),
          // A fetched row is unmodified: whether the status filter shows it is known before it comes.
          statusShows_(ds.statusFilter_.IsEmpty() || ds.statusFilter_.Contains(usUnmodified)) {}

    void Expect(size_t rows) override {
        RowStore& store = *ds_.rows_;
        MakeRoom(store.Store, rows);
        MakeRoom(store.ById, rows);
        if (incremental_ && statusShows_) {
            MakeRoom(ds_.ordered_, rows);
            if (showing_)
                MakeRoom(ds_.view_, rows);
        }
    }

    void Take(const TRowValues& values) override {
        if (values.size() == width_) {
            Keep(TRowData(values, ds_.rows_->Arena.get()));
        } else {
            TRowValues sized = values;
            sized.resize(width_);
            Keep(TRowData(sized, ds_.rows_->Arena.get()));
        }
    }
    void TakeCells(const TRowCell* cells, int count) override {
        Keep(TRowData::FromCells(cells, count, width_, ds_.rows_->Arena.get()));
    }
    void Keep(TRowData&& values) {
        auto row = std::make_unique<TClientRow>();
        row->Values = std::move(values);
        row->Id = ds_.rows_->NextRowId++;
        TClientRow* raw = row.get();
        ds_.IndexRow(raw);
        ds_.rows_->Store.push_back(std::move(row));
        // A row that the status filter hides stays in the store and the Id index but enters
        // neither list. One that fails the range, master or ordinary filter still enters
        // `ordered_`, so that lifting the filter needs no new sort.
        if (incremental_ && statusShows_) {
            ds_.ordered_.push_back(raw);
            if (showing_ && (!restricted_ || ds_.RowInRangeAndMaster(raw)) && (!Filtering() || ds_.RowPassesFilter(raw)))
                ds_.view_.push_back(raw);
        }
    }
    bool Incremental() const { return incremental_; }

private:
    TClientDataSet& ds_;
    const int width_;
    const bool incremental_;
    // Whether a filter applies, asked once (at the first row, where it was always asked).
    bool Filtering() {
        if (filtering_ < 0)
            filtering_ = ds_.FilterActive() ? 1 : 0;
        return filtering_ == 1;
    }

    const bool showing_;
    const bool statusShows_;
    const bool restricted_ = ds_.rangeActive_ || ds_.masterActive_;
    int filtering_ = -1;
};

int TClientDataSet::FetchRows(int maxRows) {
    if (!MoreRowsAvailable())
        return 0;
    // Remembered as a pointer, because a rebuild after the fetch can move the current row to
    // another position.
    TClientRow* keep = CurrentRow();
    // Grow geometrically: reserving exactly one packet more each time would copy the store per packet.
    if (maxRows > 0 && rows_->Store.capacity() < rows_->Store.size() + size_t(maxRows))
        rows_->Store.reserve(std::max(rows_->Store.size() * 2, rows_->Store.size() + size_t(maxRows)));
    FetchSink sink(*this);
    int n = provider_->FetchRowsInto(maxRows, sink);
    if (n > 0 && !sink.Incremental() && (Active() || State() == dsOpening)) {
        orderValid_ = false;
        RebuildView(keep);
    }
    if (n > 0)
        RowsChanged();
    return n;
}

int TClientDataSet::GetNextPacket() {
    CheckActive();
    int n = FetchRows(PacketRecords > 0 ? PacketRecords : -1);
    if (n > 0)
        DataEvent(deDataSetChange);
    return n;
}

void TClientDataSet::FetchAll() {
    CheckActive();
    int total = 0;
    for (int n = FetchRows(-1); n > 0; n = FetchRows(-1))
        total += n;
    // One event is sent for all packets together, and none when nothing came.
    if (total > 0)
        DataEvent(deDataSetChange);
}

int TClientDataSet::RowsHeld() const {
    return int(std::count_if(rows_->Store.begin(), rows_->Store.end(), [](const auto& r) { return r->Status != usDeleted; }));
}

void TClientDataSet::EmptyDataSet() {
    CheckActive();
    // The edit must end before the clearing frees the row it belongs to.
    if (IsEditing())
        Cancel();
    ClearRows();
    Resync();
}

// --- the visible rows

bool TClientDataSet::StatusVisible(const TClientRow* row) const {
    // Without a status filter all rows but the deleted ones show. With one, deleted rows can be
    // asked for too, except those that report Vanished().
    if (statusFilter_.IsEmpty())
        return row->Status != usDeleted;
    return statusFilter_.Contains(row->Status) && !row->Vanished();
}

bool TClientDataSet::RowPassesFilter(TClientRow* row) {
    if (!FilterActive())
        return true;
    // A filter of plain tests on stored values answers from the row's cells, without making the
    // row current and reading its fields.
    if (CalcFieldCount() == 0 && !OnFilterRecord()) {
        // The row being edited is judged by its edit buffer, which holds the values the user sees,
        // and not by what was last posted.
        const TRowData& values = editing_ && row == CurrentRow() ? editValues_ : row->Values;
        const int answer = FilterExpression()->TestRow(values);
        // A negative answer means that the cells alone cannot decide, and the slower way through
        // the fields below does.
        if (answer >= 0)
            return answer == 1;
    }
    // While peekRow_ is set, field reads see this row instead of the current one, and calculated
    // fields are worked out for it. Both must be put back on every way out, also when a filter
    // handler throws, or the fields would go on showing the tested row.
    TClientRow* saved = peekRow_;
    peekRow_ = row;
    std::vector<QVariant> calc;
    if (CalcFieldCount() > 0) {
        calc = CalcValues();
        CalculateFields();
    }
    bool accept = false;
    try {
        accept = RecordAcceptedByFilter();
    } catch (...) {
        peekRow_ = saved;
        if (CalcFieldCount() > 0)
            CalcValues() = calc;
        throw;
    }
    peekRow_ = saved;
    if (CalcFieldCount() > 0)
        CalcValues() = calc;
    return accept;
}

bool TClientDataSet::RowVisible(TClientRow* row) {
    // The filter comes last, so its handler is not run for rows that status, range or master
    // already exclude.
    return StatusVisible(row) && RowInRangeAndMaster(row) && RowPassesFilter(row);
}

void TClientDataSet::RebuildView(TClientRow* keep) {
    int oldCur = cur_;
    // The view is built in two stages: `ordered_` has the rows the status filter admits in sort
    // order, `view_` the part of them within range, master and filter. A new filter or range
    // repeats the second stage alone; clearing orderValid_ asks for the first as well.
    if (!orderValid_) {
        ordered_.clear();
        ordered_.reserve(rows_->Store.size());
        for (const auto& row : rows_->Store)
            if (StatusVisible(row.get()))
                ordered_.push_back(row.get());
        // A stable sort leaves rows with equal keys in the order of the store.
        if (!sortKeys_.empty())
            std::stable_sort(ordered_.begin(), ordered_.end(),
                             [this](const TClientRow* a, const TClientRow* b) { return CompareRows(a, b) < 0; });
        orderValid_ = true;
    }
    const bool restrict = rangeActive_ || masterActive_;
    const bool filter = FilterActive();
    if (!restrict && !filter) {
        // The cell tests read stored values, so the fast way below is closed while a row is
        // edited, and also when calculated fields or a filter handler could take part in the
        // answer.
        view_ = ordered_;
    } else if (filter && !editing_ && CalcFieldCount() == 0 && !OnFilterRecord()) {
        view_.clear();
        AppendFilteredByCells(restrict);
    } else {
        view_.clear();
        for (TClientRow* row : ordered_) {
            if (restrict && !RowInRangeAndMaster(row))
                continue;
            if (filter && !RowPassesFilter(row))
                continue;
            view_.push_back(row);
        }
    }
    if (insertRow_) {
        // An insert in progress stays where it is.
        int pos = std::clamp(oldCur, 0, int(view_.size()));
        // The new row is in neither the store nor `ordered_` until it is posted, so a rebuilt view
        // lacks it and it has to be put back here.
        view_.insert(view_.begin() + pos, insertRow_.get());
        cur_ = pos;
    } else {
        int found = keep ? FindRowInView(keep) : -1;
        // If the row to keep is gone, the cursor stays at its old position as far as the view
        // reaches: from index 7 in a view that now has 5 rows it goes to index 4.
        cur_ = found >= 0 ? found : (view_.empty() ? -1 : std::clamp(oldCur, 0, int(view_.size()) - 1));
    }
    ++viewGeneration_;
}

// A filter of plain tests judges the rows a pass of rows at a time from their cells; a row whose
// cells do not answer goes through its fields.
void TClientDataSet::AppendFilteredByCells(bool restrict) {
    constexpr int kPass = TFilterExpression::kRowsPerPass;
    const TFilterExpression* filter = FilterExpression();
    TClientRow* picked[kPass];
    qint8 answers[kPass];
    auto judge = [&](TClientRow* const* rows, int n) {
        filter->TestRows(rows, n, answers);
        for (int i = 0; i < n;) {
            // Most rows of a narrow filter fail: eight failed answers are passed over at once.
            if (i + 8 <= n) {
                // memcpy reads the eight answers without needing an aligned address; `i` is not
                // always a multiple of eight, because accepted rows advance it by one.
                quint64 eight;
                std::memcpy(&eight, answers + i, sizeof eight);
                if (eight == 0) {
                    i += 8;
                    continue;
                }
            }
            if (answers[i] < 0 ? RowPassesFilter(rows[i]) : answers[i] == 1)
                view_.push_back(rows[i]);
            ++i;
        }
    };
    const size_t count = ordered_.size();
    if (!restrict) {
        for (size_t from = 0; from < count; from += kPass)
            judge(ordered_.data() + from, int(std::min<size_t>(kPass, count - from)));
        return;
    }
    int n = 0;
    for (TClientRow* row : ordered_) {
        // Rows within range and master are gathered until a full pass is ready, so the filter
        // still judges them in blocks. The last, shorter block is judged after the loop.
        if (!RowInRangeAndMaster(row))
            continue;
        picked[n++] = row;
        if (n == kPass) {
            judge(picked, n);
            n = 0;
        }
    }
    if (n > 0)
        judge(picked, n);
}

int TClientDataSet::FindRowInView(const TClientRow* row) const {
    // The row sought is mostly the current one, so that place is tried before the linear search.
    // Only pointers are compared and the row is not read, so a pointer to a freed row may be
    // passed.
    if (cur_ >= 0 && size_t(cur_) < view_.size() && view_[size_t(cur_)] == row)
        return cur_;
    auto it = std::find(view_.begin(), view_.end(), row);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

void TClientDataSet::FilterChanged() {
    // The order stays valid, since an ordinary filter affects the view alone. The cursor then goes
    // to the first visible row rather than staying on the old one.
    RebuildView(nullptr);
    cur_ = view_.empty() ? -1 : 0;
    SetBofEof(true, view_.empty());
    CalculateFields();
    DataEvent(deDataSetChange);
}

void TClientDataSet::SetStatusFilter(TUpdateStatusSet filter) {
    if (filter == statusFilter_)
        return;
    if (Active())
        CheckBrowseMode();
    statusFilter_ = filter;
    if (!Active())
        return;
    // `ordered_` holds only rows the status filter admits, so unlike an ordinary filter a new
    // status filter makes the order itself out of date.
    orderValid_ = false;
    RebuildView(CurrentRow());
    Resync();
}

// --- cursor

bool TClientDataSet::InternalFirst() {
    cur_ = view_.empty() ? -1 : 0;
    return cur_ >= 0;
}

bool TClientDataSet::InternalNext() {
    if (size_t(cur_ + 1) < view_.size()) {
        ++cur_;
        return true;
    }
    if (FetchOnDemand) {
        size_t before = view_.size();
        // A packet may consist entirely of rows the filter hides. Fetching goes on until the view
        // grows or the provider has no more, otherwise the end would be reported too early.
        while (view_.size() == before && FetchRows(PacketRecords > 0 ? PacketRecords : -1) > 0) {
        }
        if (size_t(cur_ + 1) < view_.size()) {
            ++cur_;
            return true;
        }
    }
    return false;
}

bool TClientDataSet::InternalPrior() {
    if (cur_ > 0) {
        --cur_;
        return true;
    }
    return false;
}

bool TClientDataSet::InternalLast() {
    // The last row is known only when everything has been fetched.
    while (FetchRows(-1) > 0) {
    }
    cur_ = int(view_.size()) - 1;
    return cur_ >= 0;
}

bool TClientDataSet::InternalHasRecord() const { return peekRow_ || CurrentRow(); }

int TClientDataSet::RecNo() const {
    if (!Active() || State() == dsInsert || cur_ < 0)
        return -1;
    return cur_ + 1;
}

void TClientDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    // A number beyond the rows held fetches more packets first. What is still too high is clamped:
    // record 500 of 120 goes to record 120, and 0 or less goes to the first.
    while (size_t(recNo) > view_.size() && FetchRows(PacketRecords > 0 ? PacketRecords : -1) > 0) {
    }
    if (view_.empty() || recNo == RecNo())
        return;
    MoveToViewIndex(std::clamp(recNo, 1, int(view_.size())) - 1);
}

void TClientDataSet::MoveToViewIndex(int index) {
    DoBeforeScroll();
    // Taken before the cursor moves: from index 2 to index 5 the listeners are told a distance of
    // 3, backwards a negative one.
    int distance = index - cur_;
    cur_ = index;
    SetBofEof(false, false);
    CalculateFields();
    DataEvent(deDataSetScroll, nullptr, distance);
    DoAfterScroll();
}

int TClientDataSet::RecordCount() {
    CheckActive();
    // A row being inserted already stands in the view but does not count until it is posted.
    return int(view_.size()) - (insertRow_ ? 1 : 0);
}

TBookmark TClientDataSet::InternalGetBookmark() const {
    TClientRow* r = CurrentRow();
    return r ? TBookmark{r->Id} : TBookmark{};
}

bool TClientDataSet::InternalGotoBookmark(const TBookmark& bookmark) {
    TClientRow* r = RowById(bookmark.Id);
    int pos = r ? FindRowInView(r) : -1;
    if (pos < 0)
        return false;
    cur_ = pos;
    return true;
}

bool TClientDataSet::BookmarkValid(const TBookmark& bookmark) const {
    TClientRow* r = bookmark.IsNull() ? nullptr : RowById(bookmark.Id);
    // Only the status decides here. A row that a filter or range hides keeps a valid bookmark,
    // though InternalGotoBookmark() returns false for it.
    return r && StatusVisible(r);
}

int TClientDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.IsNull() || b.IsNull() || a == b)
        return TDataSet::CompareBookmarks(a, b);
    // Two bookmarks compare by their places in the view, so the result follows the current sort
    // order. If either row is not visible, the base class decides.
    int pa = FindRowInView(RowById(a.Id)), pb = FindRowInView(RowById(b.Id));
    if (pa < 0 || pb < 0)
        return TDataSet::CompareBookmarks(a, b);
    return pa < pb ? -1 : 1;
}

void TClientDataSet::PeekRecord(int recNo, const std::function<void()>& read) {
    if (recNo < 1 || size_t(recNo) > view_.size())
        DatabaseError(QStringLiteral("Record %1 is out of range").arg(recNo));
    TClientRow* row = view_[size_t(recNo - 1)];
    // The current row can be read directly, since its calculated values are already worked out.
    // Within another peek this shortcut is wrong, because the fields then show the peeked row.
    if (row == CurrentRow() && !peekRow_) {
        read();
        return;
    }
    TClientRow* saved = peekRow_;
    peekRow_ = row;
    std::vector<QVariant> calc;
    bool hasCalc = CalcFieldCount() > 0;
    try {
        if (hasCalc) {
            calc = CalcValues();
            CalculateFields();
        }
        read();
    } catch (...) {
        peekRow_ = saved;
        if (hasCalc)
            CalcValues() = calc;
        throw;
    }
    peekRow_ = saved;
    if (hasCalc)
        CalcValues() = calc;
}

// --- field values

QVariant TClientDataSet::GetFieldData(const TField& field) const {
    const int slot = RowSlotOf(field);
    // A peeked row takes precedence over the edit buffer, and the buffer over the stored row. When
    // the peeked row is itself the one being edited, its buffer is read, so a peek shows the
    // values not yet posted.
    if (peekRow_) {
        if (editing_ && peekRow_ == CurrentRow())
            return editValues_.Value(slot);
        return peekRow_->Values.Value(slot);
    }
    if (editing_)
        return editValues_.Value(slot);
    TClientRow* r = CurrentRow();
    return r ? r->Values.Value(slot) : QVariant();
}

const TRowData* TClientDataSet::CurrentRowData() const {
    // The same choice as GetFieldData.
    if (peekRow_)
        return editing_ && peekRow_ == CurrentRow() ? &editValues_ : &peekRow_->Values;
    if (editing_)
        return &editValues_;
    TClientRow* r = CurrentRow();
    return r ? &r->Values : nullptr;
}

void TClientDataSet::StoreFieldData(TField& field, const QVariant& value) {
    const int slot = RowSlotOf(field);
    if (editing_) {
        editValues_.Set(slot, value);
        return;
    }
    // Internal calculated values of a browsed record.
    TClientRow* r = peekRow_ ? peekRow_ : CurrentRow();
    if (r)
        r->Values.Set(slot, value);
}

QVariant TClientDataSet::GetFieldOldValue(const TField& field) const {
    if (reconcile_)
        return reconcile_->OldValue(field);
    if (RowSlotOf(field) < 0)
        return TDataSet::GetFieldOldValue(field);
    TClientRow* r = peekRow_ ? peekRow_ : CurrentRow();
    // A row that the server does not have yet has no old values, so they read as NULL; that covers
    // an insert in progress as well as a posted one.
    if (!r || r == insertRow_.get() || r->Status == usInserted)
        return QVariant();
    return r->OriginalValues()[RowSlotOf(field)];
}

QVariant TClientDataSet::GetFieldNewValue(const TField& field) const {
    if (reconcile_)
        return reconcile_->NewValue(field);
    return GetFieldValue(field);
}

QVariant TClientDataSet::GetFieldCurValue(const TField& field) const {
    return reconcile_ ? reconcile_->CurValue(field) : QVariant();
}

void TClientDataSet::SetFieldNewValue(TField& field, const QVariant& value) {
    if (reconcile_)
        reconcile_->SetNewValue(field, value);
    else
        SetFieldValue(field, value);
}

// --- editing

void TClientDataSet::InternalEdit() {
    TDataSet::InternalEdit();
    TClientRow* r = CurrentRow();
    if (!r)
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (r->Status == usDeleted)
        DatabaseError(QStringLiteral("Cannot modify a deleted record"));
    // A copy of its own: the fetched blocks go when any cursor over these rows clears them.
    editValues_ = r->Values.Detached();
    editing_ = true;
}

void TClientDataSet::InternalInsert(bool append) {
    TDataSet::InternalInsert(append);
    auto row = std::make_unique<TClientRow>();
    row->Values = TRowData(RowWidth());
    // The Id is taken now, so the new row can have a bookmark, but RowById() finds the row only
    // after the post has indexed it.
    row->Id = rows_->NextRowId++;
    row->Status = usInserted;
    row->Inserted = true;
    editValues_ = row->Values;
    // A row inserted under a master record starts with the master's key values, so that it belongs
    // to the detail rows on screen.
    if (masterActive_ && masterHasRecord_)
        for (size_t i = 0; i < masterKeys_.size(); ++i)
            editValues_.Set(masterKeys_[i].Slot, masterValues_[qsizetype(i)]);
    // An insert takes the current row's place and moves that row down by one; in an empty view,
    // where cur_ is -1, it goes to index 0.
    int pos = append ? int(view_.size()) : std::max(cur_, 0);
    view_.insert(view_.begin() + pos, row.get());
    cur_ = pos;
    insertRow_ = std::move(row);
    editing_ = true;
    ++viewGeneration_;
}

void TClientDataSet::InternalPost() {
    TDataSet::InternalPost();
    TClientRow* r = insertRow_ ? insertRow_.get() : CurrentRow();
    // Checked before anything is changed: if it raises, the edit buffer, the row and the log are
    // still as they were.
    CheckUniqueIndexes(r, editValues_);
    if (insertRow_) {
        // Natural order: before the row that follows the new one on screen.
        TClientRow* next = size_t(cur_ + 1) < view_.size() ? view_[size_t(cur_ + 1)] : nullptr;
        auto storePos = rows_->Store.end();
        // Rows hidden by a filter keep their places: with A, B, C stored and B hidden, a row
        // inserted before C is stored as A, B, new, C. With no row following, it goes to the end
        // of the store.
        if (next)
            storePos = std::find_if(rows_->Store.begin(), rows_->Store.end(), [next](const auto& p) { return p.get() == next; });
        r->Values = std::move(editValues_);
        if (logChanges_) {
            r->Status = usInserted;
            r->Inserted = true;
        } else {
            r->Status = usUnmodified;
            r->Inserted = false;
        }
        // Moving the pointer leaves insertRow_ null, which ends the insert for RebuildView() and
        // RecordCount(). The row object itself does not move, so `r` stays usable.
        rows_->Store.insert(storePos, std::move(insertRow_));
        IndexRow(r);
        if (logChanges_)
            Log(LogKind::Insert, r);
        editing_ = false;
        editValues_.clear();
        PlaceInView(r, true);
    } else {
        Log(LogKind::Modify, r);
        if (logChanges_ && r->Status == usUnmodified) {
            // The original is saved at the first change only. After a second post the row is
            // already usModified and keeps the values from before the first one, which are the old
            // values its update must be compared with.
            r->Original = std::make_unique<TRowData>(r->Values);
            r->Status = usModified;
        }
        // The exchange gives the row its new values and keeps the former ones as Before. Other
        // cursors compare the two to decide whether their order still holds.
        TPostedValues posted{std::exchange(r->Values, std::move(editValues_)), TRowData()};
        posted.After = r->Values;
        editing_ = false;
        editValues_.clear();
        PlaceInView(r, false);
        // Set directly before RowsChanged(), which takes it at once; the pointer refers to a local
        // and must not outlive this call.
        postedValues = &posted;
        RowsChanged();
        return;
    }
    RowsChanged();
}

void TClientDataSet::PlaceInView(TClientRow* r, bool inserted) {
    int pos = FindRowInView(r);
    // An edited row keeps its place in arrival order while it stays visible.
    if (!inserted && sortKeys_.empty() && pos >= 0 && statusFilter_.IsEmpty() && RowVisible(r)) {
        cur_ = pos;
        return;
    }
    // The following row is noted before the erase shifts the positions; it marks where an inserted
    // row belongs in `ordered_`.
    TClientRow* next = pos >= 0 && size_t(pos + 1) < view_.size() ? view_[size_t(pos + 1)] : nullptr;
    if (pos >= 0)
        view_.erase(view_.begin() + pos);
    else
        pos = std::max(cur_, 0);
    auto less = [this](const TClientRow* a, const TClientRow* b) { return CompareRows(a, b) < 0; };
    if (orderValid_) {
        if (!statusFilter_.IsEmpty()) {
            orderValid_ = false;
        } else if (sortKeys_.empty()) {
            if (inserted) {
                auto at = next ? std::find(ordered_.begin(), ordered_.end(), next) : ordered_.end();
                ordered_.insert(at, r);
            }
        } else {
            // An edited row has to leave the list before the binary search. Its key may have
            // changed while it stood at its old place, and the search needs a list that is in
            // order.
            if (!inserted)
                ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), r), ordered_.end());
            ordered_.insert(std::upper_bound(ordered_.begin(), ordered_.end(), r, less), r);
        }
    }
    if (RowVisible(r)) {
        if (sortKeys_.empty()) {
            pos = std::min(pos, int(view_.size()));
            view_.insert(view_.begin() + pos, r);
            cur_ = pos;
        } else {
            auto at = std::upper_bound(view_.begin(), view_.end(), r, less);
            // The index is taken before the insert, which invalidates the iterator. upper_bound
            // puts the row behind those with an equal key.
            cur_ = int(at - view_.begin());
            view_.insert(at, r);
        }
    } else {
        // A posted row that no longer passes the filter leaves the view, and the cursor stays on
        // the row that moved into its place or on the last one.
        cur_ = view_.empty() ? -1 : std::min(pos, int(view_.size()) - 1);
    }
    ++viewGeneration_;
}

void TClientDataSet::InternalCancel() {
    if (insertRow_) {
        int pos = FindRowInView(insertRow_.get());
        if (pos >= 0)
            view_.erase(view_.begin() + pos);
        insertRow_.reset();
        cur_ = view_.empty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1);
        ++viewGeneration_;
    }
    editing_ = false;
    editValues_.clear();
}

void TClientDataSet::InternalDelete() {
    TDataSet::InternalDelete();
    TClientRow* r = CurrentRow();
    if (!r)
        DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    editing_ = false;
    editValues_.clear();
    // With logging on, the row remains in the store marked as deleted, so the deletion can still
    // be applied. It leaves the lists unless a status filter asks for deleted rows.
    if (logChanges_) {
        Log(LogKind::Delete, r);
        r->Status = usDeleted;
        if (!StatusVisible(r)) {
            view_.erase(view_.begin() + cur_);
            ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), r), ordered_.end());
        }
    } else {
        RemoveRows({r});
    }
    // The next row has moved up to the cursor's index. After the last row was deleted, the cursor
    // goes to the new last one, or to -1 in an empty view.
    cur_ = view_.empty() ? -1 : std::min(cur_, int(view_.size()) - 1);
    ++viewGeneration_;
    RowsChanged();
}

void TClientDataSet::InternalRefresh() {
    // Rows in memory have nothing to re-read: refreshing only re-applies order and filters.
    if (!provider_ || createdInMemory_) {
        orderValid_ = false;
        RebuildView(CurrentRow());
        return;
    }
    // Refreshing clears the rows together with the change log, so changes not yet applied would be
    // lost.
    if (ChangeCount() > 0)
        DatabaseError(QStringLiteral("Must apply updates before refreshing data"));
    int keepPos = cur_;
    if (streamOpen_)
        provider_->ClosePacketStream();
    // The stream delivers its field definitions again on opening; they go into a local, leaving
    // the data set's own definitions untouched.
    TFieldDefs defs;
    provider_->OpenPacketStream(defs);
    streamOpen_ = true;
    ClearRows();
    FetchFirstRows();
    orderValid_ = false;
    RebuildView(nullptr);
    // Brings back enough rows for the old position: index 150 with packets of 100 visible rows
    // needs two. If fewer rows remain, the cursor goes to the last one.
    while (keepPos >= int(view_.size()) && FetchRows(PacketRecords > 0 ? PacketRecords : -1) > 0) {
    }
    cur_ = view_.empty() ? -1 : std::clamp(keepPos, 0, int(view_.size()) - 1);
}

// --- searching

namespace {

// One field of a search read straight from the rows: the key converted once, not per row.
struct KeyTest {
    int Slot;
    TFieldType Type;
    bool Text;
    QVariant Key;  // invalid: the field must be NULL
    QString KeyText;
    bool IntegerKey = false;  // an integer field searched by an integer
    qint64 Integer = 0;
};

}  // namespace

bool TClientDataSet::ScanRows(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options,
                              const std::function<void(int)>& found) {
    TClientRow* saved = peekRow_;
    const bool hasCalc = CalcFieldCount() > 0;
    // The usual search (keys of stored fields that convert to the fields' types) tests the rows' values
    // where they lie, as RecordMatches would through the fields. Calculated fields cannot change such a
    // test: they are worked out for the row found alone, before it is handed on.
    std::vector<KeyTest> tests;
    // The direct way stays open while every key is a stored field and converts to its type. One
    // key that does not sends the whole search through the fields and RecordMatches() further
    // down.
    bool direct = State() != dsSetKey;
    for (size_t i = 0; direct && i < fields.size(); ++i) {
        TField* f = fields[i];
        const int slot = RowSlotOf(*f);
        if (slot < 0 || f->Calculated() || (hasCalc && f->FieldKind() != fkData)) {
            direct = false;
            break;
        }
        KeyTest test{slot, f->DataType(), IsTextType(f->DataType()), QVariant(), QString()};
        const QVariant& key = values[qsizetype(i)];
        if (key.isValid()) {
            try {
                test.Key = ConvertToFieldType(key, f->DataType());
            } catch (const std::exception&) {
                direct = false;
                break;
            }
            if (!test.Key.isValid()) {
                direct = false;
                break;
            }
            if (test.Text)
                test.KeyText = test.Key.toString();
            const int id = test.Key.typeId();
            if (IsIntegerType(test.Type) && (id == QMetaType::Int || id == QMetaType::LongLong)) {
                test.IntegerKey = true;
                test.Integer = test.Key.toLongLong();
            }
        }
        tests.push_back(std::move(test));
    }
    // The calculated values of the row the cursor is on, given back once a found row has been handed on.
    std::vector<QVariant> calc;
    if (hasCalc)
        calc = CalcValues();
    auto restore = [&] {
        peekRow_ = saved;
        if (hasCalc)
            CalcValues() = calc;
    };
    if (direct) {
        const Qt::CaseSensitivity cs = options.Contains(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const bool prefix = options.Contains(loPartialKey);
        TClientRow* current = CurrentRow();
        auto matches = [&](const TClientRow* row) {
            // A row in the edit buffer is searched by its unposted values, as the fields would
            // show them.
            const TRowData& data = editing_ && row == current ? editValues_ : row->Values;
            for (const KeyTest& t : tests) {
                // A NULL key matches a NULL field and nothing else.
                if (!t.Key.isValid()) {
                    if (!data.IsNull(t.Slot))
                        return false;
                    continue;
                }
                qint64 n;
                if (t.IntegerKey && data.ReadLargeInt(t.Slot, n)) {
                    // NULL reads as 0 here: tell it apart.
                    if (n != t.Integer || data.IsNull(t.Slot))
                        return false;
                    continue;
                }
                if (data.IsNull(t.Slot))
                    return false;
                if (t.Text) {
                    // A negative result means that the text cannot be compared where it lies, so a
                    // string is made of it and compared by the same rules.
                    int m = data.MatchText(t.Slot, t.KeyText, cs, prefix);
                    if (m < 0) {
                        QString s = data.Value(t.Slot).toString();
                        m = (prefix ? s.startsWith(t.KeyText, cs) : s.compare(t.KeyText, cs) == 0) ? 1 : 0;
                    }
                    if (m == 0)
                        return false;
                } else if (data.CompareTo(t.Slot, t.Key, t.Type, false) != 0) {
                    return false;
                }
            }
            return true;
        };
        // One integer key and no row in the edit buffer: a tight loop over the cells finds the
        // candidates, which the full test then confirms.
        const bool integerKey = tests.size() == 1 && tests[0].IntegerKey && !editing_;
        for (size_t i = 0;; ++i) {
            while (i >= view_.size())
                if (!FetchOnDemand || FetchRows(PacketRecords > 0 ? PacketRecords : -1) == 0)
                    return false;
            if (integerKey) {
                const qsizetype next = TRowData::FindInteger(view_, i, tests[0].Slot, tests[0].Integer);
                if (next < 0) {
                    // With 200 rows held, `i` becomes 199 and the loop's step makes it 200, which
                    // is past the view and so triggers the next fetch at the top.
                    i = view_.size() - 1;  // every held row is passed; fetch more, if any
                    continue;
                }
                i = size_t(next);
            }
            if (matches(view_[i])) {
                // The callback reads fields, so the row found must be the peeked one while it
                // runs; the cursor itself does not move.
                peekRow_ = view_[i];
                try {
                    if (hasCalc)
                        CalculateFields();
                    found(int(i));
                } catch (...) {
                    restore();
                    throw;
                }
                restore();
                return true;
            }
        }
    }
    try {
        auto available = [&](size_t i) {
            while (i >= view_.size())
                if (!FetchOnDemand || FetchRows(PacketRecords > 0 ? PacketRecords : -1) == 0)
                    return false;
            return true;
        };
        for (size_t i = 0; available(i); ++i) {
            // Here each row is made current in turn and its calculated fields are worked out
            // before the comparison, so a key may also name a calculated field.
            peekRow_ = view_[i];
            if (hasCalc)
                CalculateFields();
            if (RecordMatches(fields, values, options)) {
                found(int(i));
                restore();
                return true;
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return false;
}

bool TClientDataSet::LocateRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
                                  bool moveTo) {
    std::vector<TField*> fields = FieldList(keyFields);
    QVariantList values = KeyValueList(keyValues, fields.size());
    int at = -1;
    // The callback only notes the index. The cursor moves after the scan has restored the peeked
    // row, and not at all when the caller just asks whether the record exists.
    bool found = ScanRows(fields, values, options, [&](int i) { at = i; });
    if (found && moveTo)
        cur_ = at;
    return found;
}

QVariant TClientDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) {
    CheckActive();
    std::vector<TField*> fields = FieldList(keyFields);
    QVariantList values = KeyValueList(keyValues, fields.size());
    QVariant result;
    // The result fields are read inside the callback, while the row found is still the peeked one.
    // Without a match the callback does not run and the result stays an invalid QVariant.
    ScanRows(fields, values, {}, [&](int) { result = FieldValues(resultFields); });
    return result;
}
