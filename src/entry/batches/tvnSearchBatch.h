#pragma once
// The batch search the lookup dialog makes by class name.
#include "entry/EntryExport.h"
#include "entry/batches/CusttvnSearchBatch.h"

class OSTRIVO_ENTRY_EXPORT TtvnBatchSearchForm : public TCustomtvnBatchSearchForm {
    Q_OBJECT
public:
    explicit TtvnBatchSearchForm(TtvnDBLookupDlg* owner);
};
