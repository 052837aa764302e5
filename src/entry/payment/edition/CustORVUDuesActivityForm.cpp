/*
 * Extends the payment screen with voids, reversals, NSF returns, rule exceptions, a cash-only
 * restriction and receipt printing of its own. The constructor builds the extra controls and hooks
 * the screen into the edition engine; the destructor removes those hooks. When the read-only state
 * or the open transaction changes, CurrentFacts gathers facts from the data sets and
 * EditionButtonStates turns them into button states. EditionEngine returns null when the screen
 * runs on another engine, and the edition's rules are then left out. Void, reversal and NSF end in
 * AfterFlagChange once the engine has been called, whether it succeeded or threw.
 */
#include "entry/payment/edition/CustORVUDuesActivityForm.h"

#include "components/printing/tvnPrinter.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "dues/pricing/ORVUChargeCalcForm.h"
#include "entry/maintenance/ORVUTransMedic.h"
#include "entry/receipts/ReceiptPrinting.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

#include <utility>

namespace {

// The box layout holding a widget, searched from a layout down.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget* widget, int& index) {
    // An item that is a widget or a spacer has no layout of its own, so the recursion hands in
    // null and ends here.
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            // The index is set even when the holding layout is not a box layout. The cast then
            // gives null, and callers have to test the returned pointer before they use the index.
            index = i;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* found = LayoutHolding(item->layout(), widget, index))
            return found;
    }
    return nullptr;
}

QPushButton* EditionButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // In a Qt dialog Enter can press an auto-default button; with this off, Enter in a field does
    // not set off one of these commands.
    button->setAutoDefault(false);
    return button;
}

bool FieldIs(TDataSet& data, const char* field, const char* value) {
    // A closed or empty data set and a missing field all count as no match, so a flag that cannot
    // be read is taken as not set.
    if (!data.Active() || data.IsEmpty())
        return false;
    TField* f = data.FindField(QString::fromLatin1(field));
    return f && f->AsString().trimmed() == QLatin1String(value);
}

}  // namespace

TCustORVUDuesActivityForm::TCustORVUDuesActivityForm(QWidget* parent) : TCustDuesActivityForm(parent) {
    BuildEditionButtons();
    InstallEngineHooks();
    BuildRefundItems();
    BuildWorkingFeeItem();
    BuildDocumentsSheet();
    InitializeReceipts();
    PrintReceipt = [this](TCustDuesActivityForm&, bool doEmail) { PrintEditionReceipt(doEmail); };
}

// The hooks are cleared only while the hooked engine is still the current edition instance. If it
// is not, the kept pointer may refer to an engine that is gone and must not be followed.
TCustORVUDuesActivityForm::~TCustORVUDuesActivityForm() {
    // The engine outlives the screen: its questions must not reach a screen that is gone.
    if (hookedEngine_ && hookedEngine_ == TCustORVUDuesActivityDataForm::EditionInstance()) {
        hookedEngine_->VoidReasonPrompt = nullptr;
        hookedEngine_->ReopenBatchList = nullptr;
        hookedEngine_->UndoReversedActivity = nullptr;
        // The filter is state of the engine, so it would stay on after this screen has closed.
        hookedEngine_->SetCashOnlyFilter(false);
    }
    ReleaseReceiptResources();
}

TCustORVUDuesActivityDataForm* TCustORVUDuesActivityForm::EditionEngine() {
    // The cast gives null for an engine of another type, which the callers use as their test for
    // the edition.
    return dynamic_cast<TCustORVUDuesActivityDataForm*>(&Engine());
}

