#pragma once
// A component's data model: not owned, and forgotten when the model is freed.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/model/DataModel.h"

#include <memory>

class OSTRIVO_QUERYWRITER_EXPORT TDataModelLink {
public:
    void Set(TmpqDataModel* model) {
        model_ = model;
        alive_ = model ? model->FreeNotice() : std::weak_ptr<const void>();
    }
    TmpqDataModel* Get() const { return alive_.expired() ? nullptr : model_; }

private:
    TmpqDataModel* model_ = nullptr;
    std::weak_ptr<const void> alive_;
};
