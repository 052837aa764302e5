/*
 * Drains the list of saved handlers from the back; a null or foreign data set leaves it untouched.
 */
#include "db/datasets/tvnDataSource.h"

namespace {
constexpr size_t kMasterChangeListCapacity = 24;
}

TtvnDataSource::TtvnDataSource() { masterChangeList_.reserve(kMasterChangeListCapacity); }

TtvnDataSource::TtvnDataSource(TDataSet* dataSet) : TtvnDataSource() { SetDataSet(dataSet); }

TtvnDataSource::~TtvnDataSource() = default;

void TtvnDataSource::Notification(const TDataSet* component) {
    if (!component || component != DataSet())
        return;
    while (!masterChangeList_.empty()) {
        // The entry leaves the list before its write-back runs, so a nested Notification cannot
        // run it twice.
        std::unique_ptr<TSavedChangeHandler> entry = std::move(masterChangeList_.back());
        masterChangeList_.pop_back();
        if (entry->WriteBack)
            entry->WriteBack();
    }
}
