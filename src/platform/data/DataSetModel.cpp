/*
 * Mirrors a client data set's view in a cached list of columns, a row count and a view generation,
 * from which the Qt overrides answer. Events come in through the private link: a change of layout
 * or activity rebuilds the cache under a model reset, a data change goes through SyncRowCount,
 * which chooses between reset, insert and repaint, and Scrolled then reports a moved cursor. Edits
 * go the other way, from setData to the cursor, Edit and Post. The cached count must change
 * between Qt's begin and end calls, or views would hold indexes the model does not back.
 */
#include "platform/data/DataSetModel.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"

// Turns the link's protected events into calls on the model, which owns this object and so
// outlives it. The base destructor calls no virtual method, so nothing reaches the model while it
// is being destroyed.
class TDataSetModel::Link : public TDataLink {
public:
    explicit Link(TDataSetModel* model) : model_(model) {}

protected:
    void ActiveChanged() override { model_->Rebuild(); }
    void LayoutChanged() override { model_->Rebuild(); }
    void DataSetChanged() override {
        // The count comes first, so that a CurrentRowChanged from Scrolled names a row the view
        // already knows.
        model_->SyncRowCount();
        model_->Scrolled();
    }
    void DataSetScrolled(int) override {
        model_->SyncRowCount();
        model_->Scrolled();
    }
    void RecordChanged(TField* field) override { model_->RecordChanged(field); }
    // No field is named, so the whole current row is repainted.
    void EditingChanged() override { model_->RecordChanged(nullptr); }

private:
    TDataSetModel* model_;
};

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent), link_(std::make_unique<Link>(this)) {}

// Defaulted here because the unique_ptr needs the complete Link to delete it.
TDataSetModel::~TDataSetModel() = default;

TDataSource* TDataSetModel::DataSource() const { return link_->DataSource(); }

void TDataSetModel::SetDataSource(TDataSource* source) {
    link_->SetDataSource(source);
    // The link reports ActiveChanged only when its flag flips. Swapping one open data set for
    // another leaves it true, hence the explicit rebuild.
    Rebuild();
}

// Null as well when the source is disabled or the data set closed, so callers test one pointer for
// all these cases.
TClientDataSet* TDataSetModel::ClientDataSet() const {
    auto* ds = dynamic_cast<TClientDataSet*>(link_->DataSet());
    return ds && link_->Active() ? ds : nullptr;
}

TField* TDataSetModel::FieldForColumn(int column) const {
    return column >= 0 && size_t(column) < columns_.size() ? columns_[size_t(column)] : nullptr;
}

int TDataSetModel::ColumnOfField(const TField* field) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == field)
            return int(i);
    return -1;
}

int TDataSetModel::CurrentRow() const {
    TClientDataSet* ds = ClientDataSet();
    return ds ? ds->CurrentViewIndex() : -1;
}

void TDataSetModel::Rebuild() {
    beginResetModel();
    columns_.clear();
    rows_ = 0;
    if (TClientDataSet* ds = ClientDataSet()) {
        for (TField* f : ds->Fields())
            if (f->Visible())
                columns_.push_back(f);
        rows_ = ds->ViewCount();
        generation_ = ds->ViewGeneration();
    }
    endResetModel();
    // -2 is neither a row nor the -1 of no record, so Scrolled announces the cursor even if it has
    // not moved; views lose their current index in a reset.
    lastCurrent_ = -2;
    Scrolled();
}

// Picks the mildest notice that still fits what happened to the view.
void TDataSetModel::SyncRowCount() {
    TClientDataSet* ds = ClientDataSet();
    if (!ds) {
        // A closed data set empties the model once; later events find it empty and cause no
        // further reset.
        if (rows_ != 0 || !columns_.empty())
            Rebuild();
        return;
    }
    int count = ds->ViewCount();
    // After a new generation or a loss of rows the known rows cannot be matched to the present
    // ones, so the model starts over.
    if (ds->ViewGeneration() != generation_ || count < rows_) {
        Rebuild();
        return;
    }
    // With 50 rows known and 80 in the view, rows 50 to 79 are announced.
    if (count > rows_) {
        // Rows fetched on demand arrive at the end.
        beginInsertRows(QModelIndex(), rows_, count - 1);
        rows_ = count;
        endInsertRows();
    } else if (rows_ > 0 && !columns_.empty()) {
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    }
}