void TCustORVUDuesActivityForm::BuildEditionButtons() {
    const QString deleteHint = QStringLiteral("Delete this transaction, payment, and activity record");
    VoidBtn = EditionButton(this, "VoidBtn", QStringLiteral("&Void"), deleteHint);
    ReversalBtn = EditionButton(this, "ReversalBtn", QStringLiteral("Re&versal"), deleteHint);
    NSFBtn = EditionButton(this, "NSFBtn", QStringLiteral("NSF"), QString());
    ExceptionBtn = EditionButton(this, "ExceptionBtn", QStringLiteral("Exception"), QString());
    TransMedicBtn = EditionButton(this, "TransMedicBtn", QStringLiteral("TransMedic"), QString());
    DuesDialog = EditionButton(this, "DuesDialog", QStringLiteral("Ma&ke Dues"), QString());
    // Void and Reversal are shown later by ApplyEditionStates, Exception and TransMedic by
    // showEvent. The NSF button is not hidden here; it is only enabled or disabled.
    VoidBtn->hide();
    ReversalBtn->hide();
    ExceptionBtn->hide();
    TransMedicBtn->hide();
    DuesDialog->hide();
    DuesDialog->setEnabled(false);
    int index = 0;
    if (QBoxLayout* column = LayoutHolding(layout(), DeleteTransButton, index)) {
        // The index is raised before each insert, which places the buttons below Delete in list
        // order: with Delete at 2 they take places 3 to 7.
        for (QPushButton* button : {VoidBtn, ReversalBtn, NSFBtn, ExceptionBtn, TransMedicBtn})
            column->insertWidget(++index, button);
    }
    // Inserting at the grid's own index moves the grid one place on, so the button comes directly
    // before it.
    if (QBoxLayout* grid = LayoutHolding(layout(), UnpaidChargeGrid, index))
        grid->insertWidget(index, DuesDialog);
    PaymentTypeMessageShape = new QLabel(this);
    PaymentTypeMessageShape->setObjectName(QStringLiteral("PaymentTypeMessageShape"));
    PaymentTypeMessageShape->hide();
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    PaymentTypeMessageShape->installEventFilter(this);
    if (QBoxLayout* row = LayoutHolding(layout(), PaymentTypeLookup, index))
        row->insertWidget(index + 1, PaymentTypeMessageShape);
    AutoApplyButton->hide();

    connect(VoidBtn, &QPushButton::clicked, this, [this] { Guarded([this] { VoidBtnClick(); }); });
    connect(ReversalBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ReversalBtnClick(); }); });
    connect(NSFBtn, &QPushButton::clicked, this, [this] { Guarded([this] { NSFBtnClick(); }); });
    connect(ExceptionBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ExceptionBtnClick(); }); });
    connect(TransMedicBtn, &QPushButton::clicked, this, [this] { Guarded([this] { TransMedicBtnClick(); }); });
    // The letter is both the key and the charge code: Ctrl+D adds charge D and pays it at once.
    // Neither works while the form is read-only.
    for (const auto& [key, code] : {std::pair{Qt::Key_D, "D"}, std::pair{Qt::Key_W, "W"}}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        connect(shortcut, &QShortcut::activated, this, [this, code = QString::fromLatin1(code)] {
            if (KeyboardChargesAllowed() && !FormReadOnly())
                Guarded([this, code] { AddKeyboardCharge(code, true, false); });
        });
    }
    // This layer's E-Receipt replaces the generic one.
    disconnect(EReceiptButton, &QPushButton::clicked, this, nullptr);
    connect(EReceiptButton, &QPushButton::clicked, this, [this] { Guarded([this] { EditionEReceiptClick(); }); });
}

void TCustORVUDuesActivityForm::AddToCommandColumn(QWidget* control) {
    int index = 0;
    if (QBoxLayout* column = LayoutHolding(layout(), DeleteTransButton, index))
        column->insertWidget(column->count() - 1, control);  // above the closing stretch
}

