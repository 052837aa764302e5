#pragma once
// The receipt-batch screen "Payments and Activities / Batches": the batches the user's display
// preferences select (highlighted types lime, the default batch aqua, several selectable with
// Ctrl-click), the transactions of the current batch once the cursor has rested, or the notice for a
// batch above the display limit, and the batch commands: new, edit, find, close and re-open, delete,
// move a transaction, and insert or edit transactions on the payment screen. The rules run in
// TBatchList, TBatchStore and TBatchDeleteRun; this class holds the controls.
#include "entry/EntryExport.h"
#include "entry/batches/BatchList.h"
#include "framework/forms/Entry.h"
#include "framework/periods/Periods.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <functional>
#include <memory>

class IDebounceTimer;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class TBatchRowsModel;
class TBatchTransModel;
class TBatchSelectionDlg;
class TCustDuesActivityDataForm;
class TCustomBatchNewForm;
struct TBatchValues;
class TDatabase;
class TtvnDBLookupDlg;

class OSTRIVO_ENTRY_EXPORT TCustomBatchNGoForm : public TEntryForm, public IReceiptBatchScreen {
    Q_OBJECT
public:
    explicit TCustomBatchNGoForm(QWidget* parent = nullptr);
    ~TCustomBatchNGoForm() override;

    // The open screen (null when none).
    static TCustomBatchNGoForm* Current();

    // --- state
    TtvnTransMode TransMode = tmNone;
    int TransactionDisplayLimit = 1000;
    QDate FirstOpenPeriodDate, WorkingPeriodDate, LastOpenPeriodDate;
    TtvnPeriodType PeriodType = ptMonthly;
    bool ForceUniqueBatchName = false;
    QString UserId;
    int DefaultBatchID = -5;
    bool NewBatchCreated = false;
    // The list reads each batch's totals and last change (the expanded edition's columns).
    bool ListWithTotals = false;
    // The display preferences (the global option form's record, or the screen's own without one).
    TPermissionRecord* Preferences = nullptr;
    // Where the default batch is stored (option LastBatchID); may be empty.
    std::function<void(int batchId)> StoreDefaultBatch;
    // Picks the move target among the open batches of the period (tests answer it); -1: none.
    std::function<int(const QList<TBatchRow>& targets)> ChooseMoveTarget;
    // The scroll delay timer; tests fire it themselves.
    void SetScrollDelayTimer(std::unique_ptr<IDebounceTimer> timer);
    IDebounceTimer& ScrollDelayTimer() { return *scrollDelay_; }

    // --- operations
    virtual void LoadPeriodSettings();
    void ResetBatches();
    void ShowBatchSelection();
    TtvnTransMode DisplayTransactions(bool requery);
    virtual void SetBtnStates();
    bool LocateBatch(int batchId);
    int CurrentBatchID() const;
    const TBatchRow* CurrentBatch() const;
    QList<int> SelectedBatchIDs() const;
    int CurrentTransID() const;
    void SetDefaultBatch(bool make);
    // After the scroll delay: the transactions of the current batch, and the selection follows the
    // cursor unless several batches are selected.
    void ScrollDelayFired();

    // The first open period was changed (by another user, or by the per-capita preparation): the
    // periods, the list, the selection text and the buttons are read again. Unless `force`, nothing
    // happens while the option still holds the period the screen has; `verbose` tells the person.
    void CheckForFirstOpenPeriodChange(bool verbose, bool force) override;

    // --- commands
    void NewBatchBTNClick(bool newBatch);
    void ReconcileBTNClick();
    void MoveTransBtnClick();
    void DeleteBatchBTNClick();
    void InsertTransBTNClick(bool repeat);
    void EditTransBTNClick();
    void bbDisplayClick();
    void ModifyButtonClick();
    void bbRefreshClick();
    // "Trans List": the report "TransactionList.mrw" on the current batch, previewed.
    virtual void TransListBtnClick();
    // "Label/Env": one label per transaction of the current batch, through the main window's label
    // run with the member label report of the options.
    void LabelBtnClick();
    // Positions on a batch a search found ("Unable to find batch" when the list does not hold it).
    void FindBatchFound(int batchId);
    // "Find Trans": the transaction search over the listed batches; a pick positions on it and, with
    // "Edit Payment", opens it on the payment screen.
    void FindTransBtnClick();
    void DoOnTransactionFound(int transId, int batchId, bool showTransaction);
    void GetFormRecord(const QString& action, const QStringList& valueList) override;

