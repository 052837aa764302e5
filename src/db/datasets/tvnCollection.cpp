/*
 * Keeps each item's back pointer in step with the owning vector: Adopt sets it, and Delete,
 * through which Clear and both destructors free items, resets it.
 */
#include "db/datasets/tvnCollection.h"

#include <algorithm>

int TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

TOwnedCollection::~TOwnedCollection() { Clear(); }

TCollectionItem* TOwnedCollection::Adopt(std::unique_ptr<TCollectionItem> item) {
    item->collection_ = this;
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TOwnedCollection::Delete(int index) {
    // The local pointer keeps the item alive until the function ends, so its destructor already
    // sees index -1; a bad index throws before anything changes.
    std::unique_ptr<TCollectionItem> item = std::move(items_.at(size_t(index)));
    items_.erase(items_.begin() + index);
    item->collection_ = nullptr;
}

void TOwnedCollection::Clear() {
    while (!items_.empty())
        Delete(0);
}

int TOwnedCollection::IndexOf(const TCollectionItem* item) const {
    auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
    return it == items_.end() ? -1 : int(it - items_.begin());
}

TtvnOwnedCollection::~TtvnOwnedCollection() {
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}
