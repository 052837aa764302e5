/*
 * Passes a data set's events on to the links that follow it and caches the state both sides
 * report. An event enters at TDataSource::DataEvent, goes through NotifyLinks and becomes a
 * virtual call in the link; the source's own callbacks run after the links. Source and links point
 * at each other without owning, so each destructor clears the other side's pointer. deUpdateState
 * passes even through a disabled source, because that is how links learn that they have become
 * inactive.
 */
#include "platform/data/DataSource.h"

#include <algorithm>

// --- TDataLink

TDataLink::~TDataLink() {
    if (dataSource_)
        dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_)
        return;
    if (dataSource_)
        dataSource_->RemoveLink(this);
    dataSource_ = source;
    if (dataSource_)
        dataSource_->AddLink(this);
    // Done once both sides agree, since the callbacks may ask for the source or its data set.
    UpdateActiveAndEditing();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

void TDataLink::UpdateActiveAndEditing() {
    TDataSet* ds = DataSet();
    bool active = dataSource_ && dataSource_->Enabled() && ds && ds->Active();
    if (active != active_) {
        // The flag is stored before the callback, so the handler reads the new state and a nested
        // call sees no change.
        active_ = active;
        ActiveChanged();
    }
    // Editing depends on the active flag just updated, and testing that first keeps a null ds from
    // being read.
    bool editing = active_ && ds->IsEditing() && !ReadOnly;
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

bool TDataLink::Edit() {
    if (!ReadOnly && dataSource_)
        dataSource_->Edit();
    // The source may decline, for instance with AutoEdit off, so the answer is read from the
    // actual state and not assumed.
    UpdateActiveAndEditing();
    return editing_;
}

void TDataLink::UpdateRecord() {
    TDataSet* ds = DataSet();
    if (ds && ds->IsEditing())
        ds->UpdateRecord();
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int info) {
    if (event == deUpdateState) {
        UpdateActiveAndEditing();
        return;
    }
    if (!active_)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        // While UpdateData writes a control's text into its fields, the resulting field changes
        // are not echoed to the same link; that could overwrite what the control is still handing
        // over.
        if (!updating_)
            RecordChanged(field);
        break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(info); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord:
        updating_ = true;
        try {
            UpdateData();
        } catch (...) {
            // Without this a failed update would leave the link deaf to field and record changes.
            updating_ = false;
            throw;
        }
        updating_ = false;
        break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deFocusControl: FocusControl(field); break;
    case deUpdateState: break;
    }
}

// --- TDataSource

TDataSource::~TDataSource() {
    if (dataSet_)
        dataSet_->DetachDataSource(this);
    dataSet_ = nullptr;
    // The links are walked in a copy, with links_ already empty, so callbacks cannot disturb the
    // loop.
    std::vector<TDataLink*> links = links_;
    links_.clear();
    for (TDataLink* link : links) {
        // Cleared first, so that the link works out that it is inactive and no longer calls into
        // this dying object.
        link->dataSource_ = nullptr;
        link->UpdateActiveAndEditing();
    }
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->DetachDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AttachDataSource(this);
    // The source's own state goes first, so a link that asks for State() in its callback gets the
    // new one.
    UpdateState();
    NotifyLinks(deUpdateState, nullptr, 0, false);
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    UpdateState();
    NotifyLinks(deUpdateState, nullptr, 0, false);
}

void TDataSource::Edit() {
    if (AutoEdit && dataSet_ && dataSet_->State() == dsBrowse)
        dataSet_->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet* dataSet) const {
    // Walks the masters of the data set: true when this source is on that chain.
    const TDataSet* ds = dataSet;
    // The bound ends the walk when the masters form a circle that does not include this source;
    // the answer is then false.
    for (int guard = 0; ds && guard < 64; ++guard) {
        TDataSource* master = ds->DataSource();
        if (!master)
            return false;
        if (master == this)
            return true;
        ds = master->DataSet();
    }
    return false;
}

void TDataSource::UpdateState() {
    TDataSetState state = (enabled_ && dataSet_) ? dataSet_->State() : dsInactive;
    if (state == state_)
        return;
    state_ = state;
    if (OnStateChange)
        OnStateChange(*this);
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int info, bool detailsOnly) {
    if (event == deUpdateState) {
        // With detailsOnly the controls are disabled, so the source's state and callbacks are left
        // alone and detail links alone are told.
        if (!detailsOnly)
            UpdateState();
        NotifyLinks(event, field, info, detailsOnly);
        return;
    }
    if (!enabled_)
        return;
    NotifyLinks(event, field, info, detailsOnly);
    if (detailsOnly)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (OnDataChange)
            OnDataChange(*this, field);
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(*this, nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    default: break;
    }
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field, int info, bool detailsOnly) {
    std::vector<TDataLink*> links = links_;
    for (TDataLink* link : links) {
        // A handler may remove or destroy other links. The loop runs over a copy, and a link that
        // is gone from the live list is skipped before its pointer is used.
        if (std::find(links_.begin(), links_.end(), link) == links_.end())
            continue;
        if (detailsOnly && !link->IsDetailLink())
            continue;
        link->DataEvent(event, field, info);
    }
}

void TDataSource::AddLink(TDataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void TDataSource::DataSetDestroyed() {
    // No detach here, unlike in SetDataSet: the data set itself is going away.
    dataSet_ = nullptr;
    UpdateState();
    NotifyLinks(deUpdateState, nullptr, 0, false);
}
