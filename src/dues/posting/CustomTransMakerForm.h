#pragma once
// TCustomTransMakerForm: the transaction engine. It writes dues rows for many members in one run,
// without a window: a transaction batch and a charge batch, and per member a member transaction, a
// payment, charges priced by the charge calculator with their items, paid-through rows, member-row
// changes, a snapshot, a note, audit rows and activity-detail rows.
//
// The caller owns the database transaction: the engine never starts or ends one (each statement joins
// the connection's open transaction, or runs in one of its own when none is open). The caller sets the
// run's fields and calls the operations in this order:
//   InitializeChargeCalc, the run fields, InitializeCharges, TransMaxCount and InitializeTransactions,
//   CreateTransactionBatch; then per member, inside PostMember (one save point per member):
//   GetMemberInfoFromTableID (or ...FromSSN), CreateTransaction, UpdateMemberInfo, CreatePayment,
//   per charge code GetMemberPaymentDateInfo, UpdateMemberPaymentDateInfo, MakeCharge/InsertCharge,
//   CleanupCharges, PostMemberPaymentDateInfo, CreateNote, the snapshot, audits, PostMemberinfo;
//   at the end CleanupDatasets, which hands the unused transaction numbers back.
//
// A member that fails inside PostMember leaves none of its rows: the save point is returned to, its
// transaction number goes back to the run's reserve, and the error reaches the caller, who records it
// and goes on with the next member. Members are named in error texts by their table key and card
// number (never by their social-security number).
//
// The "...Str" fields keep the text forms for callers that want them; the writers take the typed
// values (dates, money).
#include "dues/DuesExport.h"
#include "dues/posting/PostingRow.h"
#include "dues/posting/PostingStatements.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class TDatabase;
class TSSNHelper;
class TStoredProc;
class TtvnBatchSQLDataset;

namespace dues {

class TChargeCalcForm;

class OSTRIVO_DUES_EXPORT TCustomTransMakerForm {
public:
    // The engine writes on `updateDatabase` (the application's update connection).
    explicit TCustomTransMakerForm(TDatabase& updateDatabase);
    virtual ~TCustomTransMakerForm();
    TCustomTransMakerForm(const TCustomTransMakerForm&) = delete;
    TCustomTransMakerForm& operator=(const TCustomTransMakerForm&) = delete;

    TDatabase& Database() const { return statements_.Database(); }
    TPostingStatements& Statements() { return statements_; }

    // --- services the caller installs
    // The option lookup ("TransactionGeneratorCode"); without one the code is "T", the option's default.
    std::function<QString(const QString& name)> OptionValue;
    // SSNs stored enciphered (the main window's flag) and the coder that deciphers them.
    bool EncryptedSSNs = false;
    TSSNHelper* SSNCoder = nullptr;
    // The clock of the time stamps (a test fixes it).
    std::function<QDateTime()> Now = LocalClock();
    // The local date and time now, as its offset from UTC: the wall-clock time of
    // QDateTime::currentDateTime(), without asking the C library for the time zone at every stamp and
    // every use of it (the offset is worked out again whenever the UTC second changes; zones change
    // their offset only at whole seconds). Each clock made keeps its own offset.
    static std::function<QDateTime()> LocalClock();

    // --- run and member state
    std::unique_ptr<TChargeCalcForm> MyChargeCalcForm;
    int TransTableID = 0;
    QString TransTableIDStr;
    int PaymentTableID = 0;
    QString PaymentTableIDStr;
    int MemberTableID = 0;  // 0: not found, -1: more than one found
    QString MemberTableIDStr;
    int ChargeTableID = 0;
    QString ChargeTableIDStr;
    int ChargeBatchTableID = 0;
    QString ChargeBatchTableIDStr;
    int TransBatchTableID = 0;
    QString TransBatchTableIDStr;
    QString ChargeBatchName, TransBatchName, TransBatchType;
    bool NormalizeCreditBalance = false;
    QDateTime TransDate, EffectiveDate, TransPeriodDate, ChargeDate, ChargePeriodDate, FirstTransDate;
    QString TransDateStr, EffectiveDateStr, TransPeriodDateStr, ChargeDateStr, ChargePeriodDateStr;
    QString ActivityCode, ActivitySubcode;
    QString ChargeCode;
    QString MemberSSN, EMemberSSN;
    QString UserCode, BatchOwner, StaffCode;
    QString TransGenCode;
    QString PaymentTypeCode, PaymentSourceCode, CheckNumber;
    QString NoteTypeCode, NoteText, NotePriority, NoteHot;
    bool DeleteOldCharges = false, ForceConsecutiveMonths = false, AutoTimeStamp = false;
    TMoney PaymentAmount;
    int ChargeCount = 0;
    int TransMaxCount = 0;
    QString TransNoStr;

