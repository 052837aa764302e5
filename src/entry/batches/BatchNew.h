#pragma once
// The leaf batch dialog that the batch screen and the batch chooser create.
#include "entry/EntryExport.h"
#include "entry/batches/CustBatchNew.h"

class OSTRIVO_ENTRY_EXPORT TBatchNewForm : public TCustomBatchNewForm {
    Q_OBJECT
public:
    explicit TBatchNewForm(TDatabase& database, QWidget* parent = nullptr);
};
