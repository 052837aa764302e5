#pragma once
// TCustDuesActivityDataForm: the data module of one open member transaction. It holds, in cached
// client data sets, the current receipt batch, the member transaction, its payment, the member's row
// and satellites, the member's open charges (unpaid, and paid by this payment) with their items, the
// member's paid-through rows and the activity details. Nothing reaches the database before the
// transaction is saved. The payment screen and the activity chooser work on its data sets; the
// edition layers derive from it and override its virtual slots.
//
// The data sets are built in code. The screens the module talks to are interfaces
// (DuesActivityHost.h); without them the module runs as for a batch process.
#include "dues/DuesExport.h"
#include "db/connection/ProgramDatabaseName.h"
#include "components/assistants/tvnDatasetAssistant.h"
#include "db/access/NoBDEDataSets.h"
#include "db/datasets/tvnParmDataset.h"
#include "db/datasets/tvnQueryProvider.h"
#include "db/datasets/tvnSQLDataset.h"
#include "dues/activity/DuesActivityHost.h"
#include "dues/activity/DuesBatchSelection.h"
#include "platform/data/ClientDataSet.h"
#include "framework/periods/Periods.h"
#include "platform/data/FieldType.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDatabase;
class THeldApply;
class TField;
class TSqlStatementCache;
namespace dues {
class TCustomChargeCalcForm;
class TPublicDatasetList;
}

class OSTRIVO_DUES_EXPORT TCustDuesActivityDataForm {
public:
    // The alias every data set reads through.
    static QString DatabaseAlias() { return ProgramDatabaseName(); }

    TCustDuesActivityDataForm();
    virtual ~TCustDuesActivityDataForm();
    TCustDuesActivityDataForm(const TCustDuesActivityDataForm&) = delete;
    TCustDuesActivityDataForm& operator=(const TCustDuesActivityDataForm&) = delete;

    // The module that is alive (null when none).
    static TCustDuesActivityDataForm* Instance();
    // The normalised modes: the database derives the paid-through rows from the charges and the credit
    // balance from the payments, inside each save's transaction.
    bool NormalisesCumulativeCharges() const { return NormalizeCumulativeCharges; }
    bool NormalisesCreditBalance() const { return NormalizeCreditBalance; }

    // --- what the module reads from around it
    // Options by name; the default reads the program's options form (empty without one).
    std::function<QString(const QString& name)> OptionValue;
    bool OptionIsOn(const QString& name) const;
    // Sets an option a rule keeps for next time (the next initiation's member type); the default sets
    // it in the program's options form (nothing without one).
    std::function<void(const QString& name, const QString& value)> StoreOptionValue;
    // The current user's code; the default is the update connection's user.
    std::function<QString()> CurrentUser;
    // Today (replaceable for tests).
    std::function<QDate()> Today;
    // The screens (all optional).
    IDuesPaymentScreen* PaymentScreen = nullptr;
    // The person's side: questions, messages, the charge-items window (DuesActivityHost.h). None for
    // a batch caller: each question gets its default, each message goes to UntoldMessages.
    IDuesActivityHost* Host = nullptr;
    // What the module had to tell with no host to tell it, oldest first; the caller records and clears it.
    QStringList UntoldMessages;
    // Puts a question to the host; without one, the question's default (DuesActivityHost.h).
    bool Ask(TDuesQuestion question, const QString& text);
    // Tells the host; without one the message goes to UntoldMessages and the debug log.
    void Tell(TDuesNote kind, const QString& text);
    TBatchSelectDialogFactory BatchSelectDialogFactory;
    TNewMemberDialogFactory NewMemberDialogFactory;
    // The activity the new-member dialog's person asked for at its last OK ("XX" for none).
    QString NewRequestedActivity = QStringLiteral("XX");
    // Runs the main window's member search in search-and-go mode; a chosen member comes back
    // through MemberSearchChose. Returns whether a member was chosen.
    std::function<bool()> RunMemberSearch;
    // Opens the member screen on a member.
    std::function<void(int memberTableId)> OpenMemberScreen;
    // Lines of the debug log.
    std::function<void(const QString& line)> DebugLog;
    // Asked after a save that another workstation's change refused (DuesActivityHost.h).
    TSaveConflictPrompt OfferReloadAfterConflict;
    // An open batch was chosen to be the user's default; the default stores option "LastBatchID".
    std::function<void(int batchId)> OnLastBatchChosen;
    // Before each new try while another workstation of the user makes his batch (empty: a short pause).
    std::function<void(int attempt)> BatchLockRetry;

    // --- periods and batches of the options
    // A period option as the end date of its period (module period type). The option holds a date as
    // the options write dates ("06/30/2024"); a period text ("06/2024") is read too. Empty: no date.
    // Anything else is refused with a message naming the option.
    QDate OptionPeriod(const QString& name);
    // The working period (option WorkingPeriod), raised to the first open period when earlier.
    QDate WorkingPeriodDate();
    // What the batch rules and the batch chooser need to know.
    TBatchSelectionSettings BatchSelectionSettings();

    // --- public properties
    bool IsNewTransaction() const;
    bool MostRecentTransaction() const;
    bool Receipted() { return GetReceipted(); }

    // --- public state
    bool BatchOpen = false;
    bool BatchIsInOpenPeriod = false;
    QString BlockMessage;
    bool BatchAction = false;
    bool NewTransactionBlocked = false;
    QString GlobalPeriodTypeString;
    TMoney AvailableRestricted;
    TMoney AvailableCredit;
    bool SysdbaOverrideRules = false;
    bool IgnorePaidThruIssues = false;
    bool SaveToClosedBatches = false;
    bool InsidePaymentSavePoint = false;
    bool MakingANewMember = false;
    bool AllowShort = false;
    bool DoingReceipt = false;
    bool StartingToInsertNewMember = false;
    bool ProgrammerEdit = false;
    bool InsideComputeChargeRoutine = false;
    bool InUnpaidChargeOnNewRecord = false;
    int PreviousMemberNumber = -1;
    QDate SystemBatchPeriod;
    QString DistrictCodeCongress = QStringLiteral("C");
    QString DistrictCodeSenate = QStringLiteral("S");
    QString DistrictCodeHouse = QStringLiteral("H");
    // Unit switches read at initialisation (the pay rules use them).
    bool AnyPayAddsAmountReceived = false;
    bool AutoPayAmtReceived = false;
    // The charge codes unpaid in the open transaction, "code=activity".
    QStringList UnPayChargeCodeList;
    TMoney MemberHistoryChargeAmount;
    bool StopAudits = false;
    bool OverrideDelete = false;
    bool MovingCharge = false;
    bool ManuallyChangingHistory = false;
    // The payment screen records the payment type in the member's history of the paid charges.
    bool DoMemberHistory = false;
    bool AlwaysUpdateUserOnTransaction = false;
    // Set while the program recomputes balances itself: the rules that follow the cashier's
    // choices are skipped.
    bool FInProgrammerBalanceCalc = false;

