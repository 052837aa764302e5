#pragma once
// The one process-wide memory of each data set's filter: the criteria the filter dialog held and the
// statement the filter produced. A filter so survives moving the dialog between data sets, and the
// searches of a filtered data set start from its filtered statement.
#include "components/ComponentsExport.h"
#include "db/sql/tvnQueryComponent.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDataSet;
class TtvnFilterDialog;

class OSTRIVO_COMPONENTS_EXPORT TtvnFilterInfo {
public:
    bool FilterActive = false;
    TDataSet* DataSet = nullptr;
    QPointer<TtvnFilterDialog> FilterComp;
    // Copies of the dialog's field criteria.
    TFieldFilterList FieldList;
    // The data set's statement as filtered.
    QStringList FilteredSQL;
    // The statement the filter was added to (the dialog's original statement); a restored filter
    // starts from it again, so changed criteria replace the old ones instead of narrowing them.
    QStringList OriginalSQL;

    static void ClearFieldList(TFieldFilterList& fieldList) { fieldList.clear(); }
};

class OSTRIVO_COMPONENTS_EXPORT TtvnFilterlistManager {
public:
    bool FilterOn(const TDataSet* dataSet) const { return GetFilterInfo(dataSet) != nullptr; }
    TtvnFilterInfo* GetFilterInfo(const TDataSet* dataSet) const;
    // Null without a filter.
    const QStringList* GetFilteredSQL(const TDataSet* dataSet) const;
    // Creates the data set's info when missing; takes the dialog's criteria and the data set's
    // current statement.
    TtvnFilterInfo& StoreFilter(TDataSet* dataSet, TtvnFilterDialog* filterComp);
    // Copies the stored criteria and statement back into the dialog; raises
    // "No field data stored for " + the data set's name when none were stored.
    void ReStoreFilter(TDataSet* dataSet, TtvnFilterDialog* filterComp);
    // Marks the data set's filter inactive (kept).
    void ClearFilter(TDataSet* dataSet);
    void FreeFilterInfo(TDataSet* dataSet);
    int Count() const { return int(infos_.size()); }

private:
    std::vector<std::unique_ptr<TtvnFilterInfo>> infos_;
};

// The instance of the whole run.
OSTRIVO_COMPONENTS_EXPORT TtvnFilterlistManager& FilterListManager();
