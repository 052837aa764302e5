#pragma once
// "Prepare Payroll Deduction Payments": the payroll-deduction batches of the user (every open batch
// for an administrator) and the unposted payment rows of the current one, with their amounts kept by
// TPayrollDeductionAmounts. The screen chooses its batch when it shows (its one batch, the last one
// used, or the batch dialog after a moment), opens the batch dialog for Select, New and Details,
// adds rows for a member found or newly made, finds a row of the batch, and refuses a row without a
// member. The rules live in the window-free classes; this class holds the controls.
#include "entry/EntryExport.h"
#include "entry/payroll/PayrollGridView.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "entry/payment/DebounceTimer.h"
#include "entry/payroll/PayrollBatchRules.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "entry/payroll/PayrollFinalize.h"
#include "entry/payroll/PayrollFinalizeDialogs.h"
#include "entry/payroll/remittance/PayrollImport.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "entry/payroll/remittance/QeraStarRemittance.h"
#include "framework/forms/Entry.h"
#include "platform/data/DataSource.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class TDataSetModel;
class TDatabase;
class TORVUEXPPayrollDeductionBatchForm;
class TtvnDBLookupDlg;

class OSTRIVO_ENTRY_EXPORT TORVUEXPPayrollDeductionForm : public TEntryForm,
                                                          public IPayrollAmountsHost,
                                                          public IPayrollImportHost,
                                                          public IQeraStarHost {
    Q_OBJECT
    // Kept by the closing property saver, so that the screen reopens on the last batch used.
    Q_PROPERTY(int BatchLabelTag MEMBER BatchLabelTag)
    // The payment grid's column order and widths, kept per user by the layout saver.
    Q_PROPERTY(QString GridLayout READ GridLayout WRITE SetGridLayout)
    // The choice to display the members' credit balance (the CREDIT_BALANCE column's tag: 1 shown,
    // 0 hidden), kept with the column layout.
    Q_PROPERTY(int CreditBalanceTag READ CreditBalanceTag WRITE SetCreditBalanceTag)
    // Whether the notes strip is shown, kept by the closing property saver.
    Q_PROPERTY(bool HotNoticePanelVisible READ HotNoticePanelVisible WRITE SetHotNoticePanelVisible)
public:
    explicit TORVUEXPPayrollDeductionForm(QWidget* parent = nullptr);
    ~TORVUEXPPayrollDeductionForm() override;

    enum class TBatchAction { Select, New, Details };

    static const QString kNoMemberMessage;
    static const QString kGenerateQuestion;
    static const QString kSkipChargesNote;

    // --- what the screen stands on (a test may set them before the screen shows)
    QString UserCode;
    bool IsAdministrator = false;
    // The batch dialog's auto-start timer (500 ms).
    void SetAutoStartSelectBatchTimer(std::unique_ptr<IDebounceTimer> timer);
    // The column-move timer (200 ms): when it fires the grid's tab stops are read again.
    void SetColMoveTimer(std::unique_ptr<IDebounceTimer> timer);
    IDebounceTimer& ColMoveTimer() { return *colMove_; }
    IDebounceTimer& AutoStartSelectBatchTimer() { return *autoStart_; }
    // Finds (or makes) the member of a new row; 0 when cancelled. The default runs "Select Member".
    std::function<int()> ChooseMember;
    // Option "PRDDisplayWorkingDuesQty": the working-dues quantity column beside the working dues.
    bool DisplayWorkingDuesQty = false;

    // --- virtual operations of the Parts built here
    virtual void SetBatchQueryParams();
    virtual void InitializeGrid();
    virtual void AutoSelectBatch();
    virtual void OpenPaymentRows(bool holdDisplay);
    virtual void SetBatchButtonStates(bool busy);
    virtual void ShowBatchHeader(bool batchPresent);
    virtual void ColorReportPeriod();
    virtual bool AskToGeneratePayments();
    virtual void WarnWorkPeriodChanged();
    virtual void FillPaymentRowFromMember(int memberTableID);
    virtual void UpdateTotals();
    // The columns the batch calls for (run whenever the rows are reopened).
    virtual void ConfigureGridColumns();
    // "field=position,width;..." of the grid's columns in their shown order.
    QString GridLayout() const;
    void SetGridLayout(const QString& layout);
    // The credit-balance choice; the rows' fields are made at each opening and take it then.
    int CreditBalanceTag() const { return creditBalanceTag_; }
    void SetCreditBalanceTag(int tag);
    // A double click on a row: the member screen, through the main window, on the row's member.
    void OpenRowsMember();
    // Sorts by a column's field unless it is calculated; false when refused.
    bool SortByColumn(int column);
    // The grid's title menu of a column (a right click on its title): "Sort Ascending", "Sort
    // Descending", "Filter...", "Remove Filter" and "Create Index"; the caller owns it. Null off the
    // columns. Sorting, filtering and indexing are refused for a calculated column.
    class QMenu* MakeTitleMenu(int column);
    bool SkipCharges() const { return Amounts.SkipCharges(); }
    bool ValidReportPeriod(const QDate& value, const QDate& min = {}, const QDate& max = {}) {
        return BatchRules.ValidReportPeriod(value, min, max);
    }

    // --- button handlers
    void SelectBatchButtonClick(TBatchAction action);
    void AddPaymentClick();
    void SearchClick();
    // "Finalize": the batch's unposted rows become one receipt batch of type "PRD".
    void FinalizeBatchButtonClick();
    // "Error Report": the rows with a basic-dues note in the "PRDError" layout, in a print preview.
    void bbErrorReportClick();
    // "Delete": one row, or all unposted rows and then, when wished, the batch.
    void bbDeletePaymentClick();
    // The finalize rules (made at the first use, over the global data module's record factories).
    TPayrollFinalize& Finalizer();
    // Saves the current row: a row without a member is refused (Retry or Cancel).
    bool SavePaymentRow();

    // --- remittances
    // Builds the import set (Import.ImportCDS) from a file by the import specification chosen with
    // Import.SelectSpecification, or from the service's records in QeraStarCDS; the hourglass shows
    // meanwhile. Raises the import's messages; EAbort when the person declines after rejected lines.
    virtual void PrepareImportCDS(const QString& importFileName, bool loadFromQeraStar,
                                  const QString& employeeIDFieldType);
    // Downloads the current batch's remittance from the association service into QeraStarCDS.
    void FetchQeraStarRemittance();

    // IPayrollAmountsHost
    void ShowError(const QString& message) override;
    bool ConfirmJobClassUpdate() override;
    // IPayrollImportHost
    bool ContinueWithRejectedLines(const QString& question) override;
    bool ViewErrorFileNow(const QString& question) override;
    void OpenErrorFile(const QString& path) override;
    // IQeraStarHost
    bool CancelImportForPeriod(const QString& question) override;

    // The batch dialog while it is open (null otherwise).
    TORVUEXPPayrollDeductionBatchForm* BatchForm() const { return batchForm_; }
    // The key of the current batch; the screen opens on it again among several batches.
    int BatchLabelTag = 0;

    TPayrollDeductionData Data;
    dues::TChargeCalcForm MyChargeCalcForm;
    TPayrollDeductionAmounts Amounts;
    TPayrollBatchRules BatchRules;
    // The member lookup by the remittance's identifiers.
    TPayrollMemberLookup MemberLookup;
    // The association service's records of the last download.
    TClientDataSet QeraStarCDS;
    TPayrollImport Import;
    TQeraStarRemittance QeraStar;
    TDataSource WorkingFeeSource;

    QLabel *lblBatchName, *lblContractorName, *WorkPeriodLabel, *ReportPeriodLabel;
    QLabel* MessagePanel;
    // The progress gauge of a finalize run.
    class QProgressBar* Timewaster;
    QLabel* TotalsLabel;
    // The current member's priority notes under the grid ("Display Priority Notes").
    class TPayrollHotNotesPanel* HotNoticePanel;
    bool HotNoticePanelVisible() const;
    void SetHotNoticePanelVisible(bool shown);
    // Reads the current row's member's notes into the strip (after a row move, a fill, the rows opening).
    void RefreshHotNotes();
    QPushButton *SelectBatchButton, *NewBatchButton, *bbEditBatchDetails, *bbReport, *bbErrorReport, *bbException,
            *FinalizeBatchButton, *bbGeneratePayments, *bbAddPayment, *bbDeletePayment, *bbSearch, *BitBtn1;
    TPayrollGridView* PaymentGrid;
    TPayrollGridModel* PaymentModel;
    class TPayrollGridDelegate* PaymentGridEditors;
    // "Find Payment Record": the members with a row of the batch not yet finalized.
    TtvnDBLookupDlg* WorkingFeeSearchLookupDlg;

    // The closing property saver (the last batch used).
    class TcsPropertySaver* SaveUponClosePropertySaver;
    // The grid's column layout saver: loaded when the screen shows, stored at each move or resize.
    class TcsPropertySaver* NoSecurityPropertySaver1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    TDatabase& Database();
    // Runs a handler; its error is shown, never passed on.
    void ShowErrors(const std::function<void()>& action);
    virtual TORVUEXPPayrollDeductionBatchForm* CreateBatchForm();

private:
    void ReadOptions();
    void InstallHooks();
    // Shows or hides a column of the payment grid.
    void ShowRowColumn(const QString& fieldName, bool shown);
    int RunMemberSearch();
    std::unique_ptr<IDebounceTimer> autoStart_;
    std::unique_ptr<IDebounceTimer> colMove_;
    std::unique_ptr<TPayrollFinalizeDialogs> finalizeDialogs_;
    std::unique_ptr<TPayrollFinalize> finalizer_;
    void ApplyGridLayout();
    void StoreGridLayout();
    // Shows every row again (before a run over all of them).
    void DropTitleFilter();
    // The title's colour, the totals and the notes strip after the rows were sorted or filtered.
    void AfterTitleMenu();
    QString gridLayout_;
    int creditBalanceTag_ = 0;
    bool applyingLayout_ = false;
    TORVUEXPPayrollDeductionBatchForm* batchForm_ = nullptr;
    bool shown_ = false;
};
