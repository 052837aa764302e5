/*
 * Opens, closes, refreshes, activates or deactivates the data sets that belong to the pages of a
 * tab widget. Calls for a page look up its item, pass through that item's two switches, walk the
 * chosen lists and end in Act, which decides by the data set's type and state what to do.
 * Connections to the widgets' destroyed signals keep the item list in step with the pages that
 * still exist. The exclusion list is shared state that is filled only while SetAllDatasetsExcept
 * runs.
 */
#include "components/assistants/tvnPageAssistant.h"

#include "db/datasets/tvnParmDataset.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"

#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <exception>

namespace {
// Re-reads a data set: a parameter data set by closing and opening it, any other in place.
void Reread(TDataSet* dataSet) {
    // Act calls this only for a data set it has found open, so closing first is meaningful here.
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

void TtvnPageListItem::Assign(const TtvnPageListItem& source) {
    Page = source.Page;
    DefaultPage = source.DefaultPage;
    // List assignment empties the target and builds new items, so afterwards the two pages share
    // data sets but not list items.
    DetailDatasets = source.DetailDatasets;
    LookupDatasets = source.LookupDatasets;
    ManageDetails = source.ManageDetails;
    ManageLookups = source.ManageLookups;
}

TtvnPageAssistant::~TtvnPageAssistant() {
    // The connected lambdas capture this, so they must be cut before the assistant goes; a page or
    // page control that outlives it would otherwise call into a freed object.
    QObject::disconnect(pageControlGone_);
    for (const QMetaObject::Connection& c : pageGone_)
        QObject::disconnect(c);
    // Items go from the last to the first.
    while (!pages_.empty())
        pages_.pop_back();
}

void TtvnPageAssistant::SetPageControl(QTabWidget* pageControl) {
    // Drops the connection to the former control first, so that its later destruction cannot clear
    // the pages kept for the new one.
    QObject::disconnect(pageControlGone_);
    pageControl_ = pageControl;
    if (pageControl)
        pageControlGone_ = QObject::connect(pageControl, &QObject::destroyed, [this] {
            pageControl_ = nullptr;
            // The page connections go together with the items they serve, so pages destroyed later
            // no longer call back.
            for (const QMetaObject::Connection& c : pageGone_)
                QObject::disconnect(c);
            pageGone_.clear();
            while (!pages_.empty())
                pages_.pop_back();
        });
}

// Runs from the last item to the first, because erasing shifts only the items behind the current
// one, which were already visited.
void TtvnPageAssistant::PageDestroyed(QObject* page) {
    // The item's QPointer is already empty when the page is gone: match the items whose page went.
    for (size_t i = pages_.size(); i-- > 0;)
        if (pages_[i]->Page.isNull() || pages_[i]->Page.data() == page)
            pages_.erase(pages_.begin() + qsizetype(i));
}

// The returned reference stays valid while more pages are added, since the vector holds pointers
// and not the items themselves. It ends when the item is removed.
TtvnPageListItem& TtvnPageAssistant::AddPage(QWidget* page) {
    pages_.push_back(std::make_unique<TtvnPageListItem>());
    pages_.back()->Page = page;
    if (page)
        pageGone_.push_back(QObject::connect(page, &QObject::destroyed, [this](QObject* gone) { PageDestroyed(gone); }));
    return *pages_.back();
}

TtvnPageListItem* TtvnPageAssistant::PageItem(const QWidget* page) const {
    // Without this check a null argument would match an item whose QPointer was emptied.
    if (!page)
        return nullptr;
    for (const auto& item : pages_)
        if (item->Page == page)
            return item.get();
    return nullptr;
}

TtvnPageListItem* TtvnPageAssistant::PageItemByName(const QString& name) const {
    // The comparison is case-sensitive and the first match in the order of adding wins.
    for (const auto& item : pages_)
        if (item->Page && item->Page->objectName() == name)
            return item.get();
    return nullptr;
}

void TtvnPageAssistant::Forget(const TDataSet* dataSet) {
    for (const auto& item : pages_) {
        item->DetailDatasets.Remove(dataSet);
        item->LookupDatasets.Remove(dataSet);
    }
}

// A closed data set is opened by aaRefresh but left closed by aaRefreshIfOpen. Opening an open set
// or closing a closed one does nothing.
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
    case aaRefresh:
        if (open)
            Reread(dataSet);
        else
            dataSet->Open();
        break;
    case aaActivate:
        if (client)
            client->FetchOnDemand = true;
        // A closed set is opened; an open one is re-read only when no edit is under way. For
        // example, a batch set in dsBrowse with a ChangeCount of 3 keeps its rows, and with 0 it
        // is refreshed.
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
        // A client data set stays open with its rows and merely stops fetching on demand; another
        // kind is closed, so the next activation opens it anew.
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

// Outside SetAllDatasetsExcept the list is empty and this excludes nothing.
bool TtvnPageAssistant::Excluded(const TDataSet* dataSet) const {
    return std::find(excluded_.begin(), excluded_.end(), dataSet) != excluded_.end();
}

void TtvnPageAssistant::ActOnList(const TtvnDatasetList& list, TtvnAssistAction action) {
    std::exception_ptr first;
    for (TDataSet* dataSet : list) {
        if (Excluded(dataSet))
            continue;
        // Only activation collects errors. With another action the first error leaves at once and
        // the rest of the list is not touched.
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

// A list is handled only when the caller asks for its type and the item's own switch allows it.
// Lookups come before details.
void TtvnPageAssistant::ActOnItem(TtvnPageListItem& item, TtvnAssistTypes types, TtvnAssistAction action) {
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
            // For activation the remaining pages still get their turn: if the first of three
            // fails, the second and third are tried before its error is raised. Other actions stop
            // here.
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
    // The destructor empties the exclusions even when an action throws; left-over entries would
    // make later calls skip those data sets.
    struct ClearExclusions {
        std::vector<const TDataSet*>& list;
        ~ClearExclusions() { list.clear(); }
    } clear{excluded_};
    // Both lists are excluded whatever types were asked for. A data set listed on pages A and B
    // therefore stays active when B is deactivated with A excluded.
    if (TtvnPageListItem* excludedItem = PageItem(excludePage)) {
        for (TDataSet* dataSet : excludedItem->DetailDatasets)
            excluded_.push_back(dataSet);
        for (TDataSet* dataSet : excludedItem->LookupDatasets)
            excluded_.push_back(dataSet);
    }
    for (const auto& item : pages_)
        if (item->Page != excludePage)
            ActOnItem(*item, types, action);
}

void TtvnPageAssistant::ActivatePage(QWidget* page) {
    std::exception_ptr first;
    try {
        ActivateDetailDatasets(page);
    } catch (...) {
        // The error is held back so that the lookups are opened even when a detail data set
        // failed.
        first = std::current_exception();
    }
    OpenLookupDatasets(page);
    if (first)
        std::rethrow_exception(first);
}
