#pragma once
// The data-set assistant of a record entry screen: one master data set and a list of detail data
// sets, each taking part in the operations its actions name. The screen's Insert, Delete, Save,
// Cancel and Revert buttons, and their enabling, go through it.
//
// Writing back is one database transaction: the assistant starts it on the master's connection when
// none is open (and commits or rolls it back), and joins a caller's (which the caller ends). A failed
// apply writes nothing, and every data set keeps its cached changes: the changes are accepted in the
// data sets only after all of them were written. Insert and delete respect a data set's switches
// that allow inserts and deletes.
#include "components/ComponentsExport.h"
#include "components/assistants/tvnDatasetList.h"

#include <QString>
#include <memory>
#include <vector>

class TDatabase;
class TDataSet;
class TDataSource;
class THeldApply;

class OSTRIVO_COMPONENTS_EXPORT TtvnDatasetAssistant {
public:
    TtvnDatasetAssistant();
    ~TtvnDatasetAssistant();
    // The master; null once it was destroyed.
    TDataSet* Dataset() const;
    void SetDataset(TDataSet* master);
    TtvnActiveDatasetList& DetailDatasets() { return details_; }
    const TtvnActiveDatasetList& DetailDatasets() const { return details_; }
    void AddDetail(TDataSet* dataSet, TtvnDatasetActions actions = DefaultDatasetActions());
    // Forgets a data set that is going away (as master or detail) before it is destroyed.
    void Forget(const TDataSet* dataSet);

    void Post() { Perform(daPost); }
    void Cancel() { Perform(daCancel); }
    void ApplyUpdates() { Perform(daApplyUpdates); }
    // ApplyUpdates inside the caller's transaction, leaving the acceptance of the written changes to
    // the caller (after it committed): `written` collects them.
    void ApplyUpdates(THeldApply& written);
    void CancelUpdates() { Perform(daCancelUpdates); }
    void Insert() { Perform(daInsert); }
    void Delete() { Perform(daDelete); }

    bool CanPost() const { return CanPerform(daPost); }
    bool CanCancel() const { return CanPerform(daCancel); }
    bool CanApplyUpdates() const { return CanPerform(daApplyUpdates); }
    bool CanCancelUpdates() const { return CanPerform(daCancelUpdates); }
    bool CanInsert() const { return CanPerform(daInsert); }
    bool CanDelete() const { return CanPerform(daDelete); }

    // Whether the action is possible on one data set.
    static bool CanPerformOn(TDataSet* dataSet, TtvnDatasetAction action);
    // The connection the master writes through (the application connection's update connection for
    // the program's SQL data sets); null for another kind of master.
    TDatabase* Connection() const;

private:
    bool CanPerform(TtvnDatasetAction action) const;
    void Perform(TtvnDatasetAction action, THeldApply* written = nullptr);
    // The data sets of an action in the order it handles them.
    std::vector<TDataSet*> Participants(TtvnDatasetAction action) const;
    static void PerformOn(TDataSet* dataSet, TtvnDatasetAction action);
    static void ApplyHeld(const std::vector<TDataSet*>& dataSets);

    // Holds the master and forgets it when it is destroyed.
    std::unique_ptr<TDataSource> master_;
    TtvnActiveDatasetList details_;
};
