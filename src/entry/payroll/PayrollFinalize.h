#pragma once
// Finalizing a payroll-deduction batch, without a window: the review of the rows (basic dues priced
// again, rows without money and rows of mixed signs counted), the confirmation, one open receipt batch
// of type "PRD", and each unposted row posted in a transaction of its own (member transaction,
// payment, charges through the record factories, credit, the row's link and the member's changes with
// their audit rows). Deleting the rows of a batch lives here too.
//
// A row is claimed inside its own transaction (still unposted, locked) before anything is written, and
// its link to the payment is written in that same transaction: two workstations finalizing one batch
// never post a row twice, and a failure never leaves a posted payment behind an unlinked row.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDatabase;
class TDataSet;
class TPayrollDeductionAmounts;
class TPayrollDeductionData;
class TRecordFactories;

// A charge amount that came out otherwise than the worksheet showed, or a basic-dues row changed by
// the review.
struct OSTRIVO_ENTRY_EXPORT TPayrollFinalizeNote {
    int MemberTableID = 0;
    QString MemberName;
    QString ChargeCode;
    QString ErrorMessage;
    TMoney CalcedAmount;
    TMoney ActualAmount;
};

// The choices of the confirmation form.
struct OSTRIVO_ENTRY_EXPORT TPayrollFinalizeOptions {
    QString SetEmployerTo;
    QString SetBankCodeTo;
    bool DeleteNonPayments = false;
    bool AlwaysRecordHoursWorked = false;
    bool UnpaidChargesOnZeroDeduction = false;
};

// What the confirmation form shows.
struct OSTRIVO_ENTRY_EXPORT TPayrollFinalizeTotals {
    int RowCount = 0;
    int NoMoneyCount = 0;
    TMoney DeductionTotal;
    TMoney ChargeTotal;
    // The batch's employer and bank code, offered to the members.
    QString EmployerCode, EmployerName, BankCode;
    bool OfferUnpaidChargesOnly = false;
};

// What finalizing asks of a person. The defaults answer a batch caller: errors and notes are not
// shown, mixed-sign rows are skipped and the run goes on, and the confirmation is given with the
// options as they stand (no employer or bank code given to the members).
class OSTRIVO_ENTRY_EXPORT IPayrollFinalizeHost {
public:
    virtual ~IPayrollFinalizeHost();
    virtual void ShowError(const QString& message);
    virtual void ShowInformation(const QString& message);
    // A list of notes in the record dialog.
    virtual void ShowNotes(const QString& caption, const QString& prompt, const std::vector<TPayrollFinalizeNote>& notes);
    // "... Continue anyway?"; a batch caller answers Yes (the rows are skipped either way).
    virtual bool ConfirmMixedSigns(const QString& question);
    // The confirmation form; false ends the run. A batch caller confirms the options unchanged.
    virtual bool ConfirmFinalize(const TPayrollFinalizeTotals& totals, TPayrollFinalizeOptions& options);
    // The gauge, 0 to 100, after each row.
    virtual void ShowProgress(int percent);
    // "Delete Payment(s)": true for all rows, false for the current one; false from the return value
    // ends silently. A batch caller deletes nothing.
    virtual bool ChooseDeletion(bool rowCurrent, bool& all);
    virtual bool ConfirmYesNo(const QString& question);
};

class OSTRIVO_ENTRY_EXPORT TPayrollFinalize {
public:
    TPayrollFinalize(TDatabase& database, TPayrollDeductionData& data, TPayrollDeductionAmounts& amounts,
                     TRecordFactories& factories, IPayrollFinalizeHost& host);
    virtual ~TPayrollFinalize();

    static const QString kClosedPeriodError;
    static const QString kBasicDuesChanged;
    static const QString kMixedSignsQuestion;
    static const QString kDeleteAllQuestion;
    static const QString kRemoveBatchQuestion;

    // --- the installation's settings
    bool AllowUnpaidChargesOnPRD = false;   // option "AllowUnpaidChargesOnPRD"
    bool UsePRDWorkPeriodForWPTD = false;   // option "UsePRDWorkPeriodForWPTD"
    int JobClassChangeOption = 0;           // option "PRDJobClassChange"
    QString LocalNumber;
    bool UpdateGross = false;               // option "PRDUpdateGross"
    bool UpdatePayrate = false;             // option "PRDUpdatePayrate"
    // The member's current pay rate and gross (in that order) for a job class on a date.
    std::function<std::pair<TMoney, TMoney>(int memberTableID, const QString& jobClass, const QDate& date)>
            CurrentRateAndGross;
    // Whether a report period is open (read afresh at each call).
    std::function<bool(const QDate&)> ReportPeriodOpen;
    std::function<QDateTime()> Now;

