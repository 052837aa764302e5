#pragma once
// The office's batch dialog: the check number of a payroll-deduction payment in place of the
// reference, the receipt option shown, no sharing list, and OK refused without a period.
#include "entry/EntryExport.h"
#include "entry/batches/ORVUBatchNew.h"

class OSTRIVO_ENTRY_EXPORT TORVUEXPBatchNewForm : public TORVUBatchNewForm {
    Q_OBJECT
public:
    explicit TORVUEXPBatchNewForm(TDatabase& database, QWidget* parent = nullptr);

    void OKBtnClick() override;
};
