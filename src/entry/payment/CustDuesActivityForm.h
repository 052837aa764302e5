#pragma once
// TCustDuesActivityForm: the payment screen ("Enter Payments and Activities"). It holds no business
// rules: every command goes to the transaction data module (the engine), and the controls follow the
// engine's state. The engine calls back through IDuesPaymentScreen; the main window reaches the
// screen through IDuesActivityScreen. The charge grids and charge entry are in ChargeGrids.cpp.
#include "entry/EntryExport.h"
#include "dues/activity/DuesActivityHost.h"
#include "entry/payment/ActivityChooser.h"
#include "entry/payment/DebounceTimer.h"
#include "entry/payment/DuesDialogHost.h"
#include "framework/forms/Entry.h"
#include "framework/periods/Periods.h"
#include "platform/data/Money.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QColor>
#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
struct TQuantityEntry;
class QCheckBox;
class QComboBox;
class QLabel;
class QPoint;
class QSplitter;
class TtvnDBPeriodSpin;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableWidget;
class TClientDataSet;
class TCustDuesActivityDataForm;
class TDataSource;
class TtvnDBGrid;
class TtvnNoticeMemo;
class TtvnNotesHelper;
class TQuickPayPanel;

class OSTRIVO_ENTRY_EXPORT TCustDuesActivityForm : public TEntryForm, public IDuesPaymentScreen, public IDuesActivityScreen {
    Q_OBJECT
    // Kept per user by the screen's property saver.
    Q_PROPERTY(int UnpaidPanelHeight READ UnpaidPanelHeight WRITE RestoreUnpaidPanelHeight)
    // The quick-pay panel's rows: double-quoted charge codes separated by commas.
    Q_PROPERTY(QString QuickPayFieldList READ QuickPayFieldList WRITE SetQuickPayFieldList)
public:
    explicit TCustDuesActivityForm(QWidget* parent = nullptr);
    ~TCustDuesActivityForm() override;

    // The open screen (null when none).
    static TCustDuesActivityForm* FindDuesActivityForm();
    // The engine: the living module, or one this screen made when none existed.
    TCustDuesActivityDataForm& Engine();

    // --- what the main window and other screens call
    void OpenBatch(int batchID, bool makeCurrent) override;
    void StartWithNoTrans() override;
    bool FormReadOnly() const override { return FFormReadOnly; }
    void SetFormReadOnly(bool value);
    void OpenTransActionAndDetails(int transID);
    bool DenyPaymentTab() const { return FDenyPaymentTab; }
    void SwitchToPaymentTab();
    int CurrentTransID();
    bool SomethingNeedsSaving();
    // The member screen's quick transaction: unless the open transaction is the member's, the user's
    // last batch (option "LastBatchID") is opened and a transaction started for the member.
    void StartQuickTransaction(int memberTableID);

    // Re-reads the living engine's option settings (after the global options changed).
    static void ReinitializeDuesActivityGlobals();
    // Opens the user's last batch (option "LastBatchID") and makes it current.
    void SearchTransAndGo();
    // Asks the receipt-batch screen, when one is open, to show the batch and transaction again; what
    // goes wrong there is passed over.
    void RefreshBatchNGo(int batchID, int transID);
    // Set by the receipt-batch screen while it is open.
    static std::function<void(int batchID, int transID)> RefreshBatchScreen;

    // The engine's questions, messages and charge-items window while the screen is open.
    TDuesDialogHost DialogHost;

    // --- IDuesPaymentScreen (the engine's calls)
    bool IsVisible() const override { return isVisible(); }
    bool IsActiveForm() const override;
    bool ReadOnly() const override { return FFormReadOnly; }
    void LockDownForm(bool switchToPayment) override;
    void TransactionDetailsOpened() override;
    void SetDenyPaymentTab(bool deny) override;
    void ShowPage(const QString& pageName) override;
    // Shows the engine's balances: the restricted box, the buttons, the balance label and the footer.
    void PaymentBalancesChanged(const TPaymentBalances& balances) override;

    // --- the credit boxes, whose choices are the engine's (TCreditChoices)
    bool CreditChecked() const;
    bool UseRestrictedChecked() const;
    bool RestrictChecked() const;
    // Hands the boxes' state to the engine (without recalculating).
    void TakeCreditChoices();
    void SetBtnStates();
    void SetBalanceLabel();
    void UnpaidChargeGridUpdateFooter();
    // The check-number label's caption as read (no mnemonic marker, no closing colon).
    QString CheckNumberCaption() const override;
    void FocusCheckNumber() override;
    bool PaymentTypeLookupAvailable() const override;
    void FocusPaymentType() override;