    // --- data sets
    TtvnBatchSQLDataset BatchSDS;
    TDataSource BatchSource;
    TtvnBatchSQLDataset TransactionBDS;
    TDataSource TransactionSource;
    TtvnBatchSQLDataset PaymentBDS;
    TtvnBatchSQLDataset MemberBDS;
    TDataSource MemberSource;
    TtvnBatchSQLDataset MemberWorkBDS, MemberOtherBDS, MemberUnionBDS;
    TtvnDatasetAssistant MemberDatasetAssistant;
    TtvnBatchSQLDataset ActivityDetailsBDS;
    // The activity details as one record with one field per ACTIVITY_STRUCTURE row (and the
    // transaction's key), written into the value rows of ActivityDetailsBDS. Open while the
    // structure has rows.
    TtvnBatchSQLDataset ActivityStructureBDS;
    TtvnParmDataset ActivityDetailsPDS;
    TtvnBatchSQLDataset ChargeTypeLookupBDS;
    // ChargeTypeClone2: the kinds list (codes with a periodic, count or money kind), by code.
    TClientDataSet ChargeTypeClone1, ChargeTypeCloneForLookup, ChargeTypeClone2;
    TtvnBatchSQLDataset ChargeTypeItemBDS, ChargeTypeItemSDS;
    TQuery AllChargesQuery;
    TQueryProvider AllChargesDatasetProvider;
    // Recreated for every transaction (RecreateClonedSourceDatasets).
    std::unique_ptr<TClientDataSet> AllChargesCDS;
    TClientDataSet UnpaidChargeBDS, PaidChargeBDS;
    TDataSource UnpaidChargeSource;
    TtvnBatchSQLDataset AllChargeItemsBDS;
    // The template of PaidThruBDS, which is made anew from it for every transaction.
    TtvnBatchSQLDataset PaidThruBDSStorage;
    std::unique_ptr<TtvnBatchSQLDataset> PaidThruBDS;
    std::unique_ptr<TClientDataSet> PaidThruClone1, PaidThruCloneDuesDisplay, PaidthruCloneWorkDuesDisplay;
    TtvnBatchSQLDataset MemberHistoryBDS;
    TtvnBatchSQLDataset AutoAuditBDS, AutoAuditDetailBDS, AuditFieldsBDS, AuditMainBDS;
    TtvnBatchSQLDataset NoteBDS, MemberCheckBDS, LastActivityBDS;
    TClientDataSet ActivityTypeBDS;
    TtvnBatchSQLDataset ActivityTypeBDS2, ActivityRequirementsBDS;
    TtvnBatchSQLDataset OtherTransactionsBDS;
    TtvnBatchSQLDataset MemberTypeSDS, MemberCardQuery;
    TtvnBatchSQLDataset ChargeTypeSecurityBDS, BatchTypeBDS;
    TtvnBatchSQLDataset AdjustMasterChargeBDS;
    TtvnBatchSQLDataset PaymentRequestSDS;
    TtvnBatchSQLDataset MemberDivisionBDS;
    // The payment types (the lookup module's) and the clone of those allowed for manual entry.
    TtvnBatchSQLDataset PaymentTypeBDS;
    TClientDataSet PaymentTypeClone2;
    TStoredProc FutureTransProc;
    TClientDataSet UnPaidChargeCloneCDS;

    // --- operations of this module
    void InitializeDataSets();
    void OpenBatch(int batchId, bool updateDefaultBatchId);
    void OpenTransaction(int transId);
    // The batch-open test: re-reads the batch row already selected (the argument is not used).
    bool BatchIsOpen(int batchId = 0);
    // Puts a data set into edit (insert when it is empty) unless it is editing already.
    static void VerifyEdit(TDataSet& dataSet);
    void IsolateThisCharge(TClientDataSet& cds, const QString& appliedValue, const QString& chargeCodeValue,
                           const QString& targetIndexFieldNames);
    void RefreshClone(TClientDataSet& source, const QString& cloneIndexFieldNames);
    // The sum of Charge_Amount over a charge data set's visible rows.
    static TMoney GetChargeAmount(TDataSet& charges);
    // A charge's period text of its code's period type.
    void EditTransaction(int batchId, int transId);
    bool CreateATransaction(int memberTableId);
    bool SearchForMemberAndCreateATransaction();
    // The main window's member search chose a member / pressed Insert.
    void MemberSearchChose(int memberTableId);
    void MemberSearchInsert();
    // The member-card scanner read a card.
    void CardScanned(const QString& text);
    bool SelectNewBatch(bool moveDefault);
    TDataSet* GetBatchDataset();
    void SetBAtchOpenStatus();
    void LockDownForm(bool switchToPayment);
    void DenyDuesActivityPaymentTab();
    void DuesFormClosing();
    void ShowPaymentScreenPage(const QString& pageName);
    void PayTypeFilter(bool filtered);
    // Save points of the open transaction's seven cached data sets. Marks nest: each SavePoints
    // pushes a set of marks that the matching RollbackPoints or ReleasePoints pops.
    void SavePoints();
    // Returns the data sets to the innermost marks and pops them. Never raises; what failed is
    // returned (empty when everything was restored) and written to the debug log.
    QStringList RollbackPoints();
    // The guarded work succeeded: pops the innermost marks, keeping the changes.
    void ReleasePoints();
    int SavePointDepth() const { return int(savePoints_.size()); }
    // Payment balances.
    void ComputeAvailableCredit();
    // Recalculates the payment row (made when there is none) and hands the balances to the payment
    // screen; the screen asks nothing back.
    void Recalc();
    // The payment's balances as the last recalculation left them.
    TPaymentBalances Balances();
    // The credit choices of the open payment (the payment screen's check boxes set them).
    TCreditChoices CreditChoices;
    // The credit the paid charges take from the member's balance (Used Credit), from the shortfall
    // and the available credit.
    static TMoney CreditUse(TMoney appliedAmount, TMoney paymentAmount, TMoney availableCredit);
    // PAYMENT_AMOUNT - the paid charges' total.
    TMoney GetPaymentCreditAmount();