    // --- the writers' rows (what the next insert or update writes)
    TPostingRow Member_Transaction_SW;
    TPostingRow Payment_SW;
    TPostingRow Snapshot_SW;
    TPostingRow Transaction_Batch_SW;
    // The member row: the columns marked to be read (MarkMemberField), as read, with the changes
    // set since (SetMemberValue), which PostMemberinfo writes. Also the calculator's member data set.
    TClientDataSet Member_SW;
    TClientDataSet Member_Work_SW, Member_Union_SW, Member_Other_SW;
    // The charge being made and its items, as the calculator fills them.
    TClientDataSet Charge_SW;
    TClientDataSet Charge_Item_SW;
    // The member's paid-through row of ChargeCode (none, or one row).
    TClientDataSet Member_Payment_Date_SW;
    // All paid-through rows of the member (GetAllMemberPaymentDateInfo).
    TClientDataSet MemberPaymentDateSDS;
    // The paid-through rows given to the calculator (Member_Payment_Date_SW unless set otherwise).
    TClientDataSet* MemberPaymentDateDS = nullptr;
    // The reserved transaction numbers, one text column TransNo.
    TClientDataSet TransNoCDS;

    // --- member columns
    void MarkMemberField(const QString& column);
    void MarkMemberUnionField(const QString& column);
    void MarkMemberWorkField(const QString& column);
    void MarkMemberOtherField(const QString& column);
    // A member column's value (the change when one was set, else as read).
    QVariant MemberValue(const QString& column) const;
    QString MemberText(const QString& column) const { return MemberValue(column).toString(); }
    // Sets a member column for PostMemberinfo (the column is marked too).
    void SetMemberValue(const QString& column, const QVariant& value);
    bool MemberHasChanges() const { return !memberChanges_.Empty(); }
    // "member <key>" and ", card <card>" when the card number was read: how errors name the member.
    QString MemberLabel() const;

    // --- per member
    // Runs the member's work as one save point of the caller's transaction (with none open, in a
    // transaction of its own for the member): when it throws, none of its rows stay, its transaction number returns to the reserve, the charge rows are emptied and
    // the error passes on.
    void PostMember(const std::function<void()>& work);

    // --- virtual operations, in the order of the run
    virtual void SetMemberFieldFlags() {}
    virtual void SetMemberUnionFieldFlags() {}
    virtual void SetMemberWorkFieldFlags() {}
    virtual void SetMemberOtherFieldFlags() {}
    virtual void ExtraValueHook(const QString&, const QString&) {}
    virtual void CreateChargeBatch(const QString& BatchName);
    virtual void SetTransactionBatchFields() {}
    virtual void UpdateTimeStamps();
    virtual void InitializeTransactions();
    virtual void SetNextTransNo();
    virtual void MakeTransaction();
    virtual void UpdateTransaction() {}
    virtual void DeleteTransaction();
    virtual void PostTransaction();
    virtual void CreateTransaction();
    virtual void MakePayment();
    virtual void UpdatePayment() {}
    virtual void PostPayment();
    virtual void CreatePayment();
    virtual void MakeSnapshot();
    virtual void UpdateSnapshot() {}
    virtual void PostSnapshot();
    virtual void CreateSnapshot() {}
    virtual void MakeNote();
    virtual void UpdateNote() {}
    virtual void PostNote();
    virtual void CreateNote();
    virtual void GetMemberInfoFromTableID();
    virtual void GetMemberUnionInfo();
    virtual void GetMemberWorkInfo();
    virtual void GetMemberOtherInfo();
    virtual void GetMemberInfoFromSSN(bool ActiveOnly);
    virtual void GetMemberInfoFromEncyrptedSSN();
    virtual void UpdateMemberInfo() {}
    virtual void PostMemberinfo();
    virtual void PostMemberOtherinfo();
    virtual void PostMemberUnioninfo();
    virtual void PostMemberWorkinfo();
    virtual void GetMemberPaymentDateInfo();
    virtual void GetAllMemberPaymentDateInfo();
    virtual void UpdateMemberPaymentDateInfo() {}
    virtual void PostMemberPaymentDateInfo();
    virtual void InitializeCharges();
    virtual void SetupCharge() {}
    // Prices a charge of ChargeCode into Charge_SW and Charge_Item_SW; true when it is to be
    // inserted (AllowZero, or an amount above 0.001 either way). A null ChargePeriod: none.
    virtual bool MakeCharge(TClientDataSet* MemberDS, TClientDataSet* MemberWorkDS, int Quantity, TMoney UnitCost,
                            TMoney ChargeAmount, const QDate& ChargePeriod, TClientDataSet* WorkingFeeDS,
                            TClientDataSet* MemberUnionDS, bool AllowZero);
    virtual void InsertCharge();
    virtual void AdjustCharge_SW() {}
    virtual void UpdateCharge() {}
    virtual void CleanupCharges();
    virtual void CleanupDatasets();
    virtual bool CreateTransactionBatch(const QString& BatchName, const QString& BatchType);
    virtual void CreateAutoAuditRecord(const QString& AuditedTableName, const QString& FieldName,
                                       const QString& OldValue, const QString& NewValue);
    virtual void CreateActivityDetailRecord(const QString& DetailCode, const QString& DetailValue);
    virtual void CreateOrUpdateActivityDetailRecord(const QString& DetailCode, const QString& DetailValue);

