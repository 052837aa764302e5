/*
 * Keeps at most one entry per data set in a plain list searched by pointer. The dialog stores its
 * criteria and statements here when a filter runs or when it moves to another data set, and reads
 * them back on its return. An entry counts as a filter for as long as it exists, even when
 * inactive; only freeing it ends that.
 */
#include "components/filter/tvnFilterListManager.h"

#include "components/filter/tvnFilterDialog.h"
#include "components/search/tvnSearchCommon.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"

#include <algorithm>

// The entries are allocated one by one, so a returned pointer survives later additions and ends
// with FreeFilterInfo.
TtvnFilterInfo* TtvnFilterlistManager::GetFilterInfo(const TDataSet* dataSet) const {
    if (!dataSet)
        return nullptr;
    for (const auto& info : infos_)
        if (info->DataSet == dataSet)
            return info.get();
    return nullptr;
}

const QStringList* TtvnFilterlistManager::GetFilteredSQL(const TDataSet* dataSet) const {
    TtvnFilterInfo* info = GetFilterInfo(dataSet);
    return info ? &info->FilteredSQL : nullptr;
}

TtvnFilterInfo& TtvnFilterlistManager::StoreFilter(TDataSet* dataSet, TtvnFilterDialog* filterComp) {
    TtvnFilterInfo* info = GetFilterInfo(dataSet);
    if (!info) {
        infos_.push_back(std::make_unique<TtvnFilterInfo>());
        info = infos_.back().get();
        info->DataSet = dataSet;
    }
    info->FilterComp = filterComp;
    // An empty dialog does not wipe the stored criteria or original statement; those keep their
    // last values.
    if (filterComp && !filterComp->FieldInfo.empty()) {
        TtvnFilterInfo::ClearFieldList(info->FieldList);
        info->FieldList = filterComp->FieldInfo;
    }
    if (filterComp && !filterComp->OriginalSQL.isEmpty())
        info->OriginalSQL = filterComp->OriginalSQL;
    // Reads the statement as it is now, so callers must rewrite it before storing.
    info->FilteredSQL = SearchCurrentSQL(*dataSet);
    return *info;
}

void TtvnFilterlistManager::ReStoreFilter(TDataSet* dataSet, TtvnFilterDialog* filterComp) {
    TtvnFilterInfo* info = GetFilterInfo(dataSet);
    if (!info)
        throw EDatabaseError(QStringLiteral("No field data stored for ") + (dataSet ? dataSet->Name() : QString()));
    if (!info->FieldList.empty()) {
        TtvnFilterInfo::ClearFieldList(filterComp->FieldInfo);
        filterComp->FieldInfo = info->FieldList;
    }
    // Without a stored original, new criteria are added on top of the filtered statement.
    filterComp->OriginalSQL = info->OriginalSQL.isEmpty() ? info->FilteredSQL : info->OriginalSQL;
}

void TtvnFilterlistManager::ClearFilter(TDataSet* dataSet) {
    if (TtvnFilterInfo* info = GetFilterInfo(dataSet))
        info->FilterActive = false;
}

void TtvnFilterlistManager::FreeFilterInfo(TDataSet* dataSet) {
    infos_.erase(std::remove_if(infos_.begin(), infos_.end(),
                                [&](const std::unique_ptr<TtvnFilterInfo>& i) { return i->DataSet == dataSet; }),
                 infos_.end());
}

TtvnFilterlistManager& FilterListManager() {
    static TtvnFilterlistManager manager;
    return manager;
}