    // --- virtual slots (the edition layers override them)
    virtual void BatchOpened() {}
    virtual bool KeepDeletedChargeInfo() { return false; }
    virtual void AfterLookupDivisions(const QString& /*warningLabel*/) {}
    virtual bool CheckFutureTransactions() { return true; }
    virtual bool GetDoConvenienceFeeOption();
    virtual void SetConvenienceFeePercent(TMoney value) { FConvenienceFeePercent = value; }
    virtual void SetConvenienceFeeChargeCode(const QString& code) { FConvenienceFeeChargeCode = code; }
    virtual void SetDoConvenienceFee(bool value) { FDoConvenienceFee = value; }
    virtual void SetConvenienceFeePaymentTypeCode(const QString& code) { FConvenienceFeePaymentTypeCode = code; }
    virtual TMoney GetConvenienceFeePercent();
    virtual void BeforeNewTransactionRow() {}
    virtual void SetDefaultPayType(const QString& payTypeCode);
    virtual void AfterSplitPartCreated() {}
    virtual void AfterSplitMasterReduced() {}
    virtual bool UseDefaultPaymentType() { return true; }
    virtual void AssignTransactionNumber();
    virtual bool SingleOpenPeriod();
    virtual bool SysdbaMayOverride();
    virtual bool SysdbaMayDelete();
    virtual void AfterNormalizedChargesApplied() {}
    virtual bool SpareSwitchA() { return false; }
    virtual void ValidateNonPeriodCharge(const QString& /*chargeCode*/, bool /*exempt*/) {}
    virtual bool ChargeCountsForTotals(int controlFlag, const QString& chargeCode);
    virtual bool SpareSwitchB() { return true; }
    virtual bool SaveRefused(bool /*fromSaveButton*/) { return false; }
    virtual void EnsurePayTypeFilter();
    virtual void AfterOpenDetailsFailed() {}
    virtual bool AuditValuesStillCurrent();
    virtual bool EditableInLaterPeriod() { return true; }
    virtual void AfterCommitTransaction() {}
    virtual QDate GetExtraPaidThruDate(const QString& /*chargeCode*/) { return {}; }
    virtual void SetTransactionUser();
    virtual QString GetDefaultPaymentSource();
    virtual void TakeBatchTypePaySource();
    virtual void ReopenDataset(TDataSet& dataSet);
    virtual void ApplyMoneyCharge(bool /*paid*/, const QString& /*chargeCode*/, TMoney /*amount*/) {}
    virtual bool IsLatestPaidCharge();
    virtual void ApplyAllChanges(bool /*reopen*/) {}
    virtual void AfterActivitySetUp() {}
    virtual void RecreateClonedSourceDatasets();
    virtual QString GetMemberCardNumber() { return {}; }
    virtual bool ChargeStatusHas(qint64 status, qint64 mask);
    virtual void FillSnapshotFields() {}
    virtual bool MemberMayTransact() { return true; }
    virtual QString GetDefaultPaymentType();
    virtual void AfterNewMemberDialog() {}
    virtual bool HasFutureTransactions(int memberTableId);
    virtual int FutureTransactionCount(int memberTableId);
    virtual bool CheckAuditDetailValues() { return false; }
    // The paid-through rows still hold what the transaction wrote (its AUTO_AUDIT_DETAIL_2 rows, the
    // continuous codes): false with BlockMessage set when a later change moved one. Asked only when
    // CheckAuditDetailValues is on (the edition's audit-detail check).
    virtual bool PaidThruAuditStillCurrent();
    virtual bool TransactionModifiable() { return true; }
    virtual QString DefaultDuesChargeCode() { return QStringLiteral("D"); }
    virtual QString DefaultWorkChargeCode() { return QStringLiteral("W"); }
    virtual bool RecordsMemberHistory() { return true; }
    // Records the payment's type in the member's history for each period the current charge of the data
    // set pays, under its charge type's FIELD_CODE_2 (nothing when that is empty or the charge has no
    // period). The rows are cached; the transaction's save writes them.
    virtual void RecordPaymentHistory(TDataSet& charges);
    // Sets a history value of the member and code for every period (module period type) from the one
    // that contains effectiveDate through batchPeriod, at least that one period. Only with
    // DoMemberHistory and RecordsMemberHistory.
    void RecordMemberHistoryValue(int memberTableId, const QString& chargeCode, const QString& value,
                                  const QString& fieldCode, const QDate& batchPeriod, const QDate& effectiveDate);
    virtual bool OfficialReceiptJustSet() { return false; }
    virtual bool CreditCardPaymentsLocked() { return true; }
    virtual void BeforeNewMemberDialog() {}
    virtual void AfterNewMemberDialogClosed() {}
    virtual QString MapScannedCardText(const QString& text) { return text; }
    virtual QString GetGeneratedCodeHint() { return QStringLiteral("Tools | Generated Codes: Code CNUM"); }
    // Membership card numbers come from the generator code of the member type (MEMBER_TYPE_CODE's
    // GENERATOR_CODE). With getNew a number is drawn into `number` (cancelled ones first) and the answer
    // is true; without, a number given is handed back to the generator for reuse, `number` is emptied
    // and the answer is false. A type without a generator code never draws: asking it for a number,
    // or giving it nothing, raises; a number of such a type is only emptied.
    virtual bool GetNewBookNumber(bool getNew, const QString& memberType, QString& number);
    // Inside the save's database transaction, just before the member row is written.
    virtual void BeforeMemberApplied() {}
    // Inside the save's database transaction, just before the payment row is written.
    virtual void BeforePaymentApplied() {}
    // A new payment row was made for the open transaction (still in insert).
    virtual void AfterNewPaymentRow() {}
    virtual void AfterTemplateRowAdded() {}
    virtual void SaveTemplateFile() {}
    virtual bool KeepOutOfHighestPaidThru(const QString& /*chargeCode*/) { return false; }
    // STATUS bits of transactions whose charges the paid-through history leaves out besides the reversed
    // and voided ones (the edition leaves out replacements too); the base none.
    virtual int PaidThruHistoryExcludedStatus() { return 0; }
    virtual bool ValidateBatch() { return true; }
    virtual void OpenTransactionDetails();
    virtual void OpenPaymentDetails();
    virtual QString GetPaymentTransactionCode() { return QStringLiteral("P"); }
    virtual QString GetMiscTransactionCode() { return QStringLiteral("V"); }
    virtual int CreateANewMemberWithMemberEnterForm(bool createTransaction, bool noSSNRequired);
    virtual void CloseFormDatasets();
    virtual int GetMeAnOpenBatch();
    virtual void InitializeGlobals();
    virtual QString GetDescendantPaymentTypeFilter() { return {}; }
    virtual void SafeFilter(TClientDataSet& cds, const QString& fieldName, const QString& startValue,
                            const QString& endValue);
    virtual void SafeFilter2(TClientDataSet& cds, const QString& fieldName, const QVariant& startValue1,
                             const QVariant& startValue2, const QVariant& endValue1, const QVariant& endValue2);
    // The edition's snapshot copy: Source's text into Target; once the transaction is saved (and
    // no official receipt was just set), only a Source whose value changed is copied.
    void CopySnapshotValue(TField& source, TField& target);
    virtual QString PublicGetDefaultActivityCode(TDataSet& /*memberDataset*/, bool /*automatic*/) { return {}; }
    // Saves the pending transaction before another one is opened (fromSaveButton false). The base
    // writes the cached changes of the transaction's data sets in one database transaction and
    // discards a new transaction in which nothing was entered. The full save with its checks
    // replaces it.
    virtual bool ValidatePayment(bool fromSaveButton);
    // The activity of the transaction is set up (the activity chooser's work; none without one).
    virtual void SetupActivity(const QString& activityCode, bool readOnly) {
        if (ActivityChoice)
            ActivityChoice->SetupActivity(activityCode, readOnly);
    }
    virtual bool ShouldFormBeReadOnly();
    // The activity a new transaction starts with (the activity chooser's default; without one, or when
    // it names none, the payment activity).
    virtual QString DefaultActivityCode() {
        const QString code = ActivityChoice ? ActivityChoice->GetDefaultActivity() : QString();
        return code.isEmpty() ? GetPaymentTransactionCode() : code;
    }
    // The activity chooser of the payment screen, which it installs while it is connected.
    IDuesActivityChoice* ActivityChoice = nullptr;
    // Discards every cached change of the open transaction's data sets but the transaction row.
    void RevertCachedChanges();
    virtual bool GetReceipted();

