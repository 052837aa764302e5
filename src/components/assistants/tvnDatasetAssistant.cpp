#include "components/assistants/tvnDatasetAssistant.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DataSource.h"
#include "components/assistants/HeldApply.h"

#include <algorithm>

TtvnDatasetAssistant::TtvnDatasetAssistant() : master_(std::make_unique<TDataSource>()) {}

TtvnDatasetAssistant::~TtvnDatasetAssistant() = default;

TDataSet* TtvnDatasetAssistant::Dataset() const { return master_->DataSet(); }

void TtvnDatasetAssistant::SetDataset(TDataSet* master) { master_->SetDataSet(master); }

void TtvnDatasetAssistant::AddDetail(TDataSet* dataSet, TtvnDatasetActions actions) { details_.Add(dataSet, actions); }

void TtvnDatasetAssistant::Forget(const TDataSet* dataSet) {
    if (Dataset() == dataSet)
        SetDataset(nullptr);
    for (int i = 0; i < details_.Count(); ++i)
        if (details_[i].Dataset() == dataSet)
            details_[i].SetDataset(nullptr);
}

bool TtvnDatasetAssistant::CanPerformOn(TDataSet* dataSet, TtvnDatasetAction action) {
    if (!dataSet)
        return false;
    if (action == daInsert) {
        auto* own = dynamic_cast<TtvnCustomClientDataset*>(dataSet);
        return !own || own->AllowInserts();
    }
    if (!dataSet->Active())
        return false;
    switch (action) {
    case daPost:
    case daCancel:
        return dataSet->IsEditing();
    case daApplyUpdates:
    case daCancelUpdates:
        if (auto* client = dynamic_cast<TClientDataSet*>(dataSet))
            return client->ChangeCount() > 0 || dataSet->IsEditing();
        return dataSet->IsEditing();
    case daDelete:
        if (auto* own = dynamic_cast<TtvnCustomClientDataset*>(dataSet))
            return own->AllowDeletes();
        return true;
    case daInsert:
        break;
    }
    return false;
}

bool TtvnDatasetAssistant::CanPerform(TtvnDatasetAction action) const {
    if (CanPerformOn(Dataset(), action))
        return true;
    for (int i = 0; i < details_.Count(); ++i) {
        const TtvnActiveDatasetListItem& item = details_[i];
        // Any detail that takes part, not only the first: changes of a later detail must still
        // enable saving them.
        if (item.Dataset() && item.DatasetActions.Contains(action) && CanPerformOn(item.Dataset(), action))
            return true;
    }
    return false;
}

TDatabase* TtvnDatasetAssistant::Connection() const {
    auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(Dataset());
    if (!sql)
        return nullptr;
    TDatabase* database = sql->Database();
    if (auto* application = dynamic_cast<TtvnDatabase*>(database))
        if (TDatabase* update = application->UpdateDataBase())
            return update;
    return database;
}

std::vector<TDataSet*> TtvnDatasetAssistant::Participants(TtvnDatasetAction action) const {
    TDataSet* master = Dataset();
    std::vector<TDataSet*> list;
    for (int i = 0; i < details_.Count(); ++i) {
        TDataSet* detail = details_[i].Dataset();
        if (detail && details_[i].DatasetActions.Contains(action) &&
            std::find(list.begin(), list.end(), detail) == list.end() && detail != master)
            list.push_back(detail);
    }
    const bool masterFirst = action == daPost || action == daApplyUpdates || action == daInsert;
    if (masterFirst)
        list.insert(list.begin(), master);
    else
        list.push_back(master);
    return list;
}

void TtvnDatasetAssistant::PerformOn(TDataSet* dataSet, TtvnDatasetAction action) {
    switch (action) {
    case daPost:
        if (dataSet->Active())
            dataSet->CheckBrowseMode();
        break;
    case daCancel:
        if (dataSet->Active() && dataSet->IsEditing())
            dataSet->Cancel();
        break;
    case daCancelUpdates:
        if (!dataSet->Active())
            break;
        if (auto* client = dynamic_cast<TClientDataSet*>(dataSet)) {
            if (client->IsEditing())
                client->Cancel();
            client->CancelUpdates();
        } else if (dataSet->IsEditing()) {
            dataSet->Cancel();
        }
        break;
    case daInsert:
        if (!CanPerformOn(dataSet, daInsert))
            break;
        if (!dataSet->Active())
            dataSet->Open();
        dataSet->Insert();
        break;
    case daDelete:
        if (!dataSet->Active())
            dataSet->Open();
        if (CanPerformOn(dataSet, daDelete) && !dataSet->IsEmpty())
            dataSet->Delete();
        break;
    case daApplyUpdates:
        break;
    }
}

void TtvnDatasetAssistant::ApplyUpdates(THeldApply& written) { Perform(daApplyUpdates, &written); }

void TtvnDatasetAssistant::Perform(TtvnDatasetAction action, THeldApply* written) {
    if (!Dataset())
        return;
    TDatabase* connection = Connection();
    if (!connection)
        return;
    const std::vector<TDataSet*> dataSets = Participants(action);
    TTransactionScope scope(*connection);
    if (action == daApplyUpdates) {
        THeldApply own;
        THeldApply& held = written ? *written : own;
        for (TDataSet* dataSet : dataSets) {
            if (auto* client = dynamic_cast<TClientDataSet*>(dataSet))
                held.Write(*client);
            else if (dataSet->Active())
                dataSet->CheckBrowseMode();
        }
        scope.Commit();
        if (!written)
            held.Accept();
        return;
    }
    for (TDataSet* dataSet : dataSets)
        PerformOn(dataSet, action);
    scope.Commit();
}
