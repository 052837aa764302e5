#pragma once
// TCustORVUDuesActivityDataForm: the union edition's first layer over the dues engine. It overrides
// the engine's virtual slots where the international office's rules, its official receipts and edit
// locks, and its card numbers differ from the base engine.
//
// The rules are split by topic: the charge and payment rules (CustORVUDuesActivityRules.cpp), the
// save's validation and official receipts (CustORVUDuesActivityValidation.cpp), the edit locks
// (CustORVUDuesActivityLocks.cpp) and the rule exception with its right (CustORVUDuesActivityException.cpp).
#include "dues/DuesExport.h"
#include "dues/activity/CustDuesActivityDataForm.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class OSTRIVO_DUES_EXPORT TCustORVUDuesActivityDataForm : public TCustDuesActivityDataForm {
public:
    TCustORVUDuesActivityDataForm();
    ~TCustORVUDuesActivityDataForm() override;

    // The edition module that is alive (null when none, or when the live module is the base).
    static TCustORVUDuesActivityDataForm* EditionInstance();

    // --- fields of the layer
    // The member's basic-dues paid-through date before the open transaction.
    QDate FPaidThruPriorToThisTransaction;
    // Kept by the layer; no rule reads it.
    QDate FPPaidThruBeforeThisTransaction;
    // Option "DeathBenefitEnabled", read at creation.
    bool DBEnabled = false;
    // True while a reversal runs.
    bool Reversing = false;

    // --- what the layer reads from around it
    // Whether the current user's role holds an "OPTION" right (TVN_ROLE_DATA flags above 0, or the
    // administrator role). The default asks the application connection's rights layer; without one
    // no right is held.
    std::function<bool(const QString& subObject)> RoleHasOptionRight;
    // The program's own login was completed (the default: the application connection's login state).
    // The user name "SYSDBA" counts as the administrator only after it.
    std::function<bool()> LoginChecked;
    // The main window's ATL security setting (default off).
    std::function<bool()> AtlSecurityOn;
    // The current user is the checked database administrator: the name and the program's login.
    bool CheckedSysdba();

    // --- properties
    // Rules suspended for this transaction. Setting it on requires the role right
    // "$DUES_RULE_EXCEPTION" (refused with a message, nothing changed, otherwise) and records the use
    // in AUDIT_MAIN with the transaction; setting it off always passes.
    bool RuleException() const { return FRuleException; }
    void SetRuleException(bool on);
    QString RuleExceptionMessage() {
        QString text;
        GetRuleExceptionMessage(text);
        return text;
    }
    bool DoExtraInputCharge() { return GetDoExtraInputCharge(); }
    int CompliantStatus() { return GetCompliantStatus(); }
    // False when the compliance status carries bit 8.
    bool MemberAllowedTransactions();
    bool Voided();
    bool Reversed();
    bool IsReplacement();

    // --- public operations of the layer
    // The member's basic-dues paid-through date is more than three periods before the batch period.
    bool InArrears();
    // The batch period is not before option "FirstOpenPeriod".
    bool BatchHasNotBeenReported();
    // The transaction is reported to the international office (a DISPLAY_CODE).
    bool IsIOActivity();
    // Sets (or clears) the priority bits of the current unpaid charge.
    void MarkPriorityCharge(bool setOn);
    // The payment types offered: cash and money order only, or those allowed for manual entry.
    void SetCashOnlyFilter(bool cashOnly);
    // Whether the transaction is an official receipt of the international office (counts dropped).
    bool IsOfficialReceipt();
    // A charge is negative for the rules: below -0.001, or a 'D' charge of negative quantity, and its
    // code is none of the codes never counted as negative.
    static bool IsNegativeCharge(TMoney amount, const QString& chargeCode, int quantity);
    // The receipt codes of the international office ("1", "3", "5", "7", "9", "11", "25").
    static bool IsReceiptIOCode(const QString& ioCode);
    // The IO codes whose items may not be edited in the charge-items window.
    static bool IsLockedIOCode(const QString& ioCode);

    // --- new virtual slots of the layer
    virtual void RaiseReinstatementDuesError(const QDate& minPaidThru);
    virtual bool CheckUnvoidedDuesBeforeRefund() { return true; }
    virtual bool ChargeAllowedInActivity(const QString& /*activityCode*/, const QString& /*chargeCode*/,
                                         bool /*refund*/, bool /*negative*/) {
        return false;
    }
    virtual void ValidateChargeSign(bool negative, const QString& activityCode, bool refundAccepted,
                                    const QString& chargeCode);
    virtual void CopyExtraChargeInputs(TDataSet& /*sourceCharges*/) {}
    virtual bool GetDoExtraInputCharge() { return false; }
    virtual bool ForbidMixedChargeSigns() { return true; }
    virtual void MapReceiptIOCode(const QString& ioCode, QString& code) { code = ioCode; }
    virtual bool SkipRefundRules() { return false; }
    // The working-fee path stays inactive in both layers: its data set is never built.
    virtual bool UsesWorkingFees() { return false; }
    virtual void GetRuleExceptionMessage(QString& text);
    virtual int GetCompliantStatus();
    virtual void GetNSFNoteTypeCode(QString& code) { code.clear(); }
    virtual bool DoValidateJobDate() { return true; }
    virtual bool CashOnlyAfterNSF() { return true; }
    // Only the working-fee path restores a period; it is inactive.
    virtual void RestoreWorkingFeePeriod(const QDate& /*period*/) {}
    virtual void GetChargeItemIOCode(const QString& chargeCode, int itemNumber, QString& ioCode);
    virtual int GetNSFChargeControlFlags() { return 0x48050006; }
    virtual bool IsOfficialReceipt(int& ioCount, int& luCount, bool& negInIO);

    // --- overrides of the base's slots
    void RaiseDuplicateChargeError() override;
    bool SysdbaMayDelete() override;
    bool PaidThruOrderTestApplies() override;
    bool AuditValuesStillCurrent() override;
    bool EditableInLaterPeriod() override;
    bool ShouldFormBeReadOnly() override;
    bool ValidateTransaction() override;
    bool CheckAuditDetailValues() override { return CheckAuditDetailFor(); }
    bool TransactionModifiable() override;
    bool OfficialReceiptJustSet() override;
    void CheckChargeDeletable() override;
    bool KeepOutOfHighestPaidThru(const QString& chargeCode) override { return chargeCode == QStringLiteral("D"); }
    int PaidThruHistoryExcludedStatus() override { return 0x4000; }
    void OpenPaymentDetails() override;
    bool PayCharge() override;
    void ValidatePaidChargeForUnPayment() override;
    void ComputeUnpaidCharge(const QString& oldChargeCode, const QString& newChargeCode, int oldQuan,
                             int newQuan) override;
    void ActivityComputeUnpaidCharge(int oldQuan) override;
    QString GetPaymentTransactionCode() override { return QStringLiteral("X"); }
    int GetChargeQuanToEndOfPeriod(const QString& chargeCode, const QDate& chargeDate) override;
    void PublicValidateUnpaidChargeForPayment(dues::TPublicDatasetList& list, const QString& activityCode,
                                              QString& result) override;
    bool ChargeTypeRowOffered(TDataSet& chargeType) override;

    // --- the queries of the layer's rules
    // Applied charges of a code of the member in batches of one period (not voided, reversed or
    // replacements): :Charge_code, :MemberID, :BatchPeriod.
    TtvnBatchSQLDataset ChargePaidThisMonthQuery;
    // The member's later transactions that were reported and stand: :MemID, :TransDate.
    TtvnBatchSQLDataset LatestTransactionQuery;
    // The member's transactions of one batch period with their charges: :MTID, :PERIOD.
    TtvnBatchSQLDataset PaymentHistorySDS;
    TtvnBatchSQLDataset JobClassSDS;
    TtvnBatchSQLDataset MemberCustomBDS;

    // Card numbers, social-security numbers and new members (CustORVUDuesActivityCardNumbers.cpp)
    // Issues a card number of NewType's generator to the member (up to five draws, until one belongs to
    // no other member) and records it in the activity parameters. A member who moves from a type (oldType
    // not empty) keeps a permanent card number: false, nothing changes. Five taken draws leave the member
    // without a card number and raise.
    bool SetNewCardNumber(const QString& oldType, const QString& newType);
    // The card number (any case) belongs to a member other than memberTabId; "TEMP" and "IOCORR" never do.
    bool DoesThisCardNumberExist(int memberTabId, const QString& cardNumber);
    // Another member than memberTableId has this social-security number (compared enciphered when the
    // office keeps them enciphered).
    bool DoesThisSSNExist(int memberTableId, const QString& ssn);
    // A whole number above 5999999 (trimmed): a card a change of member type keeps.
    static bool HasPermanentCardNumber(const QString& cardNumber);
    QString GetMemberCardNumber() override;
    void AfterNewMemberDialog() override;
    // The base's new member, then the activity the dialog asked for started on the payment screen.
    int CreateANewMemberWithMemberEnterForm(bool createTransaction, bool noSSNRequired) override;
    // A card number the save writes is checked again inside its transaction (claimed first, so that a
    // second workstation giving the same card waits for this one and then finds it taken).
    void BeforeMemberApplied() override;
    // The activity chosen in the new-member dialog; "XX" for none.
    QString FNewActivityForNewMember = QStringLiteral("XX");
    // Whether the office keeps SSNs enciphered (default: the main window's setting), and the cipher
    // that gives a number's stored form (default: the program's SSN helper, which refuses until it
    // has its key).
    std::function<bool()> SSNsEncrypted;
    std::function<QString(const QString& ssn)> EncipherSSN;
    // Opens the payment screen (the main window's payments item) when a new member's activity needs it.
    std::function<void()> OpenPaymentScreen;

    // Member-side rules (CustORVUDuesActivityMemberRules.cpp)
    // The member's identity copied onto the transaction (only the changed fields once it was saved).
    void FillSnapshotFields() override;
    // Posts the member row's pending edit; true when its address changed, which dates the change and,
    // with markBadAddress, marks a member whose address lost a required part as bad-address (or offers
    // to clear the mark when the address is whole again).
    bool AddressValuesChanged(bool markBadAddress);
    // A new job class needs a new job-class start date.
    virtual void ValidateJobDate();
    int GetSystemCountForCharge(const QString& chargeCode) override;
    // The end of the quarter that holds the batch period.
    virtual QDate GetTargetQuarterlyChargeThruDate();
    void OpenTransactionDetails() override;
    void SetDatasetsReadOnly(bool readOnly) override;
    // A payment's note carries over into the next new payment (option "PaymentCommentsPersist").
    void BeforePaymentApplied() override;
    void AfterNewPaymentRow() override;
    // The death-benefit count of the member as "count/limit" (for example 12/40); empty without a "DB" row.
    QString DBDisplay();
    // The member's death-benefit paid-through row (with DBEnabled; made when details open).
    std::unique_ptr<TClientDataSet> PaidThruCloneDBDisplay;
    QString LastPaymentNote;
    // Unsaved changes as the activity forms ask: every activity but "CN", 'X' and 'F' counts as changed.
    bool PublicChangesMAdeSomewhere();
    // The payment screen shows the activity page for activity 'A', else its payment page when it allows it.
    void AfterActivitySetUp() override;

    // Voiding and reversing (CustORVUDuesActivityVoid.cpp)
    // Voids the open transaction in its own batch: the charges of earlier transactions it paid are owed
    // again, its own unpaid charges go, the member's fields it changed come back from its audit rows,
    // and it is marked void. False when the person declined (nothing changed); raises after undoing the
    // cached changes when the void fails.
    virtual bool VoidTransaction();
    // Reverses the open transaction (oldTransId) into an open batch chosen in the batch dialog: a
    // replacement pays the negation of its charges and payment; with nsf the payment's charges are owed
    // again with the returned-payment mark, a fee is charged and a priority note written. Everything is
    // written in one database transaction; on failure nothing is kept and the old transaction is open
    // again as it was. Returns the replacement's key; a cancelled batch choice aborts silently.
    virtual int ReverseTransaction(int oldTransId, int memberId, bool nsf);
    // Inserts the returned-payment note of the open replacement.
    void MakeNSFNote(const QString& oldTransNo, const QDate& oldPaymentDate);
    // Asks for the reason of a void (option "VoidComment"): the answer, or none for Cancel. Unset (a
    // batch caller), no reason can be given and the void is declined.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt)> VoidReasonPrompt;
    // The activity chooser's undoing of a reversed activity, run with the old transaction open again
    // inside the reversal's database transaction (its writes commit with the reversal). Empty while no
    // chooser is open: those steps are skipped.
    std::function<void()> UndoReversedActivity;
    // Reads the receipt-batch screen's batch list again after a reversal put its replacement into a
    // batch the batch dialog made. Empty while no batch screen is open.
    std::function<void()> ReopenBatchList;
    // Refuses a transaction already voided, reversed or a replacement with its block message.
    void RefuseVoidedOrReversed();

protected:
    bool FRuleException = false;
    int FCompliantStatus = 0;
    // The member type the rules judge by: the type before this transaction when the audit holds one.
    QString RulesMemberType();
    QString MemberText(const char* field);
    QString TransactionText(const char* field);
    // The transaction's activity for the rules: one never set up counts as a payment.
    QString RulesActivity();
    qint32 TransactionStatus();
    TtvnPeriodType LocalPeriodType();
    QDate BatchPeriod();
    // The audit-detail check also runs for activities "CN" and 'I'.
    bool CheckAuditDetailFor();

private:
    void InstallIOItemLock();
    void LockIOItem();
    void RefundRules(const QString& activityCode);
    void InnerRules(dues::TPublicDatasetList& list, const QString& activityCode, bool negative);
    void OuterRules(const QString& activityCode, bool negative);
    void CountReceiptChargeTypes(bool allItems, int& ioCount, int& luCount, bool& negInIO);
    void SetEffectiveDateFromDuesPaid();
    void RecordRuleExceptionUse();
    void SetNewChargeControlBits();
};