    // --- commands
    void NewTransButtonClick(QObject* sender);
    // Returns false when the calling command must stop (the silent abort).
    bool SaveButtonClick(QObject* sender);
    void PriorMemberBtnClick();
    void FindTransButtonClick();
    void DeleteTransButtonClick();
    void RevertButtonClick();
    void ReceiptButtonClick();
    void MemberButtonClick();
    void StatusLabelClick();
    // Ctrl+F11: the administrator suspends or restores the payment rules.
    void ToggleRulesOverride();

    // --- the quick-pay panel (quickpay/QuickPayScreen.cpp): off unless UseQuickPay is set before the
    // screen shows; the panel is prepared at the first show then.
    bool UseQuickPay = false;
    TQuickPayPanel* QuickPayPanel = nullptr;
    void PrepareQuickPay();
    // Which rows offer the detail values; none in this layer.
    virtual bool ShowQuickPayDetail(const QString& /*chargeCode*/) { return false; }
    // Recomputes the current quick-pay row (the engine's call after a charge was unpaid or deleted).
    void LocateAndRecalcQuickPaidThru(const QString& chargeCode);
    // Recomputes every quick-pay row (after Revert, the Payment tab, the setup and a transaction opened).
    void RecalcQuickPayPaidThru();
    QString QuickPayFieldList() const { return quickPayFieldList_; }
    void SetQuickPayFieldList(const QString& list);

    // --- the status and period lights
    virtual void SetStatus();
    // The balance label's look for a transaction balance.
    struct TBalanceLook {
        QString text;
        QColor font, background;
    };
    static TBalanceLook BalanceLook(TMoney transBalance);

    // --- charge grids and charge entry
    // Adds an unpaid charge of a code with its default quantity, as a code typed into the grid does.
    void AddChargeByCode(const QString& chargeCode);
    // The code of an unpaid charge changed in the grid: the charge is replaced by one of the new code. A
    // charge that may not be deleted keeps its code.
    void ChangeChargeCode(int chargeTableID, const QString& newCode);
    // "New Charge": a charge chosen by description among the member's standard charges (all on request).
    void AddChargeByDescription();
    // The quantity editor's key handling and its debounce.
    void QuantityKeyPressed(int key);
    void QuantityEditLeft();
    void QuantityTimerFired();
    virtual void CheckChargeQuantity();
    virtual int DefaultChargeQuantity(const QString& chargeCode);
    virtual void ChargeCodeChosen(const QString& /*chargeCode*/) {}
    void PayCurrentCharge();
    void UnpayCurrentCharge();
    void PayAllButtonClick();
    void UnpayAllButtonClick();
    void AutoApplyButtonClick();
    void DeleteChargeClick();
    // "Pay Part of Charge" of a charge that may be paid in parts (CONTROL_FLAG 0x400).
    void PayPartOfCharge();
    // The split of the current unpaid charge into a paid part and an unpaid remainder; the command is
    // offered only when it is set.
    std::function<void(TMoney amount)> SplitCharge;
    // The colour of an unpaid grid cell by the charge's CONTROL_FLAG; invalid for the default look.
    static QColor UnpaidCellColour(int controlFlag, bool codeHasPeriodType, const QString& fieldName);
    // Whether a charge code has a period type (its type's first DATE_VARIABLE_TYPE letter).
    bool CodeHasPeriodType(const QString& chargeCode);
    // Re-reads the grids, footer and payment panel from the engine.
    void RefreshCharges();
    // Selects the unpaid / paid charge of a key; false when it is not in the grid.
    bool SelectUnpaidCharge(int chargeTableID);
    bool SelectPaidCharge(int chargeTableID);
    // The payment panel's amount received was typed.
    void PaymentAmountEntered();

    // The transaction search: returns the chosen transaction's key, -1 for none. The default lists the
    // open batch's transactions in a child dialog.
    std::function<int(TCustDuesActivityForm&)> ChooseTransaction;
    // The member search; the default runs the registered member search form.
    std::function<int(TCustDuesActivityForm&)> ChooseMember;
    void SetQuantityTimer(std::unique_ptr<IDebounceTimer> timer);
    IDebounceTimer& QuantityTimer() { return *SpinQuanTimer; }
    // How many quantity recomputations ran (the debounce lets one run for several digits).
    int QuantityChangesRun = 0;