    // --- controls
    QTableView* BatchGRD;
    QTableView* TransactionGrid;
    TBatchRowsModel* BatchModel;
    TBatchTransModel* TransModel;
    QPlainTextEdit* BatchSelectionMemo;
    QStackedWidget* TransPages;
    QWidget *BlankSheet, *GridSheet, *LargeSheet;
    QLabel* LargeLabel;
    QSplitter* BatchSplitter;
    QPushButton *NewBatchBTN, *EditBatchBtn, *FindBatchBTN, *BatchDetailsBTN, *DeleteBatchBTN, *ReconcileBTN, *ModifyButton, *bbRefresh,
        *InsertTransBTN, *LastMemberBtn, *EditTransBTN, *MoveTransBtn, *bbDisplay, *FindTransBtn, *NewMemberBtn;
    // Hidden in this layer.
    QPushButton *TransListBtn, *LabelBtn;
    TBatchSelectionDlg* FBatchSelectionDlg;
    // "Search for transaction batch": the batch search form, its criteria set from the preferences.
    TtvnDBLookupDlg* FindBatchDlg;
    void FindBatchBTNClick();
    // "Add Person": a new member through the payment engine's new-member dialog.
    void NewMemberBtnClick();
    // "Batch Details": the current batch's counts and sums in one information box.
    void BatchDetailsBTNClick();
    // The search's extra criteria by the preferences (the search framework's notation).
    QStringList FindBatchCriteria() const;

protected:
    // --- the edition layers' hooks
    // Whether the batch may close now (the generic screen: always).
    virtual bool CanCloseBatch(int batchId);
    // Before re-opening `batch`: false ends silently (or after a message); `allowClosedPeriod` lets the
    // batches of a closed period re-open too.
    virtual bool BeforeReopenBatch(const TBatchRow& batch, bool& allowClosedPeriod);
    // The open batches a transaction of `sourceId` may move to.
    virtual QList<TBatchRow> MoveTargets(int sourceId);
    // Whether the picked move goes ahead (false: nothing moves).
    virtual bool ValidateTransactionMove(const TBatchTransRow& trans, const TBatchRow& source, const TBatchRow& target);
    // Whether the payment screen may show the transaction.
    virtual bool BeforeShowTransaction(const TBatchTransRow& trans);
    // The batch dialog, filled from the batch and its period spinner bounded, before it is shown.
    virtual void BeforeShowBatchEditForm(TCustomBatchNewForm& dialog, const TBatchValues& batch, bool newBatch);
    // The edition's fields of the dialog copied into what OK writes.
    virtual void StoreBatchEditExtras(TCustomBatchNewForm& dialog, TBatchValues& values);
    // An edited batch's period was changed in the dialog: false keeps the batch as it was (nothing is
    // written).
    virtual bool ChangeBatchPeriod(const QDate& period);

    TDatabase& Database();
    TCustDuesActivityDataForm& Engine();
    virtual bool CanReopenBatch() const;
    void FillBatchGrid(int keepId);
    void FillTransactionGrid();
    void ShowErrors(const std::function<void()>& action);

    QList<TBatchRow> batches_;
    QList<TBatchTransRow> trans_;
    TPermissionRecord ownPreferences_;

private:
    std::unique_ptr<IDebounceTimer> scrollDelay_;
    std::unique_ptr<TCustDuesActivityDataForm> ownEngine_;
    bool antiInsertRace_ = false;
    bool filling_ = false;
};
