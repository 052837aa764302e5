#pragma once
// The edition layer of the receipt-batch screen: the closing rules, the re-opening rule of closed
// periods, moves between periods, batch receipts and the cash-receipts journal. The rules run in
// TEditionBatchRules; this layer asks the person through message dialogs.
#include "entry/EntryExport.h"
#include "entry/batches/CustBatchNGo.h"
#include "entry/batches/EditionBatchRules.h"

class OSTRIVO_ENTRY_EXPORT TORVUBatchNGoForm : public TCustomBatchNGoForm {
    Q_OBJECT
public:
    explicit TORVUBatchNGoForm(QWidget* parent = nullptr);

    // The user's levels and the checked administrator login; tests set their own.
    std::function<TBatchRightsUser()> RightsUser;
    // Now, for the web-batch rule; tests set the moment.
    std::function<QDateTime()> Clock;

    QPushButton *ReceiptsBTN, *JournalBTN;
    virtual void ReceiptsBTNClick();
    virtual void JournalBTNClick();
    // Prepares the batch-receipt dialog before it is shown (nothing in this layer).
    virtual void PrepareReceiptBatch(QWidget* dialog);
    virtual bool AllowPeriodEdit() const { return false; }

    TEditionBatchRules Rules();

protected:
    virtual TEditionBatchOptions Options();
    bool CanCloseBatch(int batchId) override;
    bool BeforeReopenBatch(const TBatchRow& batch, bool& allowClosedPeriod) override;
    QList<TBatchRow> MoveTargets(int sourceId) override;
    bool ValidateTransactionMove(const TBatchTransRow& trans, const TBatchRow& source, const TBatchRow& target) override;
    bool OptionOn(const char* name);
    // The receipt option ticked by the batch, the period chosen only for a new batch (or where
    // AllowPeriodEdit), the type of a web batch kept.
    void BeforeShowBatchEditForm(TCustomBatchNewForm& dialog, const TBatchValues& batch, bool newBatch) override;
    // PRINT_BA_RECEIPTS from the receipt option, where the dialog shows it.
    void StoreBatchEditExtras(TCustomBatchNewForm& dialog, TBatchValues& values) override;
    // The person is warned first; only Yes changes the period.
    bool ChangeBatchPeriod(const QDate& period) override;
};
