#pragma once
// The link of a detail client data set to its master's data source: the detail follows the master's
// current record, even while the master's controls are disabled.
#include "platform/PlatformExport.h"
#include "platform/data/DataSource.h"

class TClientDataSet;

class OSTRIVO_PLATFORM_EXPORT TMasterDataLink : public TDataLink {
public:
    explicit TMasterDataLink(TClientDataSet* detail) : detail_(detail) {}
    bool IsDetailLink() const override { return true; }

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int) override;
    void RecordChanged(TField* field) override;
    void CheckBrowseMode() override;

private:
    void Follow();
    TClientDataSet* detail_;
};