    TPayrollFinalizeOptions Options;

    // --- the counts of the last run
    int SucceedCount = 0;
    int TransNotWorthyCount = 0;
    int PosNegCount = 0;
    int RemovedCount = 0;
    int SkippedCount = 0;
    int TransactionBatchID = 0;
    std::vector<TPayrollFinalizeNote> ErrorCDS;

    // The whole run on the current batch. Returns true when a receipt batch was made. Errors pass on
    // to the caller after the batch's rows are read again (and the batch finalized when none is left).
    bool Finalize();
    // "Delete": one row or all unposted rows of the batch, and then, when wished, the batch.
    void DeleteRows();

    // --- the row predicates (on the current row)
    bool HoursToRecord() const;
    bool NoMoney() const;
    bool UnpaidChargesOnly() const;
    bool MixedSigns() const;

    // The summary after a run.
    QString Summary() const;

protected:
    // --- the steps a later edition may change (the defaults are this program's own)
    virtual int MakePRDTransactionBatch();
    virtual void MakeTransactionForPayment();
    virtual bool PaymentIsWorthy();
    virtual QDate GetFirstChargePeriod() const;
    // The credit of a payment whose deduction differs from what its charges took.
    virtual void SetPaymentCredit(int paymentKey, TMoney chargedTotal);
    virtual int GetReceiptNumber() const { return 0; }
    virtual QString GetPaymentType() const { return QStringLiteral("PRD"); }
    virtual QString GetPaymentSource() const { return QStringLiteral("PRD"); }
    virtual QString GetPaymentCheckNumber() const { return QStringLiteral("Payroll"); }
    virtual QString AdjustPaymentNote(const QString& note) const { return note; }
    // An extra charge left out: by default one without a code or without money.
    virtual bool SkipOtherCharge(const QString& code, TMoney unitCost) const { return code.isEmpty() || unitCost.IsZero(); }
    // May change an extra charge's amount before it is made; true when it did.
    virtual bool AdjustOtherCharge(TMoney& /*amount*/, const QString& /*code*/, int /*quantity*/) { return false; }

    // --- hooks, empty here
    virtual void BeforeFinalizeReview() {}
    virtual void ReviewPaymentRow() {}
    virtual void AfterFinalizeReview() {}
    // Text added to the end of the summary.
    virtual QString AddFinalizeNotes() const { return QString(); }
    virtual void BeforeMakeTransaction() {}
    virtual void AfterChargesMade(int /*transactionKey*/, int /*paymentKey*/) {}
    virtual void AfterPaymentLinked(int /*paymentKey*/) {}
    virtual void BeforeCommitPayment(int /*transactionKey*/, int /*receiptBatchKey*/, int /*rowKey*/) {}
    virtual void AfterCommitPayment(int /*transactionKey*/, int /*receiptBatchKey*/, int /*rowKey*/) {}

private:
    // False when the run ends here (basic dues changed, or not confirmed).
    bool ReviewAndConfirm();
    void ReviewBasicDues();
    void PostRow();
    int MakeCharge(const QString& code, const QString& lookup, int quantity, TMoney unitCost, const QDate& firstPeriod,
                   bool calculate, int otherFlags, int ptid, int ttid, TMoney& charged);
    void NoteChange(const QString& chargeCode, TMoney calced, TMoney actual, const QString& message);
    void FinishRun();
    TDataSet& Rows() const;
    TDataSet& Batch() const;
    QString RowText(const char* name) const;
    TMoney RowMoney(const char* name) const;
    TMoney SubTotal() const;
    bool BatchFlag(const char* name) const;

    TDatabase& database_;
    TPayrollDeductionData& data_;
    TPayrollDeductionAmounts& amounts_;
    TRecordFactories& factories_;
    IPayrollFinalizeHost& host_;
    QString previousSort_;
    // The statements each row runs, prepared once for a run: PaidThruDateQuery, the claim, the link.
    struct TRowStatements;
    std::unique_ptr<TRowStatements> statements_;
};
