/*
 * Keeps a list of pages, each with its detail and lookup data sets, and opens, closes or re-reads
 * these for one page or for all. Calls narrow step by step: from the pages to an item, to the
 * lists its Manage flags allow, and then to single data sets. Data sets are held by raw pointer,
 * so one that is destroyed must first be taken out through Forget. Within a list, activation goes
 * on past a failing data set and throws the first error at the end.
 */
#include "records/assistants/tvnPageAssistant.h"

#include "db/datasets/tvnParmDataset.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"

#include <QWidget>
#include <algorithm>
#include <exception>

namespace {
// Re-reads a data set: a parameter data set by closing and opening it, any other in place.
void Reread(TDataSet* dataSet) {
    if (dynamic_cast<TtvnParmDataset*>(dataSet)) {
        dataSet->Close();
        dataSet->Open();
    } else {
        dataSet->Refresh();
    }
}
}  // namespace

QString TtvnPageListItem::DisplayName() const {
    return Page && !Page->objectName().isEmpty() ? Page->objectName() : QStringLiteral("TtvnPageListItem");
}

TtvnPageListItem& TtvnPageAssistant::AddPage(QWidget* page) {
    // Each item is allocated on its own, so the returned reference stays valid when the vector
    // grows.
    pages_.push_back(std::make_unique<TtvnPageListItem>());
    pages_.back()->Page = page;
    return *pages_.back();
}

TtvnPageListItem* TtvnPageAssistant::PageItem(const QWidget* page) const {
    // Without this test a null argument would match an item whose own Page is null.
    if (!page)
        return nullptr;
    for (const auto& item : pages_)
        if (item->Page == page)
            return item.get();
    return nullptr;
}

TtvnPageListItem* TtvnPageAssistant::PageItemByName(const QString& name) const {
    for (const auto& item : pages_)
        if (item->Page && item->Page->objectName() == name)
            return item.get();
    return nullptr;
}

// Takes the pointer out of both lists of every page, repeated entries included. It is only
// compared and never followed, so the data set may already be in destruction.
void TtvnPageAssistant::Forget(const TDataSet* dataSet) {
    for (const auto& item : pages_)
        for (std::vector<TDataSet*>* list : {&item->DetailDatasets, &item->LookupDatasets})
            list->erase(std::remove(list->begin(), list->end(), dataSet), list->end());
}

void TtvnPageAssistant::Act(TDataSet* dataSet, TtvnAssistAction action) {
    if (!dataSet)
        return;
    auto* client = dynamic_cast<TClientDataSet*>(dataSet);
    const bool open = dataSet->Active();
    switch (action) {
    case aaOpen:
        if (!open)
            dataSet->Open();
        break;
    case aaClose:
        if (open)
            dataSet->Close();
        break;
    // Refreshing opens a closed data set, whereas aaRefreshIfOpen leaves it closed.
    case aaRefresh:
        if (open)
            Reread(dataSet);
        else
            dataSet->Open();
        break;
    case aaActivate:
        // Undoes aaDeactivate, which leaves a client data set open and only stops its fetching on
        // demand. It is set before Open so that it already holds during the opening.
        if (client)
            client->FetchOnDemand = true;
        // A closed data set is opened; an open one is re-read only in dsBrowse, so that a row
        // being edited or inserted is not lost.
        if (!open) {
            dataSet->Open();
        } else if (auto* batch = dynamic_cast<TtvnBatchSQLDataset*>(dataSet)) {
            // Unapplied changes stay on the screen until they are saved or discarded.
            if (batch->ChangeCount() == 0 && batch->State() == dsBrowse)
                batch->Refresh();
        } else if (dataSet->State() == dsBrowse) {
            Reread(dataSet);
        }
        break;
    case aaDeactivate:
        if (client)
            client->FetchOnDemand = false;
        else if (open)
            dataSet->Close();
        break;
    case aaRefreshIfOpen:
        if (open)
            Reread(dataSet);
        break;
    }
}

bool TtvnPageAssistant::Excluded(const TDataSet* dataSet) const {
    return std::find(excluded_.begin(), excluded_.end(), dataSet) != excluded_.end();
}

void TtvnPageAssistant::ActOnList(const std::vector<TDataSet*>& list, TtvnAssistAction action) {
    std::exception_ptr first;
    for (TDataSet* dataSet : list) {
        if (Excluded(dataSet))
            continue;
        // Other actions let the first exception out at once and leave the rest of the list
        // untouched. Activation tries every entry: if the first two of three fail, the third is
        // still activated and the first error is thrown.
        if (action != aaActivate) {
            Act(dataSet, action);
            continue;
        }
        try {
            Act(dataSet, action);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void TtvnPageAssistant::ActOnItem(TtvnPageListItem& item, TtvnAssistTypes types, TtvnAssistAction action) {
    // Lookups come before details, and an error thrown by the lookup list keeps the details from
    // being reached.
    if (types.Contains(atLookup) && item.ManageLookups)
        ActOnList(item.LookupDatasets, action);
    if (types.Contains(atDetail) && item.ManageDetails)
        ActOnList(item.DetailDatasets, action);
}

void TtvnPageAssistant::SetDatasets(QWidget* page, TtvnAssistTypes types, TtvnAssistAction action) {
    if (TtvnPageListItem* item = PageItem(page))
        ActOnItem(*item, types, action);
}

void TtvnPageAssistant::SetAllDatasets(TtvnAssistTypes types, TtvnAssistAction action) {
    std::exception_ptr first;
    for (const auto& item : pages_) {
        try {
            ActOnItem(*item, types, action);
        } catch (...) {
            // Only activation carries on to the next page after an error; any other action stops
            // here with the later pages unchanged.
            if (action != aaActivate)
                throw;
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void TtvnPageAssistant::SetAllDatasetsExcept(QWidget* excludePage, TtvnAssistTypes types, TtvnAssistAction action) {
    // The destructor empties the exclusion list on a normal return and on an exception alike.
    // Entries left behind would make later calls skip those data sets.
    struct ClearExclusions {
        std::vector<const TDataSet*>& list;
        ~ClearExclusions() { list.clear(); }
    } clear{excluded_};
    // A data set can be listed on several pages, so passing over the excluded page is not enough.
    // Its data sets are noted here, and ActOnList then skips them on the other pages too.
    if (TtvnPageListItem* excludedItem = PageItem(excludePage)) {
        excluded_.insert(excluded_.end(), excludedItem->DetailDatasets.begin(), excludedItem->DetailDatasets.end());
        excluded_.insert(excluded_.end(), excludedItem->LookupDatasets.begin(), excludedItem->LookupDatasets.end());
    }
    for (const auto& item : pages_)
        if (item->Page != excludePage)
            ActOnItem(*item, types, action);
}

void TtvnPageAssistant::ActivatePage(QWidget* page) {
    std::exception_ptr first;
    // A detail error is held back until the lookups have had their turn, so a failing detail does
    // not keep them from being opened. An error from the lookups leaves at once in its place.
    try {
        ActivateDetailDatasets(page);
    } catch (...) {
        first = std::current_exception();
    }
    OpenLookupDatasets(page);
    if (first)
        std::rethrow_exception(first);
}
