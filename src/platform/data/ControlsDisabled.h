#pragma once
// Keeps a data set's controls switched off for a scope and switches them on again however the scope
// ends, so that a failure half-way never leaves the screen's grids and edits frozen.
#include "platform/PlatformExport.h"
#include "platform/data/DataSet.h"

class OSTRIVO_PLATFORM_EXPORT TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet& dataSet) : TControlsDisabled(&dataSet) {}
    // No data set: nothing to switch.
    explicit TControlsDisabled(TDataSet* dataSet) : dataSet_(dataSet) {
        if (dataSet_)
            dataSet_->DisableControls();
    }
    ~TControlsDisabled() {
        if (dataSet_)
            dataSet_->EnableControls();
    }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TDataSet* dataSet_;
};