    // --- the payment row's calculated fields and rules
    void PaymentCalcFields();
    void PaymentBeforePost();
    void PaymentBeforeDelete();

    // The data sets whose cached changes one save writes, in write order.
    std::vector<TClientDataSet*> TransactionDatasets();

    // A date as the audit rows write it; none when the text is no date.
    using TMaybeDate = std::optional<QDate>;
    static TMaybeDate ParseAuditDate(const QString& text);

    bool DoConvenienceFee() const { return FDoConvenienceFee; }
    const QString& ConvenienceFeeChargeCode() const { return FConvenienceFeeChargeCode; }
    const QString& ConvenienceFeePaymentTypeCode() const { return FConvenienceFeePaymentTypeCode; }
    TMoney ConvenienceFeePercent() const { return FConvenienceFeePercent; }

    // === The payment road: charge-type rules, paying and unpaying, payment amounts, editing unpaid
    // charges, saving and deleting, the change audit and editability (CustDuesActivityChargeTypes, -Pay,
    // -Amounts, -UnpaidEdit, -Save, -Audit and -Editability.cpp).

    // --- charge types and charge queries
    // The current user's role; the default is the application connection's.
    std::function<QString()> CurrentRole;
    // Also offer the charge types of group "H".
    bool ShowAllCharges = false;
    virtual bool ChargeTypeAvailable(const QString& chargeCode, const QString& groupCode);
    // A charge-type row the lookup offers once ChargeTypeAvailable accepted its code (the edition's
    // rules narrow it); the base offers every such row.
    virtual bool ChargeTypeRowOffered(TDataSet& /*chargeType*/) { return true; }
    // Filters ChargeTypeCloneForLookup to the codes ChargeTypeAvailable offers.
    void ApplyChargeTypeLookupFilter();
    void SetChargeTypeClone(const QString& chargeCode);
    bool IsChargeCodeContinuous(const QString& chargeCode, TtvnPeriodType& periodType);
    virtual bool PaidThruOrderTestApplies();
    virtual void RequirePaidThruRow(const QString& chargeCode, TClientDataSet& paidThru);
    bool ChargeExists(const QString& chargeCode, bool paidOnly, bool unpaidOnly);
    bool UnpaidNegativeChargeExists(const QString& chargeCode, bool& negativeCharge);
    bool IsThereAnEditableCharge(const QString& chargeCode);
    bool HasSeveralPaidCharges(const QString& chargeCode);
    virtual int GetSystemCountForCharge(const QString& /*chargeCode*/) { return 0; }
    TMoney CalculateChargeAmount(const QString& chargeCode, int chargeQuantity);
    TMoney GetDefaultChargeAmount(const QString& chargeCode);
    // The module's charge calculator (made on first use through CreateChargeCalculator).
    dues::TCustomChargeCalcForm& ChargeCalculator();
    virtual std::unique_ptr<dues::TCustomChargeCalcForm> CreateChargeCalculator();
    virtual int ComputeCharge(int memberId, const QString& oldChargeCode, const QString& chargeCode, int oldChargeQty,
                              int chargeQty, bool deleting, TClientDataSet* charges, TClientDataSet* chargeItems,
                              TClientDataSet* paidThru, TClientDataSet* member, TClientDataSet* memberWork);
    virtual int GetChargeQuanToEndOfPeriod(const QString& chargeCode, const QDate& chargeDate);

    // --- validating an unpaid charge for payment
    virtual void PublicValidateUnpaidChargeForPayment(dues::TPublicDatasetList& list, const QString& activityCode,
                                                      QString& result);
    virtual void ValidateOldestChargeFirst(dues::TPublicDatasetList& list);
    bool RoleMayPayCharge(const QString& chargeCode);

