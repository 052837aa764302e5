#pragma once
// TBatchSelectform: the batch chooser "Select Batch" of the payment screen. It lists the user's own
// open batches of the working period (the rules of TDuesBatchSelection), lets him pick one (OK, a
// double click) or start a new one, and hands the chosen batch back to the dues engine. With nothing
// to list it asks for a new batch at once and confirms it without showing the list.
#include "entry/EntryExport.h"
#include "dues/activity/DuesBatchSelection.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class TCustomBatchNewForm;
class TDatabase;
struct TPermissionRecord;

class OSTRIVO_ENTRY_EXPORT TBatchSelectform : public QDialog, public IBatchSelectDialog {
    Q_OBJECT
public:
    TBatchSelectform(TDatabase& database, TBatchSelectionSettings settings, QWidget* parent = nullptr);

    TDuesBatchSelection& Rules() { return rules_; }
    // The display preferences forced while the chooser runs and put back afterwards (at creation: the
    // global option form's; null: none).
    TPermissionRecord* Preferences = nullptr;
    // Option ForceUniqueBatchName: the batch dialog makes a new batch's name unique in its period.
    bool ForceUniqueBatchName = false;

    // --- IBatchSelectDialog (the engine's calls)
    void SetDoNotChangeDefaultBatch(bool doNotChange) override { rules_.SetDoNotChangeDefaultBatch(doNotChange); }
    int BatchTableID() const override { return rules_.BatchTableID(); }
    void SetBatchTableID(int id) override { rules_.SetBatchTableID(id); }
    bool InsertedNewBatch() const override { return insertedNewBatch_ || rules_.InsertedNewBatch(); }
    bool OffersNoBatch() override { return rules_.OffersNoBatch(); }
    int CreateBatch() override { return rules_.CreateBatch(); }
    // Prepares the list; a new batch made because the list was empty is confirmed at once (OK without
    // showing the list). Otherwise shows the chooser modally: mrOk or mrCancel.
    TModalResult ShowFormIfNeeded() override;

    // "&New Batch": the batch dialog, filled for a new batch of the working period, writes the batch;
    // it becomes the current row. False when the user cancelled the dialog.
    bool NewBatchBTNClick();
    // The chooser's adjustments of the batch dialog: the period may change only for a new batch, and
    // starts at the working period; a new batch's period that may be one of several shows yellow.
    virtual void BeforeShowBatchEditForm(TCustomBatchNewForm& dialog, bool newBatch);
    void OKBitBtnClick();
    void CancelBitBtnClick();

    QTableWidget* BatchGRD;
    QPushButton *NewBatchBTN, *OKBitBtn, *CancelBitBtn;

private:
    // Refills the grid from the rules and makes the batch `current` the current row when listed.
    void ResetBatches(int current);
    int CurrentBatchID() const;

    TDatabase& database_;
    TDuesBatchSelection rules_;
    bool insertedNewBatch_ = false;
};