void TDataSetModel::Scrolled() {
    int current = CurrentRow();
    if (current != lastCurrent_) {
        // Stored before the signal, so a slot that leads back here finds nothing new to report.
        lastCurrent_ = current;
        emit CurrentRowChanged(current);
    }
}

void TDataSetModel::RecordChanged(TField* field) {
    TClientDataSet* ds = ClientDataSet();
    if (!ds)
        return;
    // The current index may lie outside the cached rows until the count is brought up to date.
    if (ds->ViewGeneration() != generation_ || ds->ViewCount() != rows_) {
        SyncRowCount();
        return;
    }
    int row = ds->CurrentViewIndex();
    if (row < 0 || row >= rows_ || columns_.empty())
        return;
    // -1 stands both for no field and for a field without a column; either way the whole row is
    // repainted.
    int column = field ? ColumnOfField(field) : -1;
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
    else
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TDataSetModel::data(const QModelIndex& idx, int role) const {
    TClientDataSet* ds = ClientDataSet();
    TField* f = FieldForColumn(idx.column());
    // The live count is checked too, since the data set may have shrunk before its event reaches
    // the model.
    if (!ds || !f || idx.row() < 0 || idx.row() >= rows_ || idx.row() >= ds->ViewCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole) {
        TFieldType t = f->DataType();
        if (IsIntegerType(t) || IsBcdType(t) || t == TFieldType::ftFloat)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    QVariant result;
    try {
        // Record numbers start at 1, so row 0 peeks at record 1. The field reads that record while
        // the callback runs.
        ds->PeekRecord(idx.row() + 1, [&] { result = role == Qt::DisplayRole ? QVariant(f->DisplayText()) : f->Value(); });
    } catch (const std::exception&) {
        // An exception must not escape into Qt's painting code; the cell stays blank instead.
        return QVariant();
    }
    return result;
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        TField* f = FieldForColumn(section);
        return f ? QVariant(f->DisplayLabel()) : QVariant();
    }
    return section + 1;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& idx) const {
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    TClientDataSet* ds = ClientDataSet();
    TField* f = FieldForColumn(idx.column());
    if (ds && f && ds->CanModify() && !f->ReadOnly() && !f->Calculated() && !link_->ReadOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TDataSetModel::setData(const QModelIndex& idx, const QVariant& value, int role) {
    TClientDataSet* ds = ClientDataSet();
    TField* f = FieldForColumn(idx.column());
    if (role != Qt::EditRole || !ds || !f || idx.row() < 0 || idx.row() >= rows_)
        return false;
    lastError_.clear();
    try {
        // Edit works on the current record, so the cursor has to be on the row first.
        SetCurrentRow(idx.row());
        ds->Edit();
        // Typed text goes through SetText, where an OnSetText handler can take it over.
        if (value.typeId() == QMetaType::QString)
            f->SetText(value.toString());
        else
            f->SetValue(value);
        ds->Post();
    } catch (const EAbort&) {
        // lastError_ stays empty after a silent abort, which tells a cancelled edit from a failed
        // one. EAbort is caught first because it is a std::exception too.
        if (ds->IsEditing())
            ds->Cancel();
        return false;
    } catch (const std::exception& e) {
        lastError_ = ExceptionMessage(e);
        if (ds->IsEditing())
            ds->Cancel();
        return false;
    }
    return true;
}

bool TDataSetModel::canFetchMore(const QModelIndex& parent) const {
    TClientDataSet* ds = ClientDataSet();
    return !parent.isValid() && ds && ds->FetchOnDemand && ds->MoreRowsAvailable();
}

void TDataSetModel::fetchMore(const QModelIndex& parent) {
    TClientDataSet* ds = ClientDataSet();
    if (parent.isValid() || !ds)
        return;
    ds->GetNextPacket();
    // If the packet's own events have already updated the count, this merely repaints.
    SyncRowCount();
}

void TDataSetModel::SetCurrentRow(int row) {
    TClientDataSet* ds = ClientDataSet();
    // moving_ breaks the circle in which the cursor's move raises CurrentRowChanged and the view
    // answers by calling this slot again.
    if (!ds || moving_ || row < 0 || row == ds->CurrentViewIndex())
        return;
    moving_ = true;
    try {
        ds->SetRecNo(row + 1);
    } catch (...) {
        // Left set, the flag would turn every later call into a no-op.
        moving_ = false;
        throw;
    }
    moving_ = false;
}
