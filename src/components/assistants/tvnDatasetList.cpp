/*
 * Each item reaches its data set through a data source it owns, so Assign makes two items refer to
 * one data set while each keeps its own data source.
 */
#include "components/assistants/tvnDatasetList.h"

#include "platform/data/DataSource.h"

TtvnDatasetActions DefaultDatasetActions() {
    return TtvnDatasetActions{daPost, daCancel, daApplyUpdates, daCancelUpdates, daDelete};
}

TtvnCustomDatasetListItem::TtvnCustomDatasetListItem(TDataSet* dataSet, TtvnDatasetActions actions)
    : DatasetActions(actions), notifier_(std::make_unique<TDataSource>()) {
    SetDataset(dataSet);
}

// Defined here because the header only forward-declares TDataSource, and unique_ptr needs the
// complete type to delete it.
TtvnCustomDatasetListItem::~TtvnCustomDatasetListItem() = default;

TDataSet* TtvnCustomDatasetListItem::Dataset() const { return notifier_->DataSet(); }

void TtvnCustomDatasetListItem::SetDataset(TDataSet* dataSet) { notifier_->SetDataSet(dataSet); }

QString TtvnCustomDatasetListItem::DisplayName() const {
    TDataSet* dataSet = Dataset();
    return dataSet && !dataSet->Name().isEmpty() ? dataSet->Name() : ClassName();
}

void TtvnCustomDatasetListItem::Assign(const TtvnCustomDatasetListItem& source) {
    SetDataset(source.Dataset());
    DatasetActions = source.DatasetActions;
}