    // --- controls (public for the tests that drive the screen)
    QLabel *HeaderLabel, *StatusValueLabel, *DateLabel, *TransNumLabel;
    QLineEdit* BatchtvnEdit;
    // The batch period ("mm/yyyy") beside the batch code, and the mark of a batch whose period is not
    // the current month (the expanded engine's rule): both texts yellow and "Not Current" shown.
    QLineEdit* BatchPeriodEdit;
    QLabel* NotCurrentLabel;
    void MarkNotCurrentPeriod();
    QTabWidget* DuesActivityPageControl;
    QWidget *PaymentSheet, *ActivitySheet, *MemberSheet, *NotesSheet;
    QPushButton *NewTransButton, *PriorMemberBtn, *FindTransButton, *SaveButton, *RevertButton, *DeleteTransButton,
        *AutoApplyButton, *ReceiptButton, *MemberButton, *LetterBtn;
    // Carriers of role rights: the role disables them to make the screen read-only / deny payments.
    QPushButton *FormReadOnlyBtn, *EnablePaymentsBtn;
    QLabel *StatusLight, *StatusLabel, *PeriodLight, *PeriodLabel;
    QTableWidget *UnpaidChargeGrid, *PaidChargeGrid;
    QLabel* UnpaidFooterLabel;
    QLineEdit* ChargeTypeLookup;
    QSpinBox* ChargeQuantitySpin;
    QPushButton *PayAllButton, *UnpayAllButton, *bbNewCharge, *bbDeleteCharge, *unpaidChargePaySB, *paidChargeUnpaySB,
        *PayPartButton;
    // === The payment panel (PaymentPanel.cpp)
    QWidget* PaymentPanel = nullptr;
    QComboBox *PaymentTypeLookup = nullptr, *PaymentSourceLookup = nullptr;
    QLineEdit *PaymentAmountEdit = nullptr, *CheckNoEdit = nullptr, *PaymentNoteEdit = nullptr;
    QLabel* CheckNumberLabel = nullptr;
    QCheckBox *CreditCheckBox = nullptr, *UseRestrictedCB = nullptr, *RestrictCB = nullptr;
    QLabel* BalanceLabel = nullptr;
    // The texts over the payment's calculated fields.
    QLabel *TransBalanceText = nullptr, *UsedCreditText = nullptr, *NewBalanceText = nullptr,
           *AppliedAmountText = nullptr, *NewRestrictedText = nullptr, *AvailableCreditText = nullptr,
           *BalanceOwedText = nullptr;
    // The amount received typed: the field takes each change at once while the payment is edited.
    void PaymentAmountChanged(const QString& text);
    // The space bar released in the amount received: it takes the applied amount.
    void PaymentAmountSpaceReleased();
    // A payment type, source or note chosen or typed: written to the payment row, saved with it.
    void WritePaymentText(const char* fieldName, const QString& value);
    // The drop-down of the payment types closed: the paid charges' payment history.
    void PaymentTypeCloseUp();
    void CreditCheckBoxClick();
    void UseRestrictedCBClick();
    void RestrictCBClick();
    // Re-reads the panel's controls and texts from the payment row.
    void RefreshPaymentPanel();
    void ShowPaymentCalcFields();

    bool FormClosed = false;
    bool FormBlocked = false;
    bool PaymentPopupEnabled = true;
    // The two warning switches of the period light (options "WarnIfNotDefault", "WarnIfNotCurrent").
    bool WarnIfNotDefault = false;
    bool WarnIfNotCurrent = false;
    QDate SystemBatchPeriod;
    QDate CurrentPeriod;

