#pragma once
// TCustORVUDuesActivityDataForm: the union edition's first layer over the dues engine. It overrides
// the engine's virtual slots where the international office's rules, its official receipts and edit
// locks, and its card numbers differ from the base engine.
#include "dues/DuesExport.h"
#include "dues/activity/CustDuesActivityDataForm.h"

#include <functional>

class OSTRIVO_DUES_EXPORT TCustORVUDuesActivityDataForm : public TCustDuesActivityDataForm {
public:
    TCustORVUDuesActivityDataForm();
    ~TCustORVUDuesActivityDataForm() override;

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
    virtual bool DoValidateJobDate() { return true; }
    // A new job class needs a new job-class start date.
    virtual void ValidateJobDate();
    // Cash-only members may pay only in cash or by money order.
    void SetCashOnlyFilter(bool cashOnly);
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
    // Option "DeathBenefitEnabled", read when the globals are initialised.
    bool DBEnabled = false;
    // The member's death-benefit paid-through row (with DBEnabled; made when details open).
    std::unique_ptr<TClientDataSet> PaidThruCloneDBDisplay;
    QString LastPaymentNote;
    // Unsaved changes as the activity forms ask: every activity but "CN", 'X' and 'F' counts as changed.
    bool PublicChangesMAdeSomewhere();
    // The payment screen shows the activity page for activity 'A', else its payment page when it allows it.
    void AfterActivitySetUp() override;
    void OpenPaymentDetails() override;
    // The member's basic-dues paid-through date before the open transaction: for a new one the 'D'
    // paid-through row as the transaction opens; for a saved one its activity parameter
    // OLD_PAID_THRU_DATE (none without that parameter: the stored row already holds the transaction).
    QDate FPaidThruPriorToThisTransaction;
};