void TCustORVUDuesActivityForm::InstallEngineHooks() {
    hookedEngine_ = EditionEngine();
    if (!hookedEngine_)
        return;
    hookedEngine_->VoidReasonPrompt = [](const QString& caption, const QString& prompt) -> std::optional<QString> {
        QString reason;
        // A cancelled prompt gives nullopt, which the engine can tell apart from a confirmed but
        // empty reason.
        if (!InputQuery(caption, prompt, reason))
            return std::nullopt;
        return reason;
    };
    hookedEngine_->ReopenBatchList = [this] {
        TCustDuesActivityDataForm& e = Engine();
        // 0 stands for no open batch, and below likewise for no open transaction.
        const int batch = e.BatchSDS.Active() && !e.BatchSDS.IsEmpty()
                              ? e.BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger()
                              : 0;
        TClientDataSet& trans = e.TransactionBDS;
        RefreshBatchNGo(batch, trans.Active() && !trans.IsEmpty()
                                   ? trans.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger()
                                   : 0);
    };
}

QString TCustORVUDuesActivityForm::MemberText(const char* field) {
    TClientDataSet& member = Engine().MemberBDS;
    // A closed data set, no row or an unknown field gives an empty string, so callers can compare
    // the result without tests of their own.
    TField* f = member.Active() && !member.IsEmpty() ? member.FindField(QString::fromLatin1(field)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

QString TCustORVUDuesActivityForm::TransactionText(const char* field) {
    TClientDataSet& trans = Engine().TransactionBDS;
    TField* f = trans.Active() && !trans.IsEmpty() ? trans.FindField(QString::fromLatin1(field)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Gathers the state into one plain value, so the button rules need not touch the data sets. The
// read-only state comes in as an argument because ActualSetFormReadOnly passes the value it is
// just applying.
TEditionTransactionFacts TCustORVUDuesActivityForm::CurrentFacts(bool readOnly) {
    TCustDuesActivityDataForm& e = Engine();
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    TEditionTransactionFacts f;
    const bool transOpen = e.TransactionBDS.Active() && !e.TransactionBDS.IsEmpty();
    f.periodOpen = e.BatchIsInOpenPeriod;
    f.batchOpen = e.BatchOpen;
    f.latest = e.MostRecentTransaction();
    f.blockedCard = transOpen && e.BlockedCreditCardPayment();
    // GetReceipted is asked only when a payment row is there.
    f.receipted = e.PaymentBDS.Active() && !e.PaymentBDS.IsEmpty() && e.GetReceipted();
    if (ed && transOpen) {
        f.voided = ed->Voided();
        f.reversed = ed->Reversed();
        f.replacement = ed->IsReplacement();
    }
    // Without the edition engine or a member row there is nothing to ask, and the member counts as
    // allowed.
    f.memberAllowed = ed && e.MemberBDS.Active() && !e.MemberBDS.IsEmpty() ? ed->MemberAllowedTransactions() : true;
    // Read from the button's enabled state, so whatever enables or disables that button has to run
    // before this.
    f.allowed = FormReadOnlyBtn->isEnabled();
    // A new transaction counts as unsaved even if it already carries an ID; a saved one needs a
    // positive ID as well.
    f.saved = transOpen && !e.IsNewTransaction() &&
              e.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger() > 0;
    f.readOnly = readOnly;
    f.quickDuesAllowed = QuickDuesAllowed();
    f.officialReceipt = FieldIs(e.TransactionBDS, "OFFICIAL_RECEIPT", "T");
    f.printBAReceipts = FieldIs(e.BatchSDS, "PRINT_BA_RECEIPTS", "T");
    if (e.PaymentBDS.Active() && !e.PaymentBDS.IsEmpty())
        f.paymentAmount = e.PaymentBDS.FieldByName(QStringLiteral("PAYMENT_AMOUNT"))->AsCurrency();
    return f;
}

bool TCustORVUDuesActivityForm::QuickDuesAllowed() {
    TClientDataSet& unpaid = Engine().UnpaidChargeBDS;
    if (!unpaid.Active() || unpaid.IsEmpty())
        return true;
    // From here on exactly one charge can be left, and it permits Quick Dues only with code ASMT.
    // One ASMT charge gives true; ASMT plus any second charge gives false.
    if (unpaid.RecordCount() >= 2)
        return false;
    return unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() == QLatin1String("ASMT");
}

QString TCustORVUDuesActivityForm::ReceiptPrinterJobType() {
    return FieldIs(Engine().TransactionBDS, "OFFICIAL_RECEIPT", "T") ? QStringLiteral("Individual Official Receipts")
                                                                     : QStringLiteral("Individual Misc Receipts");
}

void TCustORVUDuesActivityForm::ActualSetFormReadOnly(bool value) {
    // The base class sets its states first, so the edition has the last word on shared controls
    // such as DeleteTransButton.
    TCustDuesActivityForm::ActualSetFormReadOnly(value);
    ApplyEditionStates(value);
}

void TCustORVUDuesActivityForm::TransactionDetailsOpened() {
    TCustDuesActivityForm::TransactionDetailsOpened();
    ApplyEditionStates(FormReadOnly());
}

void TCustORVUDuesActivityForm::ApplyEditionStates(bool value) {
    // On the generic engine the generic rules stand.
    if (!EditionEngine())
        return;
    ButtonStates = EditionButtonStates(CurrentFacts(value));
    VoidBtn->setVisible(ButtonStates.voidVisible);
    ReversalBtn->setVisible(ButtonStates.reversalVisible);
    DeleteTransButton->setEnabled(ButtonStates.deleteEnabled);
    DuesDialog->setEnabled(ButtonStates.duesDialogEnabled);
    ReceiptButton->setEnabled(ButtonStates.receiptEnabled);
    EReceiptButton->setEnabled(ButtonStates.receiptEnabled);
    EReceiptButton->setVisible(ButtonStates.receiptEnabled);
    NSFBtn->setEnabled(ButtonStates.nsfEnabled);
    ApplyCashOnly();
}

void TCustORVUDuesActivityForm::ApplyCashOnly() {
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    // While the type list is disabled nothing is touched: the payment type, the filter and the
    // warning stay as they were.
    if (!ed || !PaymentTypeLookup->isEnabled())
        return;
    TDataSet& memberUnion = ed->MemberUnionBDS;
    TField* expiry = memberUnion.Active() && !memberUnion.IsEmpty()
                         ? memberUnion.FindField(QStringLiteral("CASH_ONLY_EXPIRATION"))
                         : nullptr;
    // A missing or null expiration date means no restriction; otherwise CashOnlyApplies compares
    // the date with today.
    FShowCashWarning = expiry && !expiry->IsNull() && CashOnlyApplies(Today(), expiry->AsDate());
    // Only a new transaction is switched to Cash; a saved payment keeps the type it has. A payment
    // already set to Cash is not written again.
    if (FShowCashWarning && ed->IsNewTransaction() && ed->PaymentBDS.Active() && !ed->PaymentBDS.IsEmpty() &&
        ed->PaymentBDS.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->AsString() != QLatin1String("Cash")) {
        WritePaymentText("PAYMENT_TYPE_CODE", QStringLiteral("Cash"));
        RefreshPaymentPanel();
    }
    // Set on both outcomes, so going from a cash-only member to another one lifts the filter as
    // well.
    ed->SetCashOnlyFilter(FShowCashWarning);
    PaymentTypeMessageShape->setVisible(FShowCashWarning);
    PaymentTypeMessageShape->setText(FShowCashWarning ? QStringLiteral("Cash only") : QString());
}

void TCustORVUDuesActivityForm::AddKeyboardCharge(const QString& chargeCode, bool pay, bool focusUnitCost) {
    SwitchToPaymentTab();
    AddChargeByCode(chargeCode);
    // Paying wins: with both flags true the charge is paid and the grid does not get the focus
    // here.
    if (pay)
        PayCurrentCharge();
    else if (focusUnitCost)
        UnpaidChargeGrid->setFocus();
}

void TCustORVUDuesActivityForm::PaymentTypeMessageClick() {
    // ApplyCashOnly sets this flag from the edition engine's data, which is why the engine is used
    // below without a null test.
    if (!FShowCashWarning)
        return;
    TField* expiry = EditionEngine()->MemberUnionBDS.FindField(QStringLiteral("CASH_ONLY_EXPIRATION"));
    ShowMessage(CashOnlyWarning(expiry ? expiry->AsDate() : QDate()));
}

void TCustORVUDuesActivityForm::SetStatus() {
    TCustDuesActivityForm::SetStatus();
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    if (!ed || !ed->TransactionBDS.Active() || ed->TransactionBDS.IsEmpty())
        return;
    // The status set by the base class stands unless the transaction is voided, a replacement or
    // reversed. One of these flags replaces the light, the text and the hint.
    const auto flag = EditionFlagStatus(ed->Voided(), ed->IsReplacement(), ed->Reversed());
    if (!flag)
        return;
    StatusLight->setStyleSheet(QStringLiteral("background-color: %1;").arg(flag->colour.name()));
    StatusLabel->setText(flag->text);
    StatusLabel->setToolTip(flag->hint);
}

void TCustORVUDuesActivityForm::AfterFlagChange() {
    // The form is locked again first; SetStatus then shows the flags the engine holds after the
    // command.
    SetFormReadOnly(true);
    SetStatus();
}

void TCustORVUDuesActivityForm::VoidBtnClick() {
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    if (!ed)
        return;
    // Lets the void write to the data sets. AfterFlagChange puts the form back to read-only on
    // both ways out.
    ed->SetDatasetsReadOnly(false);
    // Read before the void, because afterwards the data set may no longer stand on this
    // transaction.
    const int member = ed->TransactionBDS.Active() && !ed->TransactionBDS.IsEmpty()
                           ? ed->TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger()
                           : 0;
    bool voided = false;
    try {
        voided = ed->VoidTransaction();
    } catch (...) {
        // A failed void may have stopped halfway, so the form is locked and the buttons are worked
        // out anew before the error goes on.
        AfterFlagChange();
        SetBtnStates();
        throw;
    }
    AfterFlagChange();
    // VoidTransaction can return false without throwing; the member is then not reported as saved.
    if (voided)
        ReportMemberSaved(member);
}

void TCustORVUDuesActivityForm::ReversalBtnClick() {
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    if (!ed)
        return;
    // Both IDs are taken before the engine starts, since the reversal is told by ID what to
    // reverse.
    const int trans = ed->TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    const int member = ed->TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    try {
        ReverseWithChooser(trans, member, false);
    } catch (...) {
        AfterFlagChange();
        throw;
    }
    AfterFlagChange();
}

std::function<void()> TCustORVUDuesActivityForm::UndoReversedActivityHook() {
    IActivityChooser* chooser = CurrentActivityChoiceForm();
    // An empty function tells the engine that no undo is offered, either because no chooser is
    // open or because this one does not support it.
    if (!chooser || !chooser->UndoesReversedActivities())
        return {};
    return [this] {
        // The chooser is looked up again when the hook runs, not captured, because it may have
        // been closed or replaced by then.
        if (IActivityChooser* open = CurrentActivityChoiceForm())
            open->UndoReversedActivity();
    };
}

void TCustORVUDuesActivityForm::ReverseWithChooser(int trans, int member, bool nsf) {
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    // Cleared on every way out: the engine must not call into a chooser outside this reversal.
    struct TClear {
        TCustORVUDuesActivityDataForm* engine;
        ~TClear() { engine->UndoReversedActivity = nullptr; }
    } clear{ed};
    // Set for this one call only; the guard above is already in place, so it is cleared even if
    // the reversal throws.
    ed->UndoReversedActivity = UndoReversedActivityHook();
    ed->ReverseTransaction(trans, member, nsf);
}

void TCustORVUDuesActivityForm::NSFBtnClick() {
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    if (!ed)
        return;
    // Blanks and case are ignored: " TRUE " turns the option on, while "1", an empty value or a
    // missing option reader leaves it off.
    const bool allowIONSF = ed->OptionValue && ed->OptionValue(QStringLiteral("AllowIONSF")).trimmed().compare(
                                                   QLatin1String("true"), Qt::CaseInsensitive) == 0;
    TField* check = ed->PaymentBDS.Active() ? ed->PaymentBDS.FindField(QStringLiteral("CHECK_NUMBER")) : nullptr;
    const bool hasCheck = check && !check->IsNull();
    const TNSFQuestion question = NSFQuestion(ed->IsIOActivity(), allowIONSF, hasCheck);
    // A refusal is raised as an error before any question is asked and before anything has
    // changed.
    if (question.refused)
        throw EDatabaseError(question.text);
    if (MessageDlg(question.text, mtWarning, mbYesNo) != mrYes)
        return;
    const int trans = ed->TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    const int member = ed->TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    try {
        // Takes the same path as an ordinary reversal; only the last argument marks it as NSF.
        ReverseWithChooser(trans, member, true);
    } catch (...) {
        AfterFlagChange();
        throw;
    }
    AfterFlagChange();
}

void TCustORVUDuesActivityForm::ExceptionBtnClick() {
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    // Only the checked administrator login may suspend the rules; the engine records each use.
    if (!ed || !ed->CheckedSysdba())
        return;
    const QString text = QStringLiteral("The following actions will be allowed for this transaction:") +
                         ed->RuleExceptionMessage() + QStringLiteral("\nAllow exception?");
    // Any answer but Yes leaves the rules as they were.
    if (MessageDlg(text, mtWarning, mbYesNo) == mrYes)
        ed->SetRuleException(true);
}

void TCustORVUDuesActivityForm::TransMedicBtnClick() {
    // The medic form is given only a transaction ID, so pending edits are saved first. If the save
    // throws, the form does not open.
    SaveButtonClick(nullptr);
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    if (!ed || !ed->CheckedSysdba())
        return;
    TORVUTransMedicForm medic(this);
    medic.TransactionTableID = ed->TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    medic.ShowModal();
}

void TCustORVUDuesActivityForm::EditionEReceiptClick() {
    // The member type is tested only on the edition engine; on another engine the click goes
    // straight to the generic handler.
    if (EditionEngine() && !IsEReceiptMemberType(MemberText("MEMBER_TYPE_CODE"))) {
        MessageDlg(EReceiptRefusal(), mtError, mbOK);
        Abort();
    }
    EReceiptButtonClick();
}

void TCustORVUDuesActivityForm::InitializeReceipts() {
    TCustDuesActivityForm::InitializeReceipts();
    TCustomMainForm* main = TCustomMainForm::Instance();
    // Without a main window the options are loaded for an empty local number.
    ProgramReceipts().LoadReceiptOptions(main ? main->LocalNumber : QString());
    const auto option = [this](const char* name) {
        // Without an option reader each option reads as empty, which also leaves the alternative
        // format off.
        return Engine().OptionValue ? Engine().OptionValue(QString::fromLatin1(name)) : QString();
    };
    UseAlternativeReceiptFormat = option("ReceiptAltFormat").trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // Read again after the options changed: values of an earlier reading do not stay.
    LocalAddress1.clear();
    LocalAddress2.clear();
    LocalCity.clear();
    LocalState.clear();
    LocalZip.clear();
    LocalPhone.clear();
    EmailFrom.clear();
    if (UseAlternativeReceiptFormat) {
        LocalAddress1 = option("Address1").trimmed();
        LocalAddress2 = option("Address2");
        LocalCity = option("City");
        LocalState = option("State");
        LocalZip = option("Zip");
        LocalPhone = option("LocalTelephone");
        EmailFrom = option("EMailFrom");
    }
}

void TCustORVUDuesActivityForm::PrintCurrentReceipt(bool doEmail) {
    TCustDuesActivityDataForm& e = Engine();
    // Noted before the base class prints, because printing may itself mark the payment as
    // receipted. PrintEditionReceipt passes the opposite of this value on.
    receiptedBefore_ = e.PaymentBDS.Active() && !e.PaymentBDS.IsEmpty() && e.GetReceipted();
    TCustDuesActivityForm::PrintCurrentReceipt(doEmail);
}

TtvnPrinter* TCustORVUDuesActivityForm::ChooseReceiptPrinter(const QString& jobType) {
    // The screen's own hook is asked first, then the main window. Having no control at all is an
    // error, while a null result means that no printer was chosen and the caller just stops.
    TtvnPrinter* control = ReceiptPrinterControl ? ReceiptPrinterControl() : nullptr;
    if (!control) {
        TCustomMainForm* main = TCustomMainForm::Instance();
        control = main ? main->PrinterControl : nullptr;
    }
    if (!control)
        throw EDatabaseError(QStringLiteral("No printer control is available to print the receipt."));
    // The receipt goes to the job's own printer; without a choice made here it would print on whichever
    // printer the last job left current.
    const bool chosen = SelectPrinterJob ? SelectPrinterJob(jobType) : control->SetCurrentPrinter(jobType, false);
    return chosen ? control : nullptr;
}

void TCustORVUDuesActivityForm::PrintEditionReceipt(bool doEmail) {
    TCustDuesActivityDataForm& e = Engine();
    // An e-mailed receipt takes the alternative form in any case. A printed one needs the option,
    // a fitting member type and then a yes from UseAlternativeReceipt, which is called last and
    // only if the first two hold.
    if (doEmail || (UseAlternativeReceiptFormat && IsEReceiptMemberType(MemberText("MEMBER_TYPE_CODE")) &&
                    UseAlternativeReceipt())) {
        PrintAlternativeReceipt(doEmail);
        return;
    }
    const QString job = ReceiptPrinterJobType();
    TtvnPrinter* control = ChooseReceiptPrinter(job);
    if (!control)
        return;
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    TReceiptSources sources;
    sources.Batch = &e.BatchSDS;
    sources.Transaction = &e.TransactionBDS;
    sources.Payment = &e.PaymentBDS;
    sources.Charges = &e.PaidChargeBDS;
    sources.ChargeItems = &e.AllChargeItemsBDS;
    sources.Member = &e.MemberBDS;
    sources.ChargeTypeItems = &e.ChargeTypeItemSDS;
    sources.PaidThru = e.PaidThruBDS.get();
    // Without open job classes the transaction data set takes their place, so this source is not
    // null, whereas MemberCustom may be. The casts give both branches of each conditional the
    // common type TDataSet*.
    sources.JobClasses = ed && ed->JobClassSDS.Active() ? static_cast<TDataSet*>(&ed->JobClassSDS) : &e.TransactionBDS;
    sources.MemberCustom = ed && ed->MemberCustomBDS.Active() ? static_cast<TDataSet*>(&ed->MemberCustomBDS) : nullptr;
    // Null when the engine's calculator is of another type.
    sources.ChargeCalc = dynamic_cast<dues::TORVUChargeCalcForm*>(&e.ChargeCalculator());
    PrintTransactionReceipt(ProgramReceipts(), sources, *control, job, !receiptedBefore_, false, false);
}

bool TCustORVUDuesActivityForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaymentTypeMessageShape && event->type() == QEvent::MouseButtonRelease) {
        Guarded([this] { PaymentTypeMessageClick(); });
        // Returning true ends the handling here, so the label does not receive the release itself.
        return true;
    }
    return TCustDuesActivityForm::eventFilter(watched, event);
}

void TCustORVUDuesActivityForm::showEvent(QShowEvent* event) {
    TCustDuesActivityForm::showEvent(event);
    TCustORVUDuesActivityDataForm* ed = EditionEngine();
    // Worked out at each show, so the two buttons follow the login that holds at that moment.
    const bool sysdba = ed && ed->CheckedSysdba();
    ExceptionBtn->setVisible(sysdba);
    TransMedicBtn->setVisible(sysdba);
}