    // --- paying and unpaying
    virtual bool PayCharge();
    virtual void Unpaycharge();
    virtual void ValidatePaidChargeForUnPayment();
    void PayAll();
    void PayAllOfOneType(const QString& chargeCode);
    void UnpayAll();
    void AutoApplyAll();
    bool UnpayThisChargeCode(const QString& chargeCode, const QString& targetIndexFieldNames);
    // The code's kind letter (the null character when empty), positioning the paid-through set on the
    // code when filterPaidThru is set and the kind keeps a row.
    virtual QChar GetChargeCodeDateVariable(const QString& chargeCode, TClientDataSet& paidThru, bool filterPaidThru);
    int GetUnpaidChargeQuantity(const QString& chargeCode);
    int GetPaidChargeQuantity(const QString& chargeCode);
    QDate GetChargeThruDate(const QString& chargeCode);
    virtual void CheckPaidThruOrder();
    virtual void RaiseDuplicateChargeError();
    virtual void CheckChargeDeletable();
    // Deletes the current unpaid charge under the delete rules; after the deletion the dates of a
    // discontinuous code are derived again from the charges left.
    void DeleteUnpaidCharge();
    void UnpaidChargeAfterDelete();
    // The user typed a new period (its text) for the current unpaid charge.
    void UserChangedUnpaidGridPeriod(const QString& newPeriodText);
    bool DoingAutoPay = false;
    bool FIsDiscontinuous = false;
    QString FOldChargeCode;
    int FDeletedChargeQuantity = 0;

    // --- payment amounts
    TMoney AmountToReceive();
    void FillAmountReceived();
    void SyncCreditBalances();
    bool SavePaymentRecord();
    void SetPaidthruMoney(const QString& chargeCode, TMoney paidAmount, TMoney chargeAmount, TMoney paidAmountOther1,
                          bool setPA, bool setCA, bool setPAO);
    virtual void BeforeCommitTransaction();
    // The normalised cumulative-charges mode's upkeep: the member's paid-through rows derived from the
    // stored charges (amounts by code, then the periodic codes' dates, then the count codes' counts
    // moved by what the save changed in their counted quantities).
    void RecalcPaidThruRows(const QVariant& member);
    // The member's counted paid and charged quantities by count code, as stored (GET_COUNTED_QUANTITIES).
    using TCountedQuantities = QHash<QString, std::pair<int, int>>;
    TCountedQuantities StoredCountedQuantities(const QVariant& member);
    // Taken inside the save's database transaction before the charges are written, once the member
    // row is (its write holds another workstation's save of the member until this one ends).
    void NoteCountedQuantitiesBeforeSave(const QVariant& member);
    void MovePaidThruCounts(const QVariant& member);
    std::optional<TCountedQuantities> CountedBeforeSave;

    // --- editing unpaid charges
    // The new-record, before-edit, before-post, cancel and delete rules of the unpaid list.
    void InstallUnpaidChargeRules();
    void UnpaidChargeNewRecord();
    void UnpaidChargeBeforeEdit();
    void UnpaidChargeBeforePost();
    void UnpaidChargeAfterCancel();
    virtual void ComputeUnpaidCharge(const QString& oldChargeCode, const QString& newChargeCode, int oldQuan,
                                     int newQuan);
    virtual void ActivityComputeUnpaidCharge(int oldQuan);
    void SimplyMakeACharge(const QString& chargeCode, int chargeQuantity);
    bool HasMultipleChargeItems(bool unpaidDataSet);
    // Gives each cached charge item the payment of its charge (none while the charge is unpaid): the
    // items of a member's earlier payments are then no longer read with every transaction.
    void MarkChargeItemsWithTheirPayment();
    TMoney GetSumCharges(int mask, bool includePaid);
    void InitForm();
    // Sets the read-only switches of the current unpaid charge's fields from its CONTROL_FLAG.
    void ResetUnpaidFieldAccess();

    // --- saving and deleting
    virtual bool ValidateTransaction();
    virtual void ApplyThisPaymentToDatabase(bool deleting, bool fromSaveButton, bool force);
    bool DeleteTrans(bool ask);
    virtual bool ChangesMadeSomeWhere(bool revert);
    virtual bool DatasetHasChanges(TClientDataSet* dataSet, bool cancel);
    virtual void ApplyDatasetChanges(TClientDataSet& dataSet);
    // A write refused because another workstation changed or holds the row: its own conflict check's
    // exception, or the server's lock, deadlock or update conflict.
    static bool IsWriteConflict(const std::exception& e);
    // Writes the member row; with the normalised credit balance without CREDIT_BALANCE, noting whether
    // the cached balance differs from the stored one.
    void ApplyMember();
    virtual void RemovePaymentCreditFromMember();
    void UndoUsingAudit(int transId);
    bool DoNotAuditChanges = false;
    int TransNumSave = 0;
    bool CreditBalanceChanged = false;
    // The rows one save wrote, by data set name (what a caller or test reads after a save).
    QStringList LastSaveWrites;

    // --- the change audit
    // Records the audited member-side changes of the cached data sets in AUTO_AUDIT and the paid-through
    // changes in AUTO_AUDIT_DETAIL_2 (run by the save before those rows are written).
    void RecordAuditRows();
    void RestorePaidThruFromAuditDetail();
    // The member's type and status before the open transaction: the OLD_VALUE of its AUTO_AUDIT rows
    // (MEMBER, MEMBER_TYPE_CODE / MEMBER_STATUS_CODE), else what the member row holds when it is first
    // edited. The member row shows them as OldMemberTypeCode and OldMemberStatusCode.
    void LoadOldMemberTypeAndStatus();
    // The text an audit row keeps of a value; AuditValueToVariant reads it back for a field.
    static QString AuditValueText(const QVariant& value);
    static QVariant AuditTextToValue(const QString& text, TFieldType type);
    bool FUseAutoAuditDetail = false;

    // --- editability
    bool TransDeletable() { return !ShouldFormBeReadOnly(); }
    virtual bool IsCreditCardPayment();
    virtual bool IsOnlinePayment();
    virtual bool BlockedCreditCardPayment();
    virtual bool WebPaymentChangeable();
    virtual bool ChargeIsLatestOfCode();
    bool LatestChargesTest();
    bool ChangesMade() { return ChangesMadeSomeWhere(false); }

    // === Split charges, removing and templating charges, the convenience fee, the charge-items window
    // and the read-only switch of the charge lists (CustDuesActivitySplit, -Templates, -ChargeItems.cpp).

    // --- split charges
    // Pays `amount` of the current unpaid charge as a new part; the charge (the master) keeps the
    // remainder and is protected against editing and deletion until it is whole again. Any error
    // returns the data sets to the marks taken on entry.
    void CreateSplitCharge(TMoney amount);
    // Gives the current paid part's amount and items back to its unpaid master (the part row and its
    // items are removed with deleteOldCharge). False when the master is not among the unpaid charges.
    bool MergeSplitCharge(int chargeId, bool deleteOldCharge);
    // Moves the item amounts of the part `partKey` out of (subtract) or back into the master at the
    // unpaid list's record number `masterRecNo`.
    void AdjustMasterItems(bool subtract, int partKey, int masterRecNo);
    // The parts already paid of a master charge and the master's adjustments (read-only lists the
    // payment screen shows for the current unpaid charge). Opening either drops the parts of the open
    // payment that are no longer among its paid charges.
    TtvnBatchSQLDataset PastPartialChargeBDS;
    void OpenPastPartialCharges(int masterChargeTableId);
    void OpenAdjustMasterCharges(int masterChargeTableId);
    void DropUnpaidPartsOfThisPayment();