    // --- plain operations
    void InitializeChargeCalc();
    void CleanupChargeCalc() {}
    int DeleteUnpaidCharges(const QString& ChargeCode);
    void SetPaymentDates(const QString& ChargeCode, const QDate& PaidDate, const QDate& ChargeDate);
    void SetChargeThrutoPaidThruDate(const QString& ChargeCode);
    bool DeleteSpecificUnpaidCharge(const QDate& ChargeThruDate, int Quantity, TMoney Amount);
    bool DeleteUnpaidChargesBefore(const QDate& BeforeDate);
    bool HasFutureTransactions();
    void CreateSpecialAudit(const QString& ChargeDateStr, const QString& PaidDateStr);
    void CreatePaymentDateAudit(int TTID, const QString& ThisChargeCode, const QString& ThisFieldName,
                                const QString& OldValue, const QString& NewValue);
    void SetFieldValues(const QString& TableName, const QString& FieldName, const QString& NewValue, bool DoCurrent,
                        bool DoHistory, bool DoCurrentAudit, bool DoHistoryAudit, int MemberTableID,
                        const QDate& HistoryPeriod);
    bool IsHistoryField(const QString& TableName, const QString& FieldName);
    void InitializeHistoryProcs();
    void FinalizeHistoryProcs() {}
    QString CalculateHistoryField(int MemberTableID, const QDate& HistoryPeriod, const QString& TableName,
                                  const QString& FieldName, const QString& DefaultValue);

    // The program's short date text ("MM/dd/yyyy"); empty for no date.
    static QString DateText(const QDate& date);
    static QString DateText(const QDateTime& date) { return date.isValid() ? DateText(date.date()) : QString(); }
    // A date from a "...Str" text (short date format); null for empty or unreadable text.
    static QDate TextDate(const QString& text);

protected:
    // Reads the marked columns of one row of `table` for the member into `into`; false when there
    // is none.
    bool ReadMemberTable(const QString& table, const QStringList& columns, TClientDataSet& into);
    void ReadSideTable(const QString& table, const QStringList& columns, TClientDataSet& into);
    // The one member the select (of MEMBER_TABLE_ID, at most two rows) finds: its key, -1 for more
    // than one, 0 for none.
    void TakeFoundMember(const QString& sql, const TPostingValues& values);
    void PostMemberTable(const QString& table, TClientDataSet& row, TPostingRow& changes, const QString& missing);
    // Sets a column of the row held in a one-row data set (made editable).
    static void SetRowValue(TClientDataSet& ds, const QString& column, const QVariant& value);
    // Starts a new paid-through row for the member and code in Member_Payment_Date_SW.
    void StartPaymentDateRow(const QString& code);
    bool HasPaymentDateRow() const;
    QDate PaymentDateField(const QString& column) const;
    // The message of any exception, for the engine's prefixed error texts.
    static QString Message(const std::exception& e);

    TPostingRow memberChanges_, memberUnionChanges_, memberWorkChanges_, memberOtherChanges_;
    QStringList memberColumns_, memberUnionColumns_, memberWorkColumns_, memberOtherColumns_;
    std::unique_ptr<TtvnBatchSQLDataset> chargeTypeSDS_, chargeTypeItemSDS_, historyStructureSDS_;

private:
    void MakeChargeDataSets();
    void MakePaymentDateSet(TClientDataSet& ds);
    void MarkColumn(QStringList& columns, const QString& column);

    TPostingStatements statements_;
    // Per member table: the columns last read and the select of them.
    std::map<QString, std::pair<QStringList, QString>> memberReadSQL_;
    std::unique_ptr<TStoredProc> futureProc_;  // GET_FUTURE_TRANS_COUNT, prepared with the engine
    QString usedTransNo_;  // the number the current member took (returned to the reserve if it fails)
};

}  // namespace dues
