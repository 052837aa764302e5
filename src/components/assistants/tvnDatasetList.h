#pragma once
// The lists of data sets that the page and data-set assistants keep. An item forgets its data set
// when the data set is destroyed: it holds the data set through a data source of its own, which
// the data set empties when it goes.
#include "components/ComponentsExport.h"
#include "platform/data/Set.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;

enum TtvnDatasetAction { daPost, daCancel, daApplyUpdates, daCancelUpdates, daInsert, daDelete };
using TtvnDatasetActions = TSet<TtvnDatasetAction>;

// Every action but daInsert.
OSTRIVO_COMPONENTS_EXPORT TtvnDatasetActions DefaultDatasetActions();

class OSTRIVO_COMPONENTS_EXPORT TtvnCustomDatasetListItem {
public:
    explicit TtvnCustomDatasetListItem(TDataSet* dataSet = nullptr,
                                       TtvnDatasetActions actions = DefaultDatasetActions());
    virtual ~TtvnCustomDatasetListItem();
    TtvnCustomDatasetListItem(const TtvnCustomDatasetListItem&) = delete;
    TtvnCustomDatasetListItem& operator=(const TtvnCustomDatasetListItem&) = delete;

    // Null once the data set was destroyed.
    TDataSet* Dataset() const;
    void SetDataset(TDataSet* dataSet);
    TtvnDatasetActions DatasetActions;
    // The data set's name, else the item's class name.
    QString DisplayName() const;
    // Copies the data set and the actions.
    void Assign(const TtvnCustomDatasetListItem& source);

protected:
    virtual QString ClassName() const { return QStringLiteral("TtvnCustomDatasetListItem"); }

private:
    std::unique_ptr<TDataSource> notifier_;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnDatasetListItem : public TtvnCustomDatasetListItem {
public:
    using TtvnCustomDatasetListItem::TtvnCustomDatasetListItem;

protected:
    QString ClassName() const override { return QStringLiteral("TtvnDatasetListItem"); }
};

class OSTRIVO_COMPONENTS_EXPORT TtvnActiveDatasetListItem : public TtvnCustomDatasetListItem {
public:
    using TtvnCustomDatasetListItem::TtvnCustomDatasetListItem;

protected:
    QString ClassName() const override { return QStringLiteral("TtvnActiveDatasetListItem"); }
};

// An owned list of items, freed from the last to the first. Iterating yields the items' data sets
// (null for one that was destroyed).
template <class Item>
class TtvnOwnedDatasetList {
public:
    TtvnOwnedDatasetList() = default;
    TtvnOwnedDatasetList(std::initializer_list<TDataSet*> dataSets) { *this = dataSets; }
    ~TtvnOwnedDatasetList() { Clear(); }
    TtvnOwnedDatasetList(const TtvnOwnedDatasetList&) = delete;
    TtvnOwnedDatasetList& operator=(const TtvnOwnedDatasetList& other) {
        if (this != &other) {
            Clear();
            for (const auto& item : other.items_)
                Add()->Assign(*item);
        }
        return *this;
    }
    TtvnOwnedDatasetList& operator=(std::initializer_list<TDataSet*> dataSets) {
        Clear();
        for (TDataSet* dataSet : dataSets)
            push_back(dataSet);
        return *this;
    }

    Item* Add() {
        items_.push_back(std::make_unique<Item>());
        return items_.back().get();
    }
    Item* Add(TDataSet* dataSet, TtvnDatasetActions actions) {
        Item* item = Add();
        item->SetDataset(dataSet);
        item->DatasetActions = actions;
        return item;
    }
    void push_back(TDataSet* dataSet) { Add()->SetDataset(dataSet); }
    int Count() const { return int(items_.size()); }
    Item& operator[](int i) const { return *items_[size_t(i)]; }
    void Clear() {
        while (!items_.empty())
            items_.pop_back();
    }
    // Removes the items of a data set.
    void Remove(const TDataSet* dataSet) {
        for (size_t i = items_.size(); i-- > 0;)
            if (items_[i]->Dataset() == dataSet)
                items_.erase(items_.begin() + qsizetype(i));
    }
    bool Contains(const TDataSet* dataSet) const {
        for (const auto& item : items_)
            if (item->Dataset() == dataSet)
                return true;
        return false;
    }

    class const_iterator {
    public:
        explicit const_iterator(typename std::vector<std::unique_ptr<Item>>::const_iterator at) : at_(at) {}
        TDataSet* operator*() const { return (*at_)->Dataset(); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        typename std::vector<std::unique_ptr<Item>>::const_iterator at_;
    };
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

using TtvnDatasetList = TtvnOwnedDatasetList<TtvnDatasetListItem>;
using TtvnActiveDatasetList = TtvnOwnedDatasetList<TtvnActiveDatasetListItem>;
