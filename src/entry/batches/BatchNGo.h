#pragma once
// The receipt-batch screen the program shows, registered under this class name: the expanded
// edition's "Batch Management".
#include "entry/EntryExport.h"
#include "entry/batches/ORVUEXPBatchNGo.h"

class OSTRIVO_ENTRY_EXPORT TBatchNGoForm : public TORVUEXPBatchNGoForm {
    Q_OBJECT
public:
    explicit TBatchNGoForm(QWidget* parent = nullptr) : TORVUEXPBatchNGoForm(parent) {
        setObjectName(QStringLiteral("BatchNGoForm"));
    }
};