    // --- removing charges
    // Deletes the unapplied charges of a code (only those of the open transaction unless deleteAll);
    // a charge the delete rules refuse is passed over.
    void DeleteUnpaidCharges(const QString& chargeCode, bool deleteAll);
    // Deletes the unpaid dues charges (those marked may-not-delete only with deleteAll); tells the
    // user when the activity chooser is visible.
    void DeleteOutstandingDuesCharges(bool deleteAll);
    // The activity chooser is on the screen (none yet: false).
    std::function<bool()> ActivityChooserVisible;
    // Zeroes the unpaid remainder of the current split charge and its items; pays it with doPayCharge.
    void RemoveRemainderofSplitCharge(bool doPayCharge);

    // --- charge templates
    // The unpaid charges saved for repeating: CHARGE_CODE, ToPayQuantity, Gross, Hours, Rate, UnitCost,
    // NewPaidThruDate; filtered to rows with a quantity.
    TClientDataSet TemplateCDS;
    void SaveChargeTemplate();
    // Makes the empty template data set when it is not open (the edition reads its file).
    virtual void OpenTemplateFile();

    // --- the convenience fee
    // Adds the convenience-fee charge for the payment amount (paidOnly does not change it).
    void AdjustConvenienceFeeCharge(bool paidOnly);
    // The activity chooser's charge makers, here until the chooser exists: an unpaid charge of
    // quantity 1 whose unit cost and amount are `amount`, priced; and the repricing of every unpaid
    // charge of a code.
    void CreateUserEditCharge(const QString& chargeCode, TMoney amount);
    void RecomputeUnpaidCharges(const QString& chargeCode);

    // --- read-only charge lists
    virtual void SetDatasetsReadOnly(bool readOnly);

    // --- the charge-items window
    // Has the host show the items of the master data set's current charge; editable only with
    // allowEdits and a charge whose items may be edited. On OK an edited sum that differs from the
    // charge amount by more than half a cent becomes the charge amount. Without a host nothing is
    // shown and nothing changes.
    void ShowChargeItems(bool allowEdits, TDataSet& masterDataset);
    bool EditingChargeItemsInGrid = false;
    TDataSet* AllChargeItemsMasterDS = nullptr;

    // The connection the module writes through: the application connection's update connection
    // when it has one.
    TDatabase& UpdateConnection();

    // === The module's face: what a batch caller and the payment screen drive a transaction with
    // (CustDuesActivityFace.cpp). A refusal raises the rule's error and leaves the cache as it was;
    // every change recalculates the payment (Recalc) and keeps the member's balances with it.

    // Opens a receipt batch for work; the user's default batch stays as it is.
    void OpenBatchForWork(int batchId);
    // Starts a new transaction of the member in the open batch (a pending one is saved first); false
    // when the batch or the member's state refuses one.
    bool StartTransaction(int memberTableId);
    // Opens a stored transaction of the open batch again (a pending one is saved first).
    void FindTransaction(int transactionTableId);
    // Adds an unpaid charge of the code: `quantity` periods (none: the code's default quantity) and,
    // for a charge of a period type, `periodEnd` as its period (none: the period that follows the
    // member's). Returns the new charge's key.
    int AddCharge(const QString& chargeCode, std::optional<int> quantity = {}, const QDate& periodEnd = {});
    // Gives an unpaid charge another quantity; it is priced again.
    void SetChargeQuantity(int chargeTableId, int quantity);
    // The period type of a charge code (ptNone for codes without one); an unknown code is refused.
    TtvnPeriodType ChargePeriodType(const QString& chargeCode);
    // The quantity a new charge of the code starts with.
    int DefaultChargeQuantity(const QString& chargeCode);
    // The new unpaid row's code, with its charge type's description.
    void SetNewChargeCode(const QString& chargeCode);
    // Pays or unpays one charge by its key; false when it is not in the list it would leave.
    bool PayChargeByKey(int chargeTableId);
    bool UnpayChargeByKey(int chargeTableId);
    // Removes an unpaid charge under the delete rules; false when it is not among the unpaid ones.
    bool RemoveChargeByKey(int chargeTableId);
    // Pays every counted unpaid charge (only those of `chargeCode` when given). Unlike PayAll, which
    // follows the payment screen's button, it pays with or without a screen.
    void PayAllCharges(const QString& chargeCode = {});
    // Pays `amount` of an unpaid charge as a part of it.
    void SplitCharge(int chargeTableId, TMoney amount);
    // Makes a charge as the program gives it (TProgramCharge), priced as a typed code is, with the
    // screen's steps; a refusal anywhere, a refused payment included, leaves the cache as it was.
    // Returns the charge's key.
    int MakeProgramCharge(const TProgramCharge& charge, const TProgramChargeSteps& steps = {});
    // The charge template's rows that have a quantity, to be paid.
    std::vector<TProgramCharge> TemplateCharges();
    // Applies the charge template: the paid charges are unpaid, then for each of its rows the unpaid
    // charges of the code are removed and the row's charge is made and paid. Returns the keys of the
    // charges made; none when a charge of a code may not be removed (the host is told why), the cache
    // then as it was.
    std::optional<std::vector<int>> ApplyChargeTemplate(const TProgramChargeSteps& steps = {});
    // Removes every unpaid charge of the code; false at the first the delete rules refuse (the host is
    // told why; the charges removed before it stay removed).
    bool RemoveUnpaidChargesOfCode(const QString& chargeCode);
    // Enters the payment's values (TPaymentEntry: unset members stay as they are).
    void SetPayment(const TPaymentEntry& entry);
    // The cashier's credit choices; the payment is recalculated with them.
    void UseCredit(const TCreditChoices& choices);
    // Saves the open transaction as the Save button does; false when a check refused it.
    bool SaveTransaction();
    // Deletes the open transaction (while the payment screen shows, the host is asked first).
    bool DeleteTransaction();
    // Drops the open transaction's cached changes.
    void RevertTransaction();