    // === Charge grids (ChargeGridDragDrop.cpp, UnpaidPeriodEditor.cpp, PaymentPopupMenu.cpp,
    // KeyboardCharge.cpp, ChargeTemplates.cpp, ConvenienceFee.cpp)
    // --- dragging a charge from one grid onto the other
    // Whether a left press at a grid's viewport position may start dragging its charge.
    bool MayStartChargeDrag(QTableWidget& grid, const QPoint& viewportPos) const;
    // A charge of `source` was dropped on `target`: unpaid onto paid pays it, paid onto unpaid unpays it
    // (after the engine's unpay check). A drop on the grid it came from does nothing.
    void ChargeDropped(QTableWidget& source, QTableWidget& target, int chargeTableID);
    // The drag distance, in pixels, before a press becomes a drag.
    static constexpr int kChargeDragDistance = 10;
    // The unpaid grid's row-button cells, after the charge's columns.
    static constexpr int kUnpaidDeleteColumn = 7, kUnpaidPayColumn = 8;
    // The employment columns after the row buttons, hidden unless a layer shows them.
    static constexpr int kUnpaidGrossColumn = 9, kUnpaidHoursColumn = 10, kUnpaidEmploymentColumn = 11;
    void SetEmploymentColumnsVisible(bool visible);

    // --- the period of an unpaid charge
    // The period type of a charge code (ptNone for a code without one); an unknown code is refused.
    TtvnPeriodType GetPeriodType(const QString& chargeCode);
    // The unpaid charges scrolled: the period editor follows the current charge's code.
    virtual void UnpaidChargeBDSScrolled();
    // The period typed into the period editor moves the charge (the engine's rule).
    void UnpaidGridPeriodEntered();
    TtvnDBPeriodSpin* UnpaidGridPeriodSpin = nullptr;

    // --- the popup menu of the grids and the Payment tab
    // Shows and hides the menu's items for a popup over `source` (one of the grids or the tab).
    virtual void PreparePaymentPopup(QWidget* source);
    // The flag names the "Charge Properties" sub-menu lists for a CONTROL_FLAG.
    static QStringList ChargePropertyNames(int controlFlag);
    // The engine's charge-item window of the grid's current charge (editable only for an unpaid one).
    void ViewChargeItems(bool unpaid);
    QMenu *PaymentPopupMenu = nullptr, *ChargePropertiesMenu = nullptr;
    QAction *ChargePropertiesItem = nullptr, *AddChargeByDescriptionItem = nullptr, *AutoPayItem = nullptr,
            *AutoApplyItem = nullptr, *UnpayAllItem = nullptr, *ViewUnpaidChargeItemsItem = nullptr,
            *ViewPaidChargeItemsItem = nullptr, *ChargeItemsSeparator = nullptr, *PayPartOfChargeItem = nullptr,
            *RemoveRemainderItem = nullptr, *NewPaymentItem = nullptr, *FindPaymentItem = nullptr,
            *ResetSplitScreenItem = nullptr;

    // "Remove Remainder of Charge": after a warning, the unpaid remainder of a split charge becomes a paid
    // zero charge.
    void RemoveRemainderOfCharge();

    // --- the splitter between the grids
    QSplitter* ChargeSplitter = nullptr;
    QWidget *UnpaidChargePanel = nullptr, *PaidChargePanel = nullptr;
    // Whether the splitter may take these panel heights.
    bool ChargeSplitAllowed(int unpaidHeight, int paidHeight) const;
    void ResetSplitScreenToDefault();
    // The unpaid panel's height (ChargePanelHeight.cpp); a height the splitter's rule refuses is not set.
    int UnpaidPanelHeight() const;
    void SetUnpaidPanelHeight(int height);
    // A stored height: set now, or as soon as the splitter has room for it.
    void RestoreUnpaidPanelHeight(int height);
    void ApplyWaitingUnpaidPanelHeight();
    int waitingUnpaidHeight_ = 0;

    // --- buttons of this block (the template buttons are shown by the leaf screen)
    QPushButton *SaveTemplateButton = nullptr, *RepeatTemplateButton = nullptr, *bbConvFee = nullptr;
    // Laid over RepeatTemplateButton: its hint says why the button is disabled.
    QLabel* RepeatTemplateHintLabel = nullptr;

    // --- charge templates
    void SaveTemplateButtonClick();
    // Pays the template's charges anew. A code whose unpaid charges may not be deleted stops it, and
    // then nothing of the repetition stays: the transaction is as it was before.
    void RepeatTemplateButtonClick();
    void SetTemplateButtonStates();

    // --- the convenience fee
    // "Conv Fee" (withAutoPay) and Ctrl+F: the fee's charge made anew for the payment and paid with the
    // fee's payment type.
    void ConvenienceFeeClick(bool withAutoPay);

