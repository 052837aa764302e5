#pragma once
// Collections of items that the collection owns: the base of the program's lists of settings
// objects (the table list of the SQL data sets, the printer list, the calculation lists...).
//
// TOwnedCollection holds its items in order and frees them with itself; TtvnOwnedCollection, the
// base the program's collections derive from, frees them one by one from the last to the first, so
// that an item may still reach the items before it while it is freed.
#include "db/DbExport.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TOwnedCollection;

class OSTRIVO_DB_EXPORT TCollectionItem {
public:
    TCollectionItem() = default;
    virtual ~TCollectionItem() = default;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    // The collection the item is in; nullptr once it was taken out (while it is freed).
    TOwnedCollection* Collection() const { return collection_; }
    // Position in the collection; -1 when in none.
    int Index() const;
    // How the item is named in lists and messages; empty unless a descendant says otherwise.
    virtual QString DisplayName() const { return {}; }

private:
    friend class TOwnedCollection;
    TOwnedCollection* collection_ = nullptr;
};

class OSTRIVO_DB_EXPORT TOwnedCollection {
public:
    TOwnedCollection() = default;
    // Frees the items that are left, first to last.
    virtual ~TOwnedCollection();
    TOwnedCollection(const TOwnedCollection&) = delete;
    TOwnedCollection& operator=(const TOwnedCollection&) = delete;

    int Count() const { return int(items_.size()); }
    TCollectionItem* Items(int index) const { return items_.at(size_t(index)).get(); }
    template <class T>
    T* ItemAs(int index) const {
        return static_cast<T*>(Items(index));
    }
    // Appends a new item of class T made from `args`.
    template <class T = TCollectionItem, class... Args>
    T* Add(Args&&... args) {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = item.get();
        Adopt(std::move(item));
        return raw;
    }
    // Appends an item made elsewhere; the collection owns it from now on.
    TCollectionItem* Adopt(std::unique_ptr<TCollectionItem> item);
    // Takes the item out of the collection, then frees it.
    void Delete(int index);
    // Frees every item, first to last.
    void Clear();
    int IndexOf(const TCollectionItem* item) const;

private:
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};

class OSTRIVO_DB_EXPORT TtvnOwnedCollection : public TOwnedCollection {
public:
    TtvnOwnedCollection() = default;
    ~TtvnOwnedCollection() override;
};
