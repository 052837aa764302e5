#pragma once
// The edition layer of the batch dialog: the receipt option "Print BA Receipts:", whether official
// receipts are printed for BA and FP members too (hidden here; the office's layout shows it).
#include "entry/EntryExport.h"
#include "entry/batches/CustBatchNew.h"

class OSTRIVO_ENTRY_EXPORT TORVUBatchNewForm : public TCustomBatchNewForm {
    Q_OBJECT
public:
    explicit TORVUBatchNewForm(TDatabase& database, QWidget* parent = nullptr);

    QCheckBox* BAReceiptCB;
    // PRINT_BA_RECEIPTS as the box is left, where the layout shows it.
    void StoreReceiptOption(TBatchValues& values) const;

protected:
    void SetBAReceiptRowVisible(bool visible);
};