    // --- the charge-code box's drop-down list (ChargeCodeDropDown.cpp)
    // Refills the list with the member's standard charge codes.
    void FillChargeCodeDropDown();
    // Enter in the code box.
    void ChargeCodeEntered();
    QStandardItemModel* ChargeCodeModel = nullptr;

    // --- keyboard charges
    // Adds an unpaid charge of a code with the given quantity and values (a 0 value is not written) and,
    // with payThisCharge, pays it; returns the new CHARGE_TABLE_ID. A refused payment leaves no charge.
    int MakeAKeyboardCharge(const QString& chargeCode, bool payThisCharge, double hours, double rate, TMoney gross,
                            const QDate& paidThruDate, TMoney unitCost, int quantity);
    // The engine's quick-pay rows ask for their keyboard charge here (IDuesPaymentScreen).
    std::optional<int> MakeAKeyboardCharge(const TProgramCharge& charge) override;
    // What the activity chooser calls of this screen through the engine's hand-over
    // (ActivityChoiceCalls.cpp).
    TChoiceCalls ChoiceCalls() override;
    void RepaintPaidChargeGrid() override;
    // The engine's hand-over goes to the current chooser.
    void ConnectActivityChoice(const TActivityChoiceHandOver& handOver) override;
    virtual void KeyboardChargeMade() {}
    // The screen's part while the engine makes a keyboard charge: its quantity box, its quantity check
    // and KeyboardChargeMade.
    TProgramChargeSteps KeyboardChargeSteps();

private:
    void BuildPaymentPopupMenu();
    void InstallChargeDrag();
    void RemoveChargeDrag();
    void InstallChargeCodeDropDown();
    void InstallPanelHeightSaver();
    void RemovePanelHeightSaver();
    void ReleasePaymentPanel();
    // Charges added by code so far (a choice in the code list adds one only if Enter did not).
    int chargeCodeAdds_ = 0;
    void ShowPaymentPopup(QWidget* source, const QPoint& globalPos);
    QList<int> lastChargeSplit_;
    TtvnPeriodType shownPeriodType_ = ptNone;
    bool appendingUnpaid_ = false;
    // === end of the charge grids' block

protected:
    // Tells the main window that a save or void changed the member, so that a member screen showing
    // that member reads it again.
    void ReportMemberSaved(int memberTableID);
    virtual void ActualSetFormReadOnly(bool value);
    virtual void FlipTheTab(QWidget* sheet);
    void SetControlsForTransDetails();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Runs a command, showing what it raised as the message of an error.
    void Guarded(const std::function<void()>& command);

private:
    void BuildLayout();
    void BuildChargeGrids(QWidget* sheet);
    void BuildPaymentPanel(QWidget* sheet);
    void FillPaymentTypeLookup();
    void FillPaymentSourceLookup();
    void InitForm();
    void FillChargeGrid(QTableWidget& grid, TClientDataSet& charges, bool unpaid);
    void RunQuantityChange();
    // The box shows the quantity the charge's rules let stand and the cashier is told why it changed.
    void ShowQuantityEntry(const TQuantityEntry& entry);
    void KeepMemberAndDuesReconciled();
    int DefaultChooseTransaction();
    int DefaultChooseMember();
    int CurrentUnpaidChargeID() const;
    int CurrentPaidChargeID() const;

    QString quickPayFieldList_;
    std::unique_ptr<TCustDuesActivityDataForm> ownEngine_;
    // The engine's batch choice before this screen put its chooser in (given back when it goes).
    TBatchSelectDialogFactory keptBatchSelectDialogFactory_;
    IDuesActivityHost* keptHost_ = nullptr;
    TCustDuesActivityDataForm* engine_ = nullptr;
    std::unique_ptr<IDebounceTimer> SpinQuanTimer;
    bool FFormReadOnly = false;
    bool FDenyPaymentTab = false;
    bool ProgrammerChangingQuantity = false;
    bool CameFromEnterKey = false;
    bool refreshing_ = false;
    // The amount received was written to the payment while typed; leaving the edit posts it.
    bool amountTyped_ = false;
    bool destroying_ = false;
    bool changingTab_ = false;
    QString OldQuan, NewQuan;

