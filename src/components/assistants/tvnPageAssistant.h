#pragma once
// The page assistant of a record entry screen: for each page of the screen's page control, the
// detail data sets shown on it (rows of the current master record) and the lookup data sets it
// needs. The screen calls it when the page changes or the master moves, so that only the visible
// page's data sets keep fetching.
//
// Every operation that takes a page does nothing for a page without an item. An error while a page's
// data sets are activated does not stop the others; the first one is raised once all were tried.
#include "components/ComponentsExport.h"
#include "components/assistants/tvnDatasetList.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QTabWidget;
class QWidget;
class TDataSet;

enum TtvnAssistAction { aaOpen, aaClose, aaRefresh, aaActivate, aaDeactivate, aaRefreshIfOpen };
enum TtvnAssistType { atDetail, atLookup };
using TtvnAssistTypes = TSet<TtvnAssistType>;

struct OSTRIVO_COMPONENTS_EXPORT TtvnPageListItem {
    QPointer<QWidget> Page;
    bool DefaultPage = false;
    TtvnDatasetList DetailDatasets;
    TtvnDatasetList LookupDatasets;
    bool ManageDetails = true;
    bool ManageLookups = true;
    // The page's object name, else "TtvnPageListItem".
    QString DisplayName() const;
    // Copies the page, the switches and both lists.
    void Assign(const TtvnPageListItem& source);
};

// When the page control is destroyed the assistant forgets it and its pages; when one of its pages
// is destroyed, that page's item goes.
class OSTRIVO_COMPONENTS_EXPORT TtvnPageAssistant {
public:
    TtvnPageAssistant() = default;
    ~TtvnPageAssistant();
    TtvnPageAssistant(const TtvnPageAssistant&) = delete;
    TtvnPageAssistant& operator=(const TtvnPageAssistant&) = delete;

    QTabWidget* PageControl() const { return pageControl_; }
    void SetPageControl(QTabWidget* pageControl);
    std::vector<std::unique_ptr<TtvnPageListItem>>& Pages() { return pages_; }
    TtvnPageListItem& AddPage(QWidget* page);
    // The item of a page; null when none has it.
    TtvnPageListItem* PageItem(const QWidget* page) const;
    // The item whose page bears the object name; null when none.
    TtvnPageListItem* PageItemByName(const QString& name) const;
    // Forgets a data set that is going away.
    void Forget(const TDataSet* dataSet);

    void SetDatasets(QWidget* page, TtvnAssistTypes types, TtvnAssistAction action);
    void SetAllDatasets(TtvnAssistTypes types, TtvnAssistAction action);
    // Every page but the excluded one, skipping the excluded page's data sets wherever they appear.
    void SetAllDatasetsExcept(QWidget* excludePage, TtvnAssistTypes types, TtvnAssistAction action);

    void OpenDetailDatasets(QWidget* page) { SetDatasets(page, {atDetail}, aaOpen); }
    void OpenLookupDatasets(QWidget* page) { SetDatasets(page, {atLookup}, aaOpen); }
    void CloseDetailDatasets(QWidget* page) { SetDatasets(page, {atDetail}, aaClose); }
    void CloseLookupDatasets(QWidget* page) { SetDatasets(page, {atLookup}, aaClose); }
    void RefreshDetailDatasets(QWidget* page) { SetDatasets(page, {atDetail}, aaRefresh); }
    void RefreshLookupDatasets(QWidget* page) { SetDatasets(page, {atLookup}, aaRefresh); }
    void ActivateDetailDatasets(QWidget* page) { SetDatasets(page, {atDetail}, aaActivate); }
    void DeactivateDetailDatasets(QWidget* page) { SetDatasets(page, {atDetail}, aaDeactivate); }
    void OpenAllDetailDatasets() { SetAllDatasets({atDetail}, aaOpen); }
    void OpenAllLookupDatasets() { SetAllDatasets({atLookup}, aaOpen); }
    void CloseAllDetailDatasets() { SetAllDatasets({atDetail}, aaClose); }
    void CloseAllLookupDatasets() { SetAllDatasets({atLookup}, aaClose); }
    void RefreshAllDetailDatasets() { SetAllDatasets({atDetail}, aaRefresh); }
    void RefreshAllLookupDatasets() { SetAllDatasets({atLookup}, aaRefresh); }
    void ActivateAllDetailDatasets() { SetAllDatasets({atDetail}, aaActivate); }
    void DeactivateAllDetailDatasets() { SetAllDatasets({atDetail}, aaDeactivate); }
    void RefreshAllOpenDetailDatasets() { SetAllDatasets({atDetail}, aaRefreshIfOpen); }
    void DeactivateAllDetailsExcept(QWidget* page) { SetAllDatasetsExcept(page, {atDetail}, aaDeactivate); }
    // The page's details activated, then its lookups opened.
    void ActivatePage(QWidget* page);
    void ActivateDataset(TDataSet* dataSet) { Act(dataSet, aaActivate); }
    void DeactivateDataset(TDataSet* dataSet) { Act(dataSet, aaDeactivate); }

    // One action on one data set (nothing for none).
    static void Act(TDataSet* dataSet, TtvnAssistAction action);

private:
    void ActOnItem(TtvnPageListItem& item, TtvnAssistTypes types, TtvnAssistAction action);
    void ActOnList(const TtvnDatasetList& list, TtvnAssistAction action);
    bool Excluded(const TDataSet* dataSet) const;
    void PageDestroyed(QObject* page);

    QPointer<QTabWidget> pageControl_;
    QMetaObject::Connection pageControlGone_;
    std::vector<QMetaObject::Connection> pageGone_;
    std::vector<std::unique_ptr<TtvnPageListItem>> pages_;
    std::vector<const TDataSet*> excluded_;
};
