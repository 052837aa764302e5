#pragma once
// Factories that write one row of the dues tables without a screen: a receipt batch, a member
// transaction, a payment, a charge with its items, a member note, an automatic-audit row, an activity
// detail value, paid-through overrides and pay-rate rows. Payroll deduction, arrears processing,
// imports, the member screen and the web-service updates call them through the global data module.
//
// Transactions: every factory runs in one transaction scope. Inside a caller's open transaction it
// neither commits nor rolls back (an error leaves the caller's transaction usable, with nothing of the
// factory's in it); with none open it runs in a transaction of its own, committed on success and
// rolled back on any error. `DoCommit` is kept for the callers' sake and changes nothing: a factory
// never commits a caller's work, and never leaves a transaction of its own open.
//
// Keys come from the generator named after the key column before the row's transaction, so a row
// that is rolled back leaves a gap.
#include "shell/ShellExport.h"
#include "db/writing/tvnSQLWriter.h"
#include "platform/data/Money.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TShellContext;
class TStoredProc;

class OSTRIVO_SHELL_EXPORT TRecordFactories {
public:
    explicit TRecordFactories(TShellContext& context);
    ~TRecordFactories();

    // The new batch key. BATCH_OWNER is the logged-in user (BatchOwner is not written).
    int MakeMeATransactionBatch(const QString& BatchName, const QString& BatchType, const QString& CheckNumber,
                                const QDateTime& BatchDate, const QDateTime& BatchPeriod, TMoney CheckAmount,
                                bool DoCommit, bool PrintBAReceipts, bool Reconciled, const QString& BatchOwner);
    // The new transaction key. An 11-character member id is masked for the snapshot; an empty or "0"
    // transaction number is drawn from the number generator's code "T".
    int MakeMeAMemberTransactionRecord(int TBTID, int MTID, bool Official, bool DoCommit, const QString& DisplayCode,
                                       const QString& ActivityCode, const QString& MemberID, const QString& LastName,
                                       const QString& FirstName, const QString& MI, const QString& NameSuffix,
                                       const QString& ATLCode, const QString& CardNumber, const QString& MemberType,
                                       const QString& TransactionNumber, const QDateTime& TransDate,
                                       const QDateTime& EffectiveDate);
    // The payment key: PTID, or a new key when PTID is 0.
    int MakeMeAPaymentRecord(int PTID, int TTID, int ReceiptNumber, const QString& PaymentType,
                             const QString& PaymentSource, const QString& CheckNumber, const QString& PaymentNote,
                             TMoney PayAmount, TMoney CreditAmount, bool DoCommit, bool Applied, bool Restricted);
    // Sets the payment's credit (and its note, when one is given).
    bool UpdatePaymentCreditAmount(int PTID, TMoney CreditAmount, bool DoCommit, const QString& Note);
    // Creates a charge and its items in the database (procedure CREATE_CHARGE) and returns its key;
    // ResultAmount receives the charged amount. With system councils in use an empty council is
    // "DEFAULT". A zero ChargeDate leaves the date to the database (today).
    int MakeMeAChargeAndItems(const QString& ChargeCode, const QString& LookupCode, const QString& SystemCouncil,
                              const QString& MemberType, bool DoCalculation, const QDateTime& ReportPeriod,
                              const QDateTime& FirstChargePeriod, TMoney Gross, TMoney Payrate, TMoney UnitCost,
                              double HoursWorked, int Quantity, int MTID, int PTID, int TTID, int OtherFlags,
                              bool DoCommit, TMoney& ResultAmount, const QString& EmployerCode,
                              int ChargeBatchTableID, const QDateTime& ChargeDate);
    // The new charge key. CHARGE_UNIT_COST is written only when UnitCost is above 0.001.
    int MakeMeACharge(int MTID, int TTID, int PTID, int ChargeQuantity, int Control_Flag, const QString& ChargeCode,
                      TMoney UnitCost, TMoney ChargeAmount, const QDateTime& PaidThruDate,
                      const QDateTime& ChargePeriod, const QDateTime& ChargeDate, bool DoCommit, bool Applied);
    bool MakeMeAChargeItem(int CTID, int MTID, int PTID, int ItemNumber, int ItemQuantity, TMoney UnitCost,
                           TMoney ItemAmount, const QString& ChargeCode, bool DoCommit);
    void MakeMemberNote(int MTID, const QDateTime& NoteDate, const QString& NoteTypeCode, const QString& NoteText,
                        bool NotePriority, bool NoteHot);
    // Insert, else update the row of the transaction, table and field.
    void CreateAutoAuditRecord(int TTID, const QString& AuditedTableName, const QString& FieldName,
                               const QString& OldValue, const QString& NewValue);
    void MakeMeAnActivityDetailValueRecord(int TTID, const QString& ParameterCode, const QString& ParameterString,
                                           bool DoCommit);
    // A paid-through date override, commented "Manual Override" (with ": " and the trimmed comment
    // when there is one).
    void OverrideMPDRecord(int TTID, int MTID, const QString& ChargeCode, const QString& Comment,
                           const QDateTime& NewValue);
    // A paid amount adjustment (procedure ADJUST_MPD_AMOUNT), the comment unchanged.
    void OverrideMPDRecord(int TTID, int MTID, const QString& ChargeCode, const QString& Comment, TMoney NewValue);
    // A paid-through count override (0 writes NULL), the comment unchanged.
    void OverrideMPDRecord(int TTID, int MTID, const QString& ChargeCode, const QString& Comment, int NewValue);
    // Insert, else update the member's rate row of the date; gross and rate only above 0.001.
    void AddNewMemberGrossPayRateRecord(int MTID, TMoney NewGrossAmount, TMoney NewPayRateAmount,
                                        const QDateTime& EffectiveDate);

    // The member id as the transaction's snapshot keeps it.
    static QString MaskedMemberID(const QString& memberID, bool isCanada);
    // The override comment of a date override.
    static QString DateOverrideComment(const QString& comment);

    TtvnSQLWriterDataset swTransBatch;
    TtvnSQLWriterDataset swMemberTrans;
    TtvnSQLWriterDataset swPayment;
    TtvnSQLWriterDataset swCharge;
    TtvnSQLWriterDataset swChargeItem;
    TtvnSQLWriterDataset swMemberNote;
    TtvnSQLWriterDataset swAutoAudit;
    TtvnSQLWriterDataset swActivityDetailValue;
    TtvnSQLWriterDataset swMemberPaymentDateOverride;
    TtvnSQLWriterDataset swMemberRate;

private:
    TShellContext& context_;
    // CREATE_CHARGE is called for every charge a run makes: its call stays prepared between charges.
    // (An attachment that has run a procedure holds it in use anyway, prepared or not.)
    std::unique_ptr<TStoredProc> createCharge_;
};
