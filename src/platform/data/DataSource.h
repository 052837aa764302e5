#pragma once
// TDataSource stands between a data set and what follows it: data-aware controls, grids, detail
// data sets. Each of those holds a TDataLink to the source and hears the data set's events through
// the link's virtual methods.
#include "platform/PlatformExport.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <functional>
#include <vector>

class TDataSource;

class OSTRIVO_PLATFORM_EXPORT TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    // The source is enabled and its data set open.
    bool Active() const { return active_; }
    bool Editing() const { return editing_; }
    // A read-only link never starts an edit.
    bool ReadOnly = false;
    // Puts the data set into edit when the source allows it (AutoEdit); true when editing after.
    bool Edit();
    // Asks the data set to post the controls' pending text (deUpdateRecord).
    void UpdateRecord();
    // Links of detail data sets follow their master even while the master's controls are disabled.
    virtual bool IsDetailLink() const { return false; }

protected:
    virtual void ActiveChanged() {}
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int /*distance*/) { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void UpdateData() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField* /*field*/) {}

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event, TField* field, int info);
    void UpdateActiveAndEditing();
    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool updating_ = false;
};

class OSTRIVO_PLATFORM_EXPORT TDataSource {
public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* dataSet) { SetDataSet(dataSet); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Controls may put the data set into edit when the person types.
    bool AutoEdit = true;
    // dsInactive when disabled or without a data set.
    TDataSetState State() const { return state_; }
    // Puts the data set into edit when AutoEdit and it is browsing.
    void Edit();
    bool IsLinkedTo(const TDataSet* dataSet) const;
    const std::vector<TDataLink*>& DataLinks() const { return links_; }

    std::function<void(TDataSource&, TField*)> OnDataChange;
    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&)> OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;
    // From the data set; `detailsOnly` while its controls are disabled.
    void DataEvent(TDataEvent event, TField* field, int info, bool detailsOnly);
    void NotifyLinks(TDataEvent event, TField* field, int info, bool detailsOnly);
    void UpdateState();
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    void DataSetDestroyed();

    QString name_;
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    TDataSetState state_ = dsInactive;
    std::vector<TDataLink*> links_;
};
