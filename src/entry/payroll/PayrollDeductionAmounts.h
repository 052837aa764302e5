#pragma once
// The amount rules of a payroll-deduction payment row, without a window: whether basic dues may be
// charged to the member and why not, the three parts of basic dues, death benefits, working dues and
// the batch's extra charges, the charge subtotal, the total deduction by the batch's deduction
// method, one basic-dues payment per member and batch, and what a row's edits, an import and a change
// of the batch's settings do to its amounts. The rules work on the screen's data sets (the current
// batch row and the current payment row); prices come from the screen's own charge calculator.
// Questions for a person go through the host, whose defaults answer a batch caller.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TDatabase;
class TDataSet;
class TField;
class TClientDataSet;
class TRunStatement;
class TPayrollDeductionData;

namespace dues {
class TChargeCalcForm;
}

// What the amount rules ask of a person.
class OSTRIVO_ENTRY_EXPORT IPayrollAmountsHost {
public:
    virtual ~IPayrollAmountsHost();
    // An error for the person; a batch caller shows nothing.
    virtual void ShowError(const QString& message);
    // "Update classification on member record?"; a batch caller answers No.
    virtual bool ConfirmJobClassUpdate();
};

// Which of the batch's settings changed in the batch dialog.
struct OSTRIVO_ENTRY_EXPORT TBatchChangeMarks {
    std::array<bool, 4> Charge{};
    bool Basic = false;
    bool Working = false;
    bool DBs = false;
};

// The import set's columns that the row's own calculation must not overwrite (null: not supplied).
struct OSTRIVO_ENTRY_EXPORT TImportColumns {
    TField* WorkingDues = nullptr;
    std::array<TField*, 4> Charge{};
    TField* Amount = nullptr;
};

class OSTRIVO_ENTRY_EXPORT TPayrollDeductionAmounts {
public:
    TPayrollDeductionAmounts(TDatabase& database, TPayrollDeductionData& data, dues::TChargeCalcForm& calc,
                             IPayrollAmountsHost& host);
    virtual ~TPayrollDeductionAmounts();

    static const QString kOneBasicPaymentError;
    static const QString kOneBasicPaymentNote;

    // --- the screen's state and settings
    bool Initializing = false;
    bool BatchUpdating = false;
    bool InSetTotal = false;
    QString LocalNumber;            // the installation's local number
    int MonthsPaidAheadLimit = 99;
    bool AlwaysRecordHoursWorked = false;
    QString ImportAdjustCharge;     // "W", "D" or empty
    bool ChargesOnly = false;
    int JobClassChangeOption = 0;   // option "PRDJobClassChange"
    int PayRateSource = 0;          // the main window's pay-rate source
    TImportColumns Import;          // the running import's columns, none otherwise
    // The member's current pay rate for a job class on a date (pay-rate source 2).
    std::function<TMoney(int memberTableID, const QString& jobClass, const QDate& date)> CurrentPayRate;
    // Writes the audit of a member's changed job class (inside the caller's transaction).
    std::function<void(int memberTableID, const QString& oldClass, const QString& newClass)> AuditJobClassChange;
    // Called whenever TOTAL_DEDUCTION_AMOUNT changes.
    std::function<void(bool inSetTotal, bool initializing, TField* field)> SafeChangeGrossAmount;

    // Installs the change and validation handlers of the payment rows at each opening of the rows.
    void InstallRowHandlers();

    // --- batch
    bool SkipCharges() const;
    virtual bool WorkingDuesIncluded() const;

    // --- the current row
    virtual bool BasicDuesApply() const;
    // Accepted or refused; sets ReturnW and BDERROR and clears refused months and parts.
    bool CheckBasicDues();
    // While kept, CheckBasicDues looks for the member's future payment through one statement prepared
    // for the whole run (a review checks every row of the batch); let go, each check prepares its own.
    void KeepCheckStatementPrepared(bool keep);
    void CalcBasicDues();
    virtual TMoney CalcChargeSubTotal() const;
    // The row's charges as posting counts them: none in a money-only batch. The stored SubTotal is
    // kept only while a row is edited, so a reopened row is priced from its amounts.
    TMoney RowSubTotal() const;
    virtual TMoney CalcDeductionAmount() const;
    virtual void UpdateTotalDeduction();
    void UpdateRowTotals();
    virtual TMoney CalcChargeAmount(const QString& chargeCode, const QString& categoryCode, int quantity);
    virtual void SetChargeAmountFromCalc(TField& field, const QString& chargeCode, TField* sourceField,
                                         const QString& quantityText);
    virtual void CalcDBAmount();
    virtual void GetUnitCostAndQty(TMoney& unitCost, int& qty) const;
    virtual void RecalcPaymentRow(bool force);
    // The import's amounts, when `source` is the import set.
    void AdjustImportedAmountFields(TDataSet* source, TDataSet* importSet);

    // --- one basic-dues payment per member and batch
    // True when no row of the member in the batch other than `rowKey` (-999998 for a new row) has
    // basic months: the rows of the screen's cursor and the rows stored in the database.
    bool OneBasicPaymentOK(int memberTableID, int rowKey);
    // The months spinner left at 1 from below 1: on a second basic payment both go back to 0.
    bool BasicMonthsSpunToOne();
    // Saves the current row. With basic months, the batch row is locked and the member's stored rows
    // are read again in the same transaction, so that another workstation's row is seen too.
    void SavePaymentRow();

    // --- edits of the grid
    // A job class chosen in the drop-down.
    void JobClassChosen();
    // The working-dues spinner: the work period moves one month with each click.
    void WorkDuesSpinnerClicked(bool up);

    // --- after the batch's settings changed
    void RecalcAfterBatchChange(const TBatchChangeMarks& marks);

private:
    void SetRowHandlers();
    TDataSet& Rows() const;
    TDataSet& Batch() const;
    TField& Row(const char* name) const;
    TField& Head(const char* name) const;
    bool HeadFlag(const char* name) const;
    void EditRow();
    // Writes a field around its read-only flag.
    static void ForceValue(TField& field, const QVariant& value);
    void SetNote(const QString& note);
    bool RowHasOtherBasic(TDataSet& rows, int memberTableID, int rowKey) const;
    bool StoredRowHasOtherBasic(int memberTableID, int rowKey);
    int CurrentRowKey() const;

    TDatabase& database_;
    TPayrollDeductionData& data_;
    dues::TChargeCalcForm& calc_;
    IPayrollAmountsHost& host_;
    bool skipMonthsHandler_ = false;
    std::unique_ptr<TRunStatement> futurePaymentCheck_;
};
