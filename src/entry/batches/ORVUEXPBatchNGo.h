#pragma once
// "Batch Management", the expanded edition's batch screen: the re-opening privilege, the batch's
// totals, the audit-only transactions the payment screen never shows, and the batch buttons by the
// user's security levels.
#include "entry/EntryExport.h"
#include "entry/batches/ORVUBatchNGo.h"

class OSTRIVO_ENTRY_EXPORT TORVUEXPBatchNGoForm : public TORVUBatchNGoForm {
    Q_OBJECT
public:
    explicit TORVUEXPBatchNGoForm(QWidget* parent = nullptr);

    bool RequireFullSystemPrivilegeToReOpenBatch = false;
    // "Total Count" and "Total Received" of the current batch, without voided transactions.
    QLabel* BatchTotalsLabel;

    void SetBtnStates() override;
    void PrepareReceiptBatch(QWidget* dialog) override;

protected:
    // Coming to the front re-reads an open batch list, so that the totals are current.
    void changeEvent(QEvent* event) override;
    TEditionBatchOptions Options() override;
    bool BeforeShowTransaction(const TBatchTransRow& trans) override;
};
