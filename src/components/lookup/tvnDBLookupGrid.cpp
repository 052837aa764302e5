/*
 * Ties a grid to the lookup table holder. Opening either adopts the data set already shown through
 * an outside data source, or shows the holder's table through a data source owned here. Focus
 * entry, activation and the list calls all lead to OpenLookupTable, so the table need not be open
 * beforehand. The ticks live in the table's Include field; the saved list is a separate copy that
 * changes only when it is saved or set.
 */
#include "components/lookup/tvnDBLookupGrid.h"

#include "components/hooks/tvnSafeHookEvents.h"
#include "components/lookup/tvnLookupDialog.h"
#include "db/datasets/tvnDataSource.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>

TtvnDBLookupGrid::TtvnDBLookupGrid(QWidget* parent) : TtvnDBGrid(parent), timer_(new QTimer(this)) {
    setItemDelegate(MakeLookupCheckDelegate(this));
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    timer_->setInterval(1300);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { TimerExpired(); });
    EventHookMaster().HookProc(this, this, &OnEnter,
                               std::function<void(QObject*)>([this](QObject* sender) { InternalOnEnter(sender); }));
}

TtvnDBLookupGrid::~TtvnDBLookupGrid() {
    // Members are destroyed before the base grid's destructor runs, so the base must let go of
    // ownSource_ first or it would keep a dangling pointer.
    SetDataSource(nullptr);
    ownSource_.reset();
}

bool TtvnDBLookupGrid::Active() const { return holder_.Table() && holder_.Table()->Active(); }

void TtvnDBLookupGrid::SetActive(bool active) {
    if (active) {
        OpenLookupTable();
        return;
    }
    // A table the screen provided stays open.
    if (holder_.WeCreatedLookupTable()) {
        // The order matters: the grid leaves the source, the source goes, and the table it points
        // to is freed last.
        SetDataSource(nullptr);
        ownSource_.reset();
        holder_.CloseAndFree();
    }
}

void TtvnDBLookupGrid::OpenLookupTable() {
    TDataSet* shown = DataSet();
    // Without the ownSource_ test, a second call would hand the holder its own table back as a
    // provided one.
    if (shown && !(ownSource_ && DataSource() == ownSource_.get())) {
        holder_.SetProvidedTable(shown);
        holder_.Open();
        return;
    }
    bool created = false;
    TDataSet* table = holder_.Open(&created);
    if (created) {
        ownSource_ = std::make_unique<TtvnDataSource>(table);
        SetDataSource(ownSource_.get());
        SetSelected(holder_.Selected);
    }
}

void TtvnDBLookupGrid::focusInEvent(QFocusEvent* event) {
    TtvnDBGrid::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
}

void TtvnDBLookupGrid::InternalOnEnter(QObject* sender) {
    if (auto prior = EventHookMaster().PriorHook(this, this, &OnEnter))
        prior(sender);
    OpenLookupTable();
}

TtvnLookupTexts TtvnDBLookupGrid::Texts() {
    if (!Active())
        OpenLookupTable();
    return holder_.Texts();
}

QString TtvnDBLookupGrid::WhereCondition(TtvnConditionPrefix prefix) { return Texts().WhereCondition(prefix); }
QString TtvnDBLookupGrid::InParameter() { return Texts().InParameter(); }
QString TtvnDBLookupGrid::ReportBuilderList() { return Texts().ReportBuilderList(); }
QString TtvnDBLookupGrid::MarloxFilterString() { return Texts().MarloxFilterString(); }
TtvnMarlArray TtvnDBLookupGrid::MarloxFilterArray() { return Texts().MarloxFilterArray(); }
int TtvnDBLookupGrid::SelectedCount() { return Texts().SelectedCount(); }

void TtvnDBLookupGrid::SelectAll() { SetIncludeForAll(*Texts().Table, IncludeFieldName(), true); }

void TtvnDBLookupGrid::ClearAll() { SetIncludeForAll(*Texts().Table, IncludeFieldName(), false); }

void TtvnDBLookupGrid::SaveIncludeList() { includeList_ = Texts().IncludedKeys(); }

void TtvnDBLookupGrid::SetIncludeFromList() {
    // Rows missing from the list lose their tick, so an empty list unticks the whole table.
    TtvnLookupTexts texts = Texts();
    SetDatasetFromList(*texts.Table, IncludeFieldName(), texts.KeyFieldName, includeList_);
}

void TtvnDBLookupGrid::keyPressEvent(QKeyEvent* event) {
    auto* table = dynamic_cast<TClientDataSet*>(LookupTable());
    const QString typed = event->text();
    // The range ends before Key_Escape, so space and the arrow keys still reach the base grid.
    // Each accepted key restarts the timer: A, then B in time, searches for AB; a late B searches
    // for B alone.
    if (table && table->Active() && event->key() >= Qt::Key_0 && event->key() < Qt::Key_Escape &&
        !typed.isEmpty() && typed[0].isPrint()) {
        timer_->start();
        currentSearch_ += typed;
        if (table->IndexFieldCount() > 0)
            table->FindNearest({currentSearch_});
        event->accept();
        return;
    }
    TtvnDBGrid::keyPressEvent(event);
}

void TtvnDBLookupGrid::TimerExpired() {
    timer_->stop();
    currentSearch_.clear();
}
