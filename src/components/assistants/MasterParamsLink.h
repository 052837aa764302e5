#pragma once
// Ties a detail SQL data set ("... where Member_Table_ID=:Member_Table_ID") to its master: the
// parameters named like master fields take the master's values, and the detail reads its rows again
// when the master moves to another record. A detail whose page is not shown (fetching on demand
// off) keeps its rows until it is activated again, and one holding unsaved changes is never re-read
// under them. New detail rows take the master's values in the fields of those names.
#include "components/ComponentsExport.h"
#include "platform/data/DataSource.h"
#include "components/hooks/EventHook.h"

#include <QStringList>
#include <QVariantList>

class TtvnCustomSQLDataset;

class OSTRIVO_COMPONENTS_EXPORT TMasterParamsLink : public TDataLink {
public:
    TMasterParamsLink(TtvnCustomSQLDataset& detail, TDataSource* master, const QStringList& names);
    ~TMasterParamsLink() override;

    // Puts the master's values into the detail's parameters; true when any of them changed.
    bool CopyMasterValues();
    // The detail reads its rows for the master's current record (opened when closed).
    void Requery();

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;

private:
    void MasterMoved();
    void NewDetailRecord(TDataSet& detail);
    QVariantList MasterValues() const;

    TtvnCustomSQLDataset& detail_;
    QStringList names_;
    TEventHook<TDataSet&> newRecordHook_;
};