    // --- the cashier's entries (CustDuesActivityCashierEntry.cpp)
    // The quantity given the current unpaid charge, as its rules let it stand: at least 1 for a charge
    // marked minimum-one, and 1 or -1 when the code's unpaid charges have the other sign (unless the
    // charge's dates may skip). A changed quantity is written to the row, which stays in edit.
    TQuantityEntry AllowedChargeQuantity(int quantity);
    // The cashier's quantity for an unpaid charge: let stand as AllowedChargeQuantity says, then priced
    // again from `fromQuantity` (none: the quantity the row held), even when it is the quantity it held.
    TQuantityEntry EnterChargeQuantity(int chargeTableId, int quantity, std::optional<int> fromQuantity = {});
    // The amount received while the cashier types it: the payment row stays in edit (EnterAmountReceived
    // posts it when the entry is left) and the balances follow. False when the row holds the amount.
    bool TypeAmountReceived(TMoney amount);
    // The amount received as the entry is left: posted even when the row holds it already, so the
    // member's balances are kept with the payment.
    void EnterAmountReceived(TMoney amount);
    // The amount received becomes the paid charges' total (Applied Amount), which is returned; the
    // payment row stays in edit.
    TMoney ReceiveAppliedAmount();
    // A new payment type and check number for the saved payment, saved at once. False when both are as
    // they were; refused before anything changes on a closed batch (unless the rules are suspended);
    // on any failure the cached payment is as it was.
    bool ChangePaymentTypeAndNumber(const QString& paymentType, const QString& checkNumber);
    // The convenience fee made anew for the amount received and paid with the fee's payment type; with
    // payAllFirst every unpaid charge is paid before the fee is reckoned. All or nothing: a refusal
    // leaves the earlier fee and payment as they were.
    void AddConvenienceFee(bool payAllFirst);
    // The receipt number of the open payment (drawn by the caller inside the save that writes it).
    void SetReceiptNumber(const QString& number);
    // The member's e-mail address for e-receipts: trimmed, and refused unless it has an "@" and no space.
    // The transaction's save writes it.
    void SetMemberEmailAddress(const QString& address);

    // === Quick pay, the activity chooser's hand-over, the member history of payments and the address
    // check after a save (CustDuesActivityQuickPay, -ChoiceFormHandOver, -PaymentHistory and
    // -AddressCheck.cpp).

    // --- quick pay
    // Applies a quantity to the charge of one quick-pay row (the caller's small data set with
    // CHARGE_CODE, CTID_Paid, CTID_Unpaid, UnitCost, NewPaidThruDate, Gross, Rate and Hours): its paid
    // charge is unpaid, then the row's unpaid charge is priced for the quantity and paid, or deleted at
    // quantity 0; a row without a charge gets a keyboard charge, made and paid through the payment
    // screen (IDuesPaymentScreen::MakeAKeyboardCharge). The row's keys follow. A refusal leaves the
    // charges and the row as they were.
    void CreateOrReplaceCharge(TDataSet& quickPayRow, int quantity);

    // --- the activity chooser's hand-over
    // The lookup module's status look-up (installed by the program; none in a batch process).
    TDataSet* StatusLookupDataSet = nullptr;
    // The record of data sets and callbacks the chooser reads (the payment screen's callbacks only
    // while there is a payment screen).
    TActivityChoiceHandOver ActivityChoiceHandOver();
    // Hands the record to the payment screen's chooser; nothing without a payment screen.
    void ConnectDataSetsAndMethodsToChoiceForm();
    bool LegacyPayCharge(bool refreshGrids);
    void LegacyUnPayCharge(bool refreshGrids);
    // The chooser's switches: each sets its flag and answers the value it had.
    bool SetMovingCharge(bool value);
    bool SetProgrammerEdit(bool value);
    bool SetInsideComputeCharge(bool value);
    bool SetManualHistoryChange(bool value);
    // 1 (Monday) to 7 (Sunday).
    static int ISOWeekday(const QDate& date);
    // The working days (Monday to Friday) of the date's month before the date.
    static int WorkingDaysIntoMonth(const QDate& date);
    // The date lies past the middle of its month's working days.
    static bool PastHalfwayInMonth(const QDate& date);
    // The first (or last) Monday-to-Friday day of the office period that holds the date.
    virtual QDate GetFirstOrLastWorkingDayofPeriod(bool first, const QDate& date);
    virtual void RevertMemberHistoryChanges() {}

    // --- the member history of payments
    // The history fields per charge code; the history view (one record per code and period, a text
    // field per history field); the chooser's history rows; the transaction's history audit rows
    // (AUTO_AUDIT_DETAIL); the scratch paid-through row of a trial price; the payment types of one
    // code's charges.
    TtvnBatchSQLDataset MemberHistoryStructureSDS;
    TtvnParmDataset MemberHistoryPDS;
    TClientDataSet ProxyMemberHistoryCDS;
    TtvnBatchSQLDataset HistoryAuditBDS;
    TClientDataSet DummyPaidThruBDS;
    TtvnBatchSQLDataset MemberHistoryChargePaymentSDS;
    // The charge code the history view shows.
    QString MemberHistoryCode;
    // Removes the history rows of a charge's periods (from periodEnd back, `quantity` of them). With
    // eraseValues the value row goes too and is booked back by the old payment type: group "V" gets an
    // "AD" credit of the value re-priced for the member's type (paid by this payment with applied),
    // "R" takes one off the member's "D" count, never below 0. Cached; the save writes it.
    void ErasePaymentHistory(const QString& chargeCode, int quantity, bool applied, bool eraseValues,
                             const QDate& periodEnd);
    // What a charge of the code would cost a member of another type for that period; every data set
    // it touches is as before when it returns.
    TMoney ChargeAmountForMemberType(const QString& chargeCode, const QString& memberTypeCode, int quantity,
                                     const QString& value, const QDate& periodEnd);
    // The group of a payment type (empty when unknown).
    QString GetPayTypeGroup(const QString& paymentTypeCode);
    // The codes the payment screen's history box offers: every charge code, unfiltered.
    QStringList MemberHistoryChargeCodes();
    // Reopens the history view for a code (the payment screen's box), at its last row.
    void ReOpenMemberHistory(const QString& chargeCode);

