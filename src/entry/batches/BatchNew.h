#pragma once
// The leaf batch dialog that the batch screen and the batch chooser create: the office's layout.
#include "entry/EntryExport.h"
#include "entry/batches/ORVUEXPBatchNew.h"

class OSTRIVO_ENTRY_EXPORT TBatchNewForm : public TORVUEXPBatchNewForm {
    Q_OBJECT
public:
    explicit TBatchNewForm(TDatabase& database, QWidget* parent = nullptr);
};