    // ===== The frame: the History, Notes and Activity tabs with the activity chooser, receipt
    // numbering, Print, Letter, the e-mail address, the payment type edit, the batch button, closing and
    // the window state (PaymentScreenTabs.cpp, PaymentReceipts.cpp, PaymentScreenFrame.cpp).
public:
    // --- receipts
    QString ReceiptGenCode;
    bool TransactionReadOnlyAfterReceipt = true;
    virtual void InitializeReceipts();
    virtual bool WarnBeforeReprint() { return true; }
    // The Receipt command (doEmail: the E-Receipt command).
    virtual void SaveAndPrintReceipt(bool doEmail);
    virtual void PrintCurrentReceipt(bool doEmail);
    // Gives a payment without receipt number the next number of ReceiptGenCode and saves: the number is
    // drawn inside the save's database transaction.
    virtual void AssignReceiptNumberAndSave();
    // Prints the numbered receipt; not set in this layer (the receipt printing comes later).
    std::function<void(TCustDuesActivityForm&, bool doEmail)> PrintReceipt;
    void EReceiptButtonClick();
    // Asks for the member's e-mail address when `force` or when it holds no "@", writes it through
    // the engine's save; the silent abort when the user cancels.
    void MakeEmailAddressValid(bool force);
    // The caption of EmailPopup's first item; without a HOME_E_MAIL field both items are hidden.
    QString EmailPopupCaption();
    QPushButton *EReceiptButton, *PrintButton;
    QMenu* EmailPopup;
    QAction *EmailCaptionItem, *ChangeEmailItem;

    // --- tabs
    QWidget *ActivityChoicePanel, *ActivityEntryPanel;
    QLabel* ActivityDisplayPanel;
    QTableWidget* FieldChangeGrid;
    QComboBox* Charge_CodeCBX;
    TtvnDBGrid* NotesGrid;
    TtvnNotesHelper* tvnNotesHelper1;
    TtvnNoticeMemo* NoticeMemo;
    TDataSource& NoteSource() { return *noteSource_; }
    virtual void ConnectNoteSource();
    virtual bool NotesEnabled() { return true; }
    // Reads the member's history of the code in Charge_CodeCBX into FieldChangeGrid.
    void RefreshMemberHistory();
    void DuesActivityPageControlChange(int index);
    void InitializeDuesForm();

    // --- the activity chooser
    TActivityChooserFactory ActivityChooserFactory;
    IActivityChooser* CurrentActivityChoiceForm() const { return activityChooser_.get(); }
    void CreateActivityChooser();
    void ShakeFocus();
    virtual void LockActivity(bool flag);
    // Gives a control the focus without the activation's reconciling with the member screen.
    void SetFocusControl(QWidget* control);
    // After a transaction was started: the keyboard in the charge code when the Payment tab shows.
    void FocusChargeEntry();

    // --- Print, Letter, payment type, batch
    void PrintButtonClick();
    // Chooses the printer of a print job type; false when the user cancels. The default asks the main
    // window's printer control.
    std::function<bool(const QString& jobType)> SelectPrinterJob;
    void LetterBtnClick();
    // The letters subsystem's chooser and merge; not installed in this layer.
    std::function<void(const QString& letterGroup, const QString& selection)> ChooseAndMergeLetter;
    bool AlwaysAllowPayTypeEdit() const { return FAlwaysAllowPayTYpeEdit; }
    void SetAlwaysAllowPayTypeEdit(bool value);
    QAction* EditPayTypeItem;
    // Items an upper layer adds to the check number's own menu, after its edit commands.
    QList<QAction*> CheckNoPopupItems;
    void EditPayTypeAndNumberClick();
    QAction* BatchEditAction;
    void BatchtvnEditButtonClick();
    bool FormCloseQuery();
    void FormClose();

protected:
    // The entry-form base's close: the close query asks FormCloseQuery first, the close runs FormClose.
    bool CloseQuery() override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildFrame();
    // Lets the frame's controls go of the engine's data sets before the screen is destroyed.
    void ReleaseFrame();
    void UpdateFrameForTransaction();
    // The frame's part of the event filter: the keys the grids swallow, the entry panel's resizing.
    bool FrameEventFilter(QObject* watched, QEvent* event);
    std::unique_ptr<TDataSource> noteSource_;
    std::unique_ptr<IActivityChooser> activityChooser_;
    int lastTab_ = 0;
    bool changingHistoryCode_ = false;
    bool FAlwaysAllowPayTYpeEdit = false;
    bool FWeMadeForm = false;
    bool FAlreadyHaveFocus = false;
    bool FWasMinimized = false;
    int FOldHeight = 0;
    bool closing_ = false;
};
