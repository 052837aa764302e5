#pragma once
// TCustORVUDuesActivityForm: the union edition's layer of the payment screen. Around a saved payment it
// adds voiding, reversing and returned payments (NSF) through the edition engine, the printed receipt,
// cash-only members, the pink status of flagged transactions and the administrator's rule exception.
// The button rules are in EditionButtonRules; this class gathers their facts from the engine.
#include "entry/EntryExport.h"
#include "entry/payment/CustDuesActivityForm.h"
#include "entry/payment/edition/EditionButtonRules.h"
#include "entry/receipts/EReceiptReport.h"

class TCustORVUDuesActivityDataForm;
class TtvnPrinter;
class TtvnDocumentManager;
class TDataSet;
class QMenu;

class OSTRIVO_ENTRY_EXPORT TCustORVUDuesActivityForm : public TCustDuesActivityForm {
    Q_OBJECT
public:
    explicit TCustORVUDuesActivityForm(QWidget* parent = nullptr);
    ~TCustORVUDuesActivityForm() override;

    // The edition engine (null when the living engine is the base one).
    TCustORVUDuesActivityDataForm* EditionEngine();

    // --- commands
    void VoidBtnClick();
    void ReversalBtnClick();
    void NSFBtnClick();
    void ExceptionBtnClick();
    void TransMedicBtnClick();
    // E-Receipt: refused for member types outside "BA,FP,SR" before anything is saved.
    void EditionEReceiptClick();
    void PaymentTypeMessageClick();
    // Ctrl+D and Ctrl+W: a charge of the code with its default quantity, paid with `pay`.
    void AddKeyboardCharge(const QString& chargeCode, bool pay, bool focusUnitCost);

    // --- virtual operations of the layer
    virtual QString ReceiptPrinterJobType();
    virtual bool QuickDuesAllowed();
    virtual bool KeyboardChargesAllowed() { return true; }
    virtual bool UseAlternativeReceipt() { return true; }
    virtual bool IsEReceiptMemberType(const QString& memberType) { return ::IsEReceiptMemberType(memberType); }
    virtual QString EReceiptReportFileName() { return QStringLiteral("BA_E_RECEIPT.RTM"); }

    // The engine's hook for a reversal's undoing of the reversed activity: the open chooser's, or empty
    // when no chooser is open or it keeps no such steps. Installed for the length of a Reversal or NSF.
    std::function<void()> UndoReversedActivityHook();

    // --- the supporting document of an activity (EditionDocuments.cpp)
    // The Documents tab: at most one document per activity, linked to the transaction and the member.
    QWidget* DocumentsSheet = nullptr;
    TtvnDocumentManager* DocumentManager = nullptr;
    QMenu* DocumentManagerPopup = nullptr;
    QAction* UnlinkDocumentItem = nullptr;
    // The Documents tab was shown: the manager starts the first time.
    void DocumentsSheetShown();
    // "Unlink this Document from Membership Activity" of the current document.
    void UnlinkDocument();

    // --- refunds of fees (EditionRefunds.cpp)
    // "Refund Init Fee": an unpaid initiation fee "I" of -1 whose unit cost may be edited.
    void RefundInitFee();
    // "Refund Reinstatement Fee": unpaid reinstatement fees "R-IO" and "R-LU" of -1, priced anew.
    void RefundReinstatementFee();
    // Offered from the unpaid grid while the transaction takes changes (or under the rules override),
    // for the activities "X" and "V".
    bool RefundsOffered(QWidget* source);
    void PreparePaymentPopup(QWidget* source) override;
    QAction *RefundInitFeeItem = nullptr, *RefundReinstatementFeeItem = nullptr;

    // --- working-fee charges (EditionWorkingFee.cpp)
    // "Edit Working Fee ": the unpaid working-fee charge priced anew from its current values.
    void EditWorkingFee();
    // After each move in the unpaid charges the item shows exactly for a working-fee charge.
    void UnpaidChargeBDSScrolled() override;
    QAction* EditWorkingFeeItem = nullptr;

    // --- the alternative receipt and the e-receipt (EditionEReceipt.cpp)
    // The alternative receipt's parameters and rows of the open transaction.
    TEReceiptData AlternativeReceiptData();
    // With doEmail the receipt is written as "BA_Receipt.pdf" in a private temporary folder, mailed to
    // the member's HOME_E_MAIL and the folder removed; otherwise it prints on "Individual Alternate
    // Receipts".
    void PrintAlternativeReceipt(bool doEmail);
    // The private folder of the last e-receipt (gone once it was sent).
    QString LastEReceiptFolder;

    // The facts of the open transaction the button rules judge by, and their last result.
    TEditionTransactionFacts CurrentFacts(bool readOnly);
    TEditionButtonStates ButtonStates;
    // The payment type of a cash-only member's payment shows a warning while this is set.
    bool FShowCashWarning = false;
    bool UseAlternativeReceiptFormat = false;
    QString LocalAddress1, LocalAddress2, LocalCity, LocalState, LocalZip, LocalPhone, EmailFrom;
    // Today for the cash-only rule (tests move it).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // The printer control the receipts are printed through (default: the main window's).
    std::function<TtvnPrinter*()> ReceiptPrinterControl;

    QPushButton *VoidBtn, *ReversalBtn, *NSFBtn, *ExceptionBtn, *TransMedicBtn, *DuesDialog;
    QLabel* PaymentTypeMessageShape;

    void SetStatus() override;
    // The generic frame enables the transaction buttons; the edition's rules then decide them.
    void TransactionDetailsOpened() override;
    void InitializeReceipts() override;
    // Notes whether the payment was receipted before, then the generic part runs, which prints through
    // PrintReceipt: by default this layer's PrintEditionReceipt.
    void PrintCurrentReceipt(bool doEmail) override;
    void PrintEditionReceipt(bool doEmail);
    // The receipts' printer control with the job's printer chosen; null when the user cancelled.
    TtvnPrinter* ChooseReceiptPrinter(const QString& jobType);

protected:
    // Puts a control at the foot of the right-hand command column.
    void AddToCommandColumn(QWidget* control);
    void ActualSetFormReadOnly(bool value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildEditionButtons();
    void ApplyEditionStates(bool readOnly);
    void InstallEngineHooks();
    void BuildRefundItems();
    void BuildWorkingFeeItem();
    void BuildDocumentsSheet();
    // A new document row: the checks of an activity's supporting document, then its links.
    void DocumentBeforePost(TDataSet& document);
    void ApplyCashOnly();
    // Void, Reversal and NSF leave the screen read-only with a fresh status, also when the engine refused.
    void AfterFlagChange();
    // Reverses through the engine with the chooser's undoing installed for the call.
    void ReverseWithChooser(int trans, int member, bool nsf);
    QString MemberText(const char* field);
    QString TransactionText(const char* field);
    TCustORVUDuesActivityDataForm* hookedEngine_ = nullptr;
    bool receiptedBefore_ = false;
};