    // --- the member's address after a save
    // The address corrector (MainAddressCorrector; the program installs it, none: the checks stay off).
    IDuesAddressCorrector* AddressCorrector = nullptr;
    // The member's division rows the districts go to (by default MemberDivisionBDS).
    TClientDataSet* DivisionDataset() const { return FDivisionDataset; }
    void SetDivisionDataset(TClientDataSet* value);
    // Verifies the member's address and refreshes the districts and county, by the corrector's modes.
    virtual void VerifyAddress();
    virtual void UpdateDivisions(const QString& warningLabel);
    virtual void DeleteDivisions();
    virtual void LookupMemberDivisions(const QString& warningLabel);

protected:
    // Runs VerifyAddress after a save's commit: a failure drops what the check changed and becomes a
    // warning, the saved transaction staying saved in the cache too.
    void CheckAddressAfterSave();
    void OpenDivisionDataset();
    void StoreDistrict(const QString& typeCode, const QString& district, const QString& state);
    TClientDataSet* FDivisionDataset = &MemberDivisionBDS;
    // Set while ChargeAmountForMemberType prices its trial row.
    bool FTrialPricing = false;
    // The day an erase of history began: every row it books or prices is dated with it, without
    // asking the clock again for each period. Invalid outside an erase.
    QDate FErasingDay;
    // Today as the rows being made should carry it: the erase's day inside one, else Today().
    QDate ChargeDay() const;
    // New charges' keys drawn ahead for the credits an erase books, used up front first and dropped
    // when the erase ends. Empty outside an erase.
    std::vector<int> FErasingKeys;
    // The key of a new charge row: the next one drawn ahead, else one from the generator.
    int NewChargeKey();
    void ConfigureHistoryDataSets();
    void OpenMemberHistoryOf(int memberTableId);
    void BookHistoryCredit(TMoney amount, bool applied);
    void PrepareDummyPaidThru(const QString& chargeCode, const QDate& periodEnd);
    // The items a trial price writes: the item fields of AllChargeItemsBDS, nothing else, no change
    // log. The calculator only deletes and appends the trial row's own items, which are thrown away.
    TClientDataSet FTrialChargeItems;
    TClientDataSet& PrepareTrialChargeItems();
    void LayOutMemberHistoryView();
    void MemberHistoryBeforeEdit();
    void Log(const QString& line);
    // Opens the activity-detail view over the transaction's value rows (closed while the structure
    // has no rows).
    void OpenActivityDetailsView();
    void ConfigureDataSet(TtvnBatchSQLDataset& dataSet, const QString& name, const QString& sql);
    void MakeDisplayClone(std::unique_ptr<TClientDataSet>& clone, const QString& name, const QString& chargeCode);
    void WriteNewMemberRows(INewMemberDialog& dialog);
    void ReleaseClonedDatasets();
    // After a save or delete refused by another workstation's change (its database transaction rolled
    // back): tells the cashier, drops the cached changes and reads the stored transaction again, or
    // closes it when the reload is declined (a silent abort). A refused first save also ends in a silent
    // abort, the transaction back to its empty start.
    void HandleSaveConflict(bool deleting, bool firstSave, int transKey, const QVariant& memberKey,
                            const QString& serverText);

    bool FDoConvenienceFee = false;
    QString FConvenienceFeeChargeCode, FConvenienceFeePaymentTypeCode;
    TMoney FConvenienceFeePercent;
    QString FDefaultPaySource, FDefaultPayType;
    bool NewBatchCreated = false;
    bool FMostRecentTransaction = true;
    bool AvoidLockingDownFormInSelectNewBatch = false;
    bool NormalizeCreditBalance = false;
    bool NormalizeCumulativeCharges = false;
    QString LastCommand;
    int FPeriodChargeTypeCount = -1;

private:
    struct Marks {
        int Values[7] = {0, 0, 0, 0, 0, 0, 0};
    };
    std::vector<TClientDataSet*> SavePointDatasets();
    // Gives the current unpaid charge `quantity` (under AllowedChargeQuantity's rules when asked) and
    // prices it again from `fromQuantity`; posted, and the payment recalculated.
    TQuantityEntry RepriceCurrentCharge(int quantity, int fromQuantity, bool underQuantityRules);
    std::vector<Marks> savePoints_;
    std::unique_ptr<dues::TCustomChargeCalcForm> chargeCalc_;
    // The write of the save in progress (null outside a save).
    THeldApply* heldApply_ = nullptr;
    // Sets FUseAutoAuditDetail once: whether the database has AUTO_AUDIT_DETAIL_2.
    void FindAutoAuditDetail();
    bool FUseAutoAuditDetailKnown = false;
    QString oldMemberTypeCode_, oldMemberStatusCode_;
    bool dataSetsInitialized_ = false;
    // The statements every save runs besides its data sets' (the member's stored credit, the export
    // mark, the normalised upkeep), prepared at the first save and kept while the module lives, as
    // the data sets keep their write-backs.
    TSqlStatementCache& SaveStatements();
    std::unique_ptr<TSqlStatementCache> saveStatements_;
};

// Marks the module's data sets for the guarded work of a scope. Left by an exception, the scope runs
// its hook (which cancels the pending edit of the row being worked on) and returns the data sets to
// the marks; left otherwise, it keeps the changes and lets the marks go. Rollback returns to the
// marks at once (a trial computation). Nothing is raised out of the scope's end.
class OSTRIVO_DUES_EXPORT TDuesSavePointScope {
public:
    using THook = std::function<void()>;
    explicit TDuesSavePointScope(TCustDuesActivityDataForm& module, THook beforeRollback = {})
        : module_(module), beforeRollback_(std::move(beforeRollback)), exceptions_(std::uncaught_exceptions()) {
        module_.SavePoints();
    }
    ~TDuesSavePointScope() {
        if (done_)
            return;
        if (std::uncaught_exceptions() > exceptions_) {
            Rollback();
            return;
        }
        module_.ReleasePoints();
    }
    TDuesSavePointScope(const TDuesSavePointScope&) = delete;
    TDuesSavePointScope& operator=(const TDuesSavePointScope&) = delete;
    // Only while `condition` holds at an exception are the data sets returned (a save that closed the
    // transaction leaves them alone).
    void RollBackOnlyIf(std::function<bool()> condition) { condition_ = std::move(condition); }
    QStringList Rollback() {
        done_ = true;
        if (beforeRollback_) {
            try {
                beforeRollback_();
            } catch (...) {
            }
        }
        if (condition_ && !condition_()) {
            module_.ReleasePoints();
            return {};
        }
        return module_.RollbackPoints();
    }

private:
    TCustDuesActivityDataForm& module_;
    THook beforeRollback_;
    std::function<bool()> condition_;
    int exceptions_ = 0;
    bool done_ = false;
};
