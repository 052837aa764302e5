#pragma once
// The receipt-batch screen the program shows, registered under this class name.
#include "entry/EntryExport.h"
#include "entry/batches/CustBatchNGo.h"

class OSTRIVO_ENTRY_EXPORT TBatchNGoForm : public TCustomBatchNGoForm {
    Q_OBJECT
public:
    explicit TBatchNGoForm(QWidget* parent = nullptr) : TCustomBatchNGoForm(parent) {
        setObjectName(QStringLiteral("BatchNGoForm"));
    }
};
