#pragma once
// "Batch Management", the expanded edition's batch screen: the re-opening privilege, each batch's
// totals as columns of the list (membership batches left out), the audit-only transactions the payment screen never shows, and the batch buttons by the
// user's security levels.
#include "entry/EntryExport.h"
#include "entry/batches/ORVUBatchNGo.h"

class OSTRIVO_ENTRY_EXPORT TORVUEXPBatchNGoForm : public TORVUBatchNGoForm {
    Q_OBJECT
public:
    explicit TORVUEXPBatchNGoForm(QWidget* parent = nullptr);

    bool RequireFullSystemPrivilegeToReOpenBatch = false;

    void SetBtnStates() override;
    void PrepareReceiptBatch(QWidget* dialog) override;
    // "Custom Report": the report "WorkingDues.mrw" on every selected batch, previewed.
    void TransListBtnClick() override;
    // Whether "WorkingDues.mrw" lies in the standard report folder, or else in the custom one; the
    // button is offered only then.
    bool WorkingDuesReportExists();

protected:
    // Coming to the front re-reads an open batch list, so that the totals are current.
    void changeEvent(QEvent* event) override;
    TEditionBatchOptions Options() override;
    bool BeforeShowTransaction(const TBatchTransRow& trans) override;
    // A new batch starts in the working period; the spinner is yellow when more than one period can
    // be chosen.
    void BeforeShowBatchEditForm(TCustomBatchNewForm& dialog, const TBatchValues& batch, bool newBatch) override;
};
