/*
 * Builds the payment entry screen and keeps its controls in step with a data engine that holds the
 * batch, transaction, payment and charge data sets. The constructor borrows the living engine or
 * makes its own and hangs callbacks on it, which the destructor takes off again. Opening a
 * transaction goes through the engine first; TransactionDetailsOpened then works out rights, tabs,
 * status and buttons in an order that matters. The button clicks run inside Guarded, which turns
 * errors into messages and refreshes the charges. FFormReadOnly, FormClosed and FDenyPaymentTab
 * are the shared flags behind what the clerk may do.
 */
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/edition/ORVUEXPDuesActivityData.h"

#include "components/search/tvnDBLookupDlg.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/activity/DuesFields.h"
#include "entry/payment/BatchSelect.h"
#include "entry/payment/RulesOverride.h"
#include "entry/payment/quickpay/QuickPayPanel.h"
#include "entry/search/SearchTrans.h"
#include "framework/controls/CommandButton.h"
#include "framework/forms/FormStyle.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The screen built last. A QPointer turns null by itself when its object is destroyed, so a closed
// screen leaves no dangling pointer here.
QPointer<TCustDuesActivityForm> gRemembered;

const QColor kOrange(255, 128, 1);

QLabel* Light(QWidget* parent, const char* name) {
    auto* light = new QLabel(parent);
    light->setObjectName(QString::fromLatin1(name));
    light->setFixedSize(16, 16);
    light->setAutoFillBackground(true);
    return light;
}

// Colours go through the widget's own palette, and a label shows its Window colour only with
// autoFillBackground on. An invalid font colour, the default, leaves the text colour as it was.
void Paint(QWidget& widget, const QColor& background, const QColor& font = QColor()) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    if (font.isValid())
        palette.setColor(QPalette::WindowText, font);
    widget.setAutoFillBackground(true);
    widget.setPalette(palette);
}

// A missing field reads as empty text instead of failing, so a caller cannot tell it from a field
// that is empty.
QString FieldText(TDataSet& data, const char* name) {
    TField* field = data.FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

}  // namespace

// The engine is chosen before all else because the layout, the options and the frame are built on
// top of it. The callbacks given to it capture this screen, so each one has to be taken off in the
// destructor.
TCustDuesActivityForm::TCustDuesActivityForm(QWidget* parent) : TEntryForm(parent) {
    setObjectName(QStringLiteral("DuesActivityForm"));
    setWindowTitle(QStringLiteral("Enter Payments and Activities for Batch "));
    // A child window of the main window's client area, freed when it closes.
    SetMDIChildForm(this, true);
    gRemembered = this;
    if (TCustDuesActivityDataForm* living = TCustDuesActivityDataForm::Instance()) {
        engine_ = living;
    } else {
        // With no engine alive the screen makes and owns one. A filled ownEngine_ also tells the
        // destructor that engine_ still points to a living object.
        ownEngine_ = std::make_unique<TCustDuesActivityDataForm>();
        engine_ = ownEngine_.get();
    }
    engine_->PaymentScreen = this;
    // The engine's earlier host is kept so that the destructor can put it back; the batch dialog
    // factory below is treated the same way.
    keptHost_ = engine_->Host;
    engine_->Host = &DialogHost;
    // While the screen is open, a batch is chosen in its batch chooser.
    keptBatchSelectDialogFactory_ = engine_->BatchSelectDialogFactory;
    engine_->BatchSelectDialogFactory = [this]() -> std::unique_ptr<IBatchSelectDialog> {
        auto chooser = std::make_unique<TBatchSelectform>(engine_->UpdateConnection(),
                                                          engine_->BatchSelectionSettings(), window());
        const QString unique =
            engine_->OptionValue ? engine_->OptionValue(QStringLiteral("ForceUniqueBatchName")).trimmed() : QString();
        // Unique names are forced when the option starts with T in either case or is exactly 1:
        // "True" and "t" switch it on, "10" and "yes" do not. Without an OptionValue callback the
        // text is empty and the rule is off.
        chooser->ForceUniqueBatchName = unique.startsWith(u'T', Qt::CaseInsensitive) || unique == u"1";
        return chooser;
    };
    engine_->RunMemberSearch = [this] {
        // A ChooseMember callback takes the place of the built-in search. A result of 0 or less
        // means nobody was chosen, and the engine is then not told of any member.
        const int member = ChooseMember ? ChooseMember(*this) : DefaultChooseMember();
        if (member <= 0)
            return false;
        engine_->MemberSearchChose(member);
        return true;
    };
    SetQuantityTimer(std::make_unique<TQtDebounceTimer>());
    BuildLayout();
    InitForm();
    BuildFrame();
    InitializeReceipts();
}

// The order of the steps matters: first the flag that makes Guarded ignore late signals, then the
// helpers that read this screen while it is still whole, and the engine's callbacks last.
TCustDuesActivityForm::~TCustDuesActivityForm() {
    // The base's destruction hides the controls; a focused edit's editingFinished must not reach this screen.
    destroying_ = true;
    // The quick-pay panel reads this screen while it goes: it goes first.
    delete QuickPayPanel;
    // The member is cleared at once, so that the steps below do not find a pointer to the deleted
    // panel.
    QuickPayPanel = nullptr;
    // What the base's destruction makes the controls report must not reach this half-destroyed screen.
    RemovePanelHeightSaver();
    RemoveChargeDrag();
    ReleasePaymentPanel();
    ReleaseFrame();
    // The application's engine may have gone first (the main window frees its children in turn).
    if (engine_ && (ownEngine_ || engine_ == TCustDuesActivityDataForm::Instance()) && engine_->PaymentScreen == this) {
        // Reached only with an engine known to be alive that still has this screen as its own. If
        // a later screen has taken PaymentScreen over, the callbacks are that screen's and stay in
        // place.
        engine_->DuesFormClosing();
        engine_->RunMemberSearch = {};
        engine_->BatchSelectDialogFactory = keptBatchSelectDialogFactory_;
        engine_->Host = keptHost_;
        engine_->CreditChoices = {};
    }
}

TCustDuesActivityForm* TCustDuesActivityForm::FindDuesActivityForm() {
    if (gRemembered)
        return gRemembered;
    // The remembered pointer can be null while a screen is open: with two screens the second
    // replaces the first in gRemembered, and closing the second empties it. The search over all
    // widgets then finds the first and remembers it again.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* form = qobject_cast<TCustDuesActivityForm*>(widget))
            return gRemembered = form;
    return nullptr;
}

TCustDuesActivityDataForm& TCustDuesActivityForm::Engine() { return *engine_; }

// Takes ownership and drops the timer used before. The handler belongs to the timer object, so
// each new timer has to come in through here to be connected; it must not be null, as it is used
// right away.
void TCustDuesActivityForm::SetQuantityTimer(std::unique_ptr<IDebounceTimer> timer) {
    SpinQuanTimer = std::move(timer);
    SpinQuanTimer->OnTimeout = [this] { QuantityTimerFired(); };
}

// Creates the controls and wires the commands. Only the payment sheet is filled here, by
// BuildChargeGrids; the other three sheets are added empty.
void TCustDuesActivityForm::BuildLayout() {
    auto* outer = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    outer->addLayout(main, 1);

    // The member header.
    auto* top = new QGridLayout;
    HeaderLabel = new QLabel(this);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    StatusValueLabel = new QLabel(this);
    DateLabel = new QLabel(this);
    TransNumLabel = new QLabel(this);
    TransNumLabel->setObjectName(QStringLiteral("TransNumLabel"));
    BatchtvnEdit = new QLineEdit(this);
    BatchtvnEdit->setObjectName(QStringLiteral("BatchtvnEdit"));
    BatchtvnEdit->setReadOnly(true);
    top->addWidget(HeaderLabel, 0, 0, 1, 4);
    top->addWidget(new QLabel(QStringLiteral("Status:"), this), 1, 0);
    top->addWidget(StatusValueLabel, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Date:"), this), 1, 2);
    top->addWidget(DateLabel, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Trans #:"), this), 2, 0);
    top->addWidget(TransNumLabel, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Batch"), this), 2, 2);
    top->addWidget(BatchtvnEdit, 2, 3);
    BatchPeriodEdit = new QLineEdit(this);
    BatchPeriodEdit->setObjectName(QStringLiteral("BatchPeriodEdit"));
    BatchPeriodEdit->setReadOnly(true);
    NotCurrentLabel = new QLabel(QStringLiteral("Not Current"), this);
    NotCurrentLabel->setObjectName(QStringLiteral("NotCurrentLabel"));
    NotCurrentLabel->hide();
    top->addWidget(new QLabel(QStringLiteral("Period:"), this), 3, 2);
    top->addWidget(BatchPeriodEdit, 3, 3);
    top->addWidget(NotCurrentLabel, 3, 1);
    main->addLayout(top);

    DuesActivityPageControl = new QTabWidget(this);
    DuesActivityPageControl->setObjectName(QStringLiteral("DuesActivityPageControl"));
    PaymentSheet = new QWidget;
    PaymentSheet->setObjectName(QStringLiteral("PaymentSheet"));
    ActivitySheet = new QWidget;
    ActivitySheet->setObjectName(QStringLiteral("ActivitySheet"));
    MemberSheet = new QWidget;
    MemberSheet->setObjectName(QStringLiteral("MemberSheet"));
    NotesSheet = new QWidget;
    NotesSheet->setObjectName(QStringLiteral("NotesSheet"));
    DuesActivityPageControl->addTab(PaymentSheet, QStringLiteral("&Payment"));
    DuesActivityPageControl->addTab(ActivitySheet, QStringLiteral("&Activity"));
    DuesActivityPageControl->addTab(MemberSheet, QStringLiteral("&History"));
    DuesActivityPageControl->addTab(NotesSheet, QStringLiteral("N&otes"));
    main->addWidget(DuesActivityPageControl, 1);
    BuildChargeGrids(PaymentSheet);
    // Connected after the tabs and the charge grids exist: Qt reports a change of tab when the
    // first one is added, and the handler would otherwise run on a half-built screen.
    QObject::connect(DuesActivityPageControl, &QTabWidget::currentChanged, this,
                     [this](int index) { DuesActivityPageControlChange(index); });

    // The command column.
    auto* buttons = new QVBoxLayout;
    outer->addLayout(buttons);
    NewTransButton = CommandButton(this, buttons, "NewTransButton", QStringLiteral("&New"),
                                   QStringLiteral("Create a new transaction record"));
    // New stays off until StartWithNoTrans or ActualSetFormReadOnly has learned from the engine
    // that the batch is open.
    NewTransButton->setEnabled(false);
    PriorMemberBtn = CommandButton(this, buttons, "PriorMemberBtn", QStringLiteral("&Repeat"),
                                   QStringLiteral("Create another transaction record for the same member"));
    FindTransButton = CommandButton(this, buttons, "FindTransButton", QStringLiteral("&Find"),
                                    QStringLiteral("Find an existing transaction record"));
    SaveButton = CommandButton(this, buttons, "SaveButton", QStringLiteral("&Save"), QStringLiteral("Save this transaction now"));
    RevertButton = CommandButton(this, buttons, "RevertButton", QStringLiteral("Re&vert"), QString());
    DeleteTransButton = CommandButton(this, buttons, "DeleteTransButton", QStringLiteral("&Delete"),
                                      QStringLiteral("Delete this transaction, payment, and activity record"));
    AutoApplyButton = CommandButton(this, buttons, "AutoApplyButton", QStringLiteral("Auto Apply"),
                                    QStringLiteral("Apply amount received to unpaid charges"));
    ReceiptButton = CommandButton(this, buttons, "ReceiptButton", QStringLiteral("R&eceipt"), QStringLiteral("Print a receipt"));
    MemberButton = CommandButton(this, buttons, "MemberButton", QStringLiteral("Mem&ber"),
                                 QStringLiteral("Show member form for this member"));
    LetterBtn = CommandButton(this, buttons, "LetterBtn", QStringLiteral("&Letter"),
                              QStringLiteral("Print a form letter for this transaction"));
    EReceiptButton = CommandButton(this, buttons, "EReceiptButton", QStringLiteral("E-Receipt"),
                                   QStringLiteral("Print a receipt"));
    EReceiptButton->hide();
    PrintButton = CommandButton(this, buttons, "PrintButton", QStringLiteral("Print"),
                                QStringLiteral("Print the selected Payment or Activity tab."));
    PrintButton->hide();
    // This hidden button and EnablePaymentsBtn are never clicked; their enabled state carries a
    // right. SetFormReadOnly takes a disabled FormReadOnlyBtn as read-only, and
    // TransactionDetailsOpened takes a disabled EnablePaymentsBtn as a ban on the payment tab.
    // Enabling or disabling them for looks would change those rules.
    FormReadOnlyBtn = CommandButton(this, buttons, "FormReadOnlyBtn", QStringLiteral("IgnoreThisButton"), QString());
    FormReadOnlyBtn->hide();
    EnablePaymentsBtn = CommandButton(this, buttons, "EnablePaymentsBtn", QStringLiteral("IgnoreThisButton"), QString());
    EnablePaymentsBtn->hide();
    auto* status = new QHBoxLayout;
    StatusLight = Light(this, "StatusLight");
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter and passed to
    // StatusLabelClick.
    StatusLabel->installEventFilter(this);
    status->addWidget(StatusLight);
    status->addWidget(StatusLabel);
    buttons->addLayout(status);
    auto* period = new QHBoxLayout;
    PeriodLight = Light(this, "PeriodLight");
    PeriodLabel = new QLabel(QStringLiteral("Not Current Period"), this);
    PeriodLabel->setObjectName(QStringLiteral("PeriodLabel"));
    PeriodLight->hide();
    PeriodLabel->hide();
    period->addWidget(PeriodLight);
    period->addWidget(PeriodLabel);
    buttons->addLayout(period);
    buttons->addStretch(1);

    // The handlers of New and Save are given their button as sender. SaveButtonClick tells a click
    // from a call by other code this way: code passes null and gets no message when there is
    // nothing to save.
    connect(NewTransButton, &QPushButton::clicked, this, [this] { Guarded([this] { NewTransButtonClick(NewTransButton); }); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { Guarded([this] { SaveButtonClick(SaveButton); }); });
    connect(PriorMemberBtn, &QPushButton::clicked, this, [this] { Guarded([this] { PriorMemberBtnClick(); }); });
    connect(FindTransButton, &QPushButton::clicked, this, [this] { Guarded([this] { FindTransButtonClick(); }); });
    connect(DeleteTransButton, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteTransButtonClick(); }); });
    connect(RevertButton, &QPushButton::clicked, this, [this] { Guarded([this] { RevertButtonClick(); }); });
    connect(AutoApplyButton, &QPushButton::clicked, this, [this] { Guarded([this] { AutoApplyButtonClick(); }); });
    connect(ReceiptButton, &QPushButton::clicked, this, [this] { Guarded([this] { ReceiptButtonClick(); }); });
    connect(MemberButton, &QPushButton::clicked, this, [this] { Guarded([this] { MemberButtonClick(); }); });
    auto* rules = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11), this);
    connect(rules, &QShortcut::activated, this, [this] { Guarded([this] { ToggleRulesOverride(); }); });
    connect(LetterBtn, &QPushButton::clicked, this, [this] { Guarded([this] { LetterBtnClick(); }); });
    connect(EReceiptButton, &QPushButton::clicked, this, [this] { Guarded([this] { EReceiptButtonClick(); }); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { Guarded([this] { PrintButtonClick(); }); });
}

void TCustDuesActivityForm::InitForm() {
    // The option holds a date ("06/30/2024"); an unreadable one leaves the period light without it.
    try {
        SystemBatchPeriod = engine_->OptionPeriod(QStringLiteral("WorkingPeriod"));
    } catch (const std::exception&) {
        SystemBatchPeriod = QDate();
    }
    // The engine's Today callback, when set, takes the place of the system clock, so the current
    // period follows the engine's idea of the date. An empty period type counts as "M".
    const QDate today = engine_->Today ? engine_->Today() : QDate::currentDate();
    const QString periodType = engine_->OptionValue ? engine_->OptionValue(QStringLiteral("PeriodTypeStr")) : QString();
    CurrentPeriod = PeriodEndDate(PeriodTypeFromString(periodType.isEmpty() ? QStringLiteral("M") : periodType), today);
    WarnIfNotDefault = engine_->OptionIsOn(QStringLiteral("WarnIfNotDefault"));
    WarnIfNotCurrent = engine_->OptionIsOn(QStringLiteral("WarnIfNotCurrent"));
}

// Runs a command for a signal handler, since an exception must not travel through Qt's event loop.
// EAbort ends the command without a word, and other standard exceptions are shown to the clerk.
void TCustDuesActivityForm::Guarded(const std::function<void()>& command) {
    if (destroying_)
        return;
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOK);
    }
    // Also done after a failure, because the command may have changed some charges before it
    // threw.
    RefreshCharges();
}

bool TCustDuesActivityForm::IsActiveForm() const {
    // True whenever the enclosing top-level window is active, so for a screen embedded in the main
    // window it does not tell whether this child is the one in front.
    return isActiveWindow() || (window() && window()->isActiveWindow());
}

// --- batches and transactions

void TCustDuesActivityForm::OpenBatch(int batchID, bool makeCurrent) {
    engine_->InitializeDataSets();
    engine_->InitializeGlobals();
    engine_->OpenBatch(batchID, makeCurrent);
    // The code is read back from the opened record, not derived from the argument: if the batch
    // data set is not active, the box is emptied and the title ends without a code.
    BatchtvnEdit->setText(engine_->BatchSDS.Active() ? FieldText(engine_->BatchSDS, "BATCH_CODE") : QString());
    setWindowTitle(QStringLiteral("Enter Payments and Activities for Batch ") + BatchtvnEdit->text());
}

// The lock comes first, because it sets the New button from the batch state the engine had before.
// The state is then read afresh and New is set again from that; the other way round, New would
// keep the value given by the lock.
void TCustDuesActivityForm::StartWithNoTrans() {
    LockDownForm(true);
    PriorMemberBtn->setEnabled(false);
    engine_->SetBAtchOpenStatus();
    NewTransButton->setEnabled(engine_->BatchOpen);
}

void TCustDuesActivityForm::OpenTransActionAndDetails(int transID) {
    engine_->OpenTransaction(transID);
    // For -2 the work ends with OpenTransaction: no details are opened and the controls are not
    // brought up to date. With other ids the controls follow only while the screen is visible.
    if (transID != -2) {
        engine_->OpenTransactionDetails();
        engine_->OpenPaymentDetails();
        if (isVisible())
            TransactionDetailsOpened();
    }
}

int TCustDuesActivityForm::CurrentTransID() {
    if (!engine_->TransactionBDS.Active() || engine_->TransactionBDS.IsEmpty())
        return -1;
    return engine_->TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger();
}

// An activity other than a payment counts as needing a save even when the engine reports no
// changes. For a payment, or a transaction with no activity code yet, the engine's ChangesMade
// decides.
bool TCustDuesActivityForm::SomethingNeedsSaving() {
    if (!engine_->TransactionBDS.Active() || engine_->TransactionBDS.IsEmpty())
        return false;
    const QString activity = FieldText(engine_->TransactionBDS, "ACTIVITY_CODE");
    if (!activity.isEmpty() && activity != engine_->GetPaymentTransactionCode())
        return true;
    return engine_->ChangesMade();
}

void TCustDuesActivityForm::MarkNotCurrentPeriod() {
    TClientDataSet& batch = engine_->BatchSDS;
    TField* period = batch.Active() && !batch.IsEmpty() ? batch.FindField(QStringLiteral("BATCH_PERIOD")) : nullptr;
    // The period text is shown with either kind of engine, and is emptied when there is no batch
    // or no period. The yellow marking below needs the expanded engine, the only one asked about
    // the current period here.
    BatchPeriodEdit->setText(period && !period->IsNull() ? period->AsDate().toString(QStringLiteral("MM/yyyy")) : QString());
    auto* expanded = dynamic_cast<TORVUEXPDuesActivityDataForm*>(engine_);
    if (!expanded)
        return;
    const bool notCurrent = expanded->BatchPeriodNotCurrent();
    for (QLineEdit* text : {BatchtvnEdit, BatchPeriodEdit}) {
        QPalette palette = text->palette();
        // The boxes take the button colour when the period is current, so the yellow of an earlier
        // batch does not stay behind.
        palette.setColor(QPalette::Base, notCurrent ? QColor(Qt::yellow) : palette.color(QPalette::Button));
        text->setPalette(palette);
    }
    NotCurrentLabel->setVisible(notCurrent);
}

// The order is part of the work. The payment ban is set before SetControlsForTransDetails, whose
// choice of tab reads it, and the read-only state is set before the buttons at the end, which
// narrow what it has switched on.
void TCustDuesActivityForm::TransactionDetailsOpened() {
    RecalcQuickPayPaidThru();
    MarkNotCurrentPeriod();
    SetDenyPaymentTab(!EnablePaymentsBtn->isEnabled());
    SetFormReadOnly(engine_->ShouldFormBeReadOnly());
    SetControlsForTransDetails();
    SetStatus();
    // The chooser is handed the engine's state again: the batch period is the open transaction's.
    if (activityChooser_ && engine_->PaymentScreen == this)
        engine_->ConnectDataSetsAndMethodsToChoiceForm();
    UpdateFrameForTransaction();
    const bool open = engine_->TransactionBDS.Active() && !engine_->TransactionBDS.IsEmpty();
    // ActualSetFormReadOnly has just enabled these buttons without asking for a transaction; here
    // they are limited to an open one.
    ReceiptButton->setEnabled(open);
    MemberButton->setEnabled(open);
    LetterBtn->setEnabled(open);
    // Delete goes off only if the screen is read-only and the batch is closed as well: a read-only
    // transaction in an open batch keeps the button enabled.
    DeleteTransButton->setEnabled(open && !(FFormReadOnly && FormClosed));
    RefreshCharges();
}

void TCustDuesActivityForm::SetControlsForTransDetails() {
    FillPaymentTypeLookup();
    FillPaymentSourceLookup();
    if (engine_->TransactionBDS.Active() && !engine_->TransactionBDS.IsEmpty())
        DuesActivityPageControl->setEnabled(true);
    FlipTheTab(nullptr);
}

// With a sheet given, goes to it without asking about the payment ban, so callers check that
// themselves. With null, the tab follows the transaction's activity and the ban.
void TCustDuesActivityForm::FlipTheTab(QWidget* sheet) {
    // setCurrentWidget calls the tab change handler before it returns, and the flag marks such a
    // change as made by code. Back lowers it on both ways out, also after an exception.
    changingTab_ = true;
    struct Back {
        bool& flag;
        ~Back() { flag = false; }
    } back{changingTab_};
    if (sheet) {
        DuesActivityPageControl->setCurrentWidget(sheet);
        return;
    }
    const QString activity =
        engine_->TransactionBDS.Active() ? FieldText(engine_->TransactionBDS, "ACTIVITY_CODE") : QString();
    // An empty activity code counts as a payment. If the activity is another one and payments are
    // allowed, neither branch applies and the tab stays where it is; a banned payment tab is left
    // for the activity tab only when it is the current one.
    if ((activity.isEmpty() || activity == engine_->GetPaymentTransactionCode()) && !FDenyPaymentTab)
        DuesActivityPageControl->setCurrentWidget(PaymentSheet);
    else if (FDenyPaymentTab && DuesActivityPageControl->currentWidget() == PaymentSheet)
        DuesActivityPageControl->setCurrentWidget(ActivitySheet);
}

void TCustDuesActivityForm::SetDenyPaymentTab(bool deny) {
    FDenyPaymentTab = deny;
    if (deny && DuesActivityPageControl->currentWidget() == PaymentSheet)
        FlipTheTab(ActivitySheet);
}

// Pages are asked for by name, and a name other than these two is ignored. The payment page goes
// through SwitchToPaymentTab, so the ban holds here too.
void TCustDuesActivityForm::ShowPage(const QString& pageName) {
    if (pageName == QLatin1String("ActivitySheet"))
        FlipTheTab(ActivitySheet);
    else if (pageName == QLatin1String("PaymentSheet"))
        SwitchToPaymentTab();
}

void TCustDuesActivityForm::SwitchToPaymentTab() {
    if (!FDenyPaymentTab)
        FlipTheTab(PaymentSheet);
}

// --- read-only and locked down

void TCustDuesActivityForm::SetFormReadOnly(bool value) {
    // The role can only tighten the request: with value false and FormReadOnlyBtn disabled the
    // result is still read-only. Suspended rules override both and make the screen editable.
    bool state = value || !FormReadOnlyBtn->isEnabled();
    if (engine_->SysdbaOverrideRules)
        state = false;
    const bool changed = state != FFormReadOnly;
    FFormReadOnly = state;
    // Applied even when the state has not changed, since the batch or the previous member may
    // have, and both decide on buttons. SetBtnStates is the part that waits for a real change.
    ActualSetFormReadOnly(state);
    if (changed)
        SetBtnStates();
}

// Puts a state on the data sets and controls without touching FFormReadOnly. LockDownForm calls it
// directly, so after a lock the controls can be read-only while the flag still holds its earlier
// value.
void TCustDuesActivityForm::ActualSetFormReadOnly(bool value) {
    engine_->SetDatasetsReadOnly(value);
    // Worked out afresh on each call, and before the buttons and SetStatus below, which read it.
    // Suspended rules make a closed batch count as open.
    FormClosed = !engine_->BatchOpen && !engine_->SysdbaOverrideRules;
    for (QPushButton* button : {ReceiptButton, MemberButton, LetterBtn})
        button->setEnabled(true);
    NewTransButton->setEnabled(!FormClosed);
    FindTransButton->setEnabled(!FormClosed);
    // A PreviousMemberNumber of -1 means there is no member to repeat.
    PriorMemberBtn->setEnabled(!FormClosed && engine_->PreviousMemberNumber != -1);
    DeleteTransButton->setEnabled(!(value && FormClosed));
    for (QWidget* control : std::initializer_list<QWidget*>{AutoApplyButton, RevertButton, PayAllButton, UnpayAllButton,
                                                           SaveButton, PaymentSourceLookup, PaymentTypeLookup,
                                                           CheckNoEdit, CreditCheckBox, bbNewCharge, bbDeleteCharge,
                                                           ChargeTypeLookup, ChargeQuantitySpin, unpaidChargePaySB,
                                                           paidChargeUnpaySB})
        control->setEnabled(!value);
    // The edits and the grid are made read-only rather than disabled, so their contents can still
    // be selected and scrolled.
    PaymentAmountEdit->setReadOnly(value);
    PaymentNoteEdit->setReadOnly(value);
    UnpaidChargeGrid->setEditTriggers(value ? QAbstractItemView::NoEditTriggers
                                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    if (engine_->MemberBDS.Active())
        SetStatus();
    LockActivity(value);
}

// Leaves the screen with no transaction to work on. The payment ban is lifted for now;
// TransactionDetailsOpened sets it again from EnablePaymentsBtn when the next transaction opens.
void TCustDuesActivityForm::LockDownForm(bool switchToPayment) {
    FDenyPaymentTab = false;
    if (switchToPayment)
        FlipTheTab(PaymentSheet);
    DuesActivityPageControl->setEnabled(false);
    ActualSetFormReadOnly(true);
    // Has to follow ActualSetFormReadOnly, which switches the first three of these buttons on
    // whatever its argument.
    for (QPushButton* button : {ReceiptButton, MemberButton, LetterBtn, DeleteTransButton})
        button->setEnabled(false);
    SetStatus();
    SetBtnStates();
    UpdateFrameForTransaction();
    RefreshCharges();
}

// --- status, period and balance

void TCustDuesActivityForm::SetStatus() {
    // Both flags start from the unblocked state and are changed only by the branches that need it,
    // so nothing is left over from the transaction shown before.
    FormBlocked = false;
    PaymentPopupEnabled = true;
    QColor colour;
    QString text, hint;
    // The tests below run from strongest to weakest: a closed batch hides every other state, and a
    // blocked card payment is reported before a receipted one. The last branch is left for a
    // transaction that is not the most recent.
    const bool latest = engine_->MostRecentTransaction();
    if (FormClosed) {
        colour = Qt::red;
        text = QStringLiteral("Closed");
        hint = QStringLiteral("The batch this transaction is in has been closed or does not exist.");
        PaymentPopupEnabled = false;
    } else if (latest && engine_->TransactionBDS.Active() && engine_->BlockedCreditCardPayment()) {
        colour = Qt::yellow;
        text = QStringLiteral("Blocked");
        hint = QStringLiteral("This is a credit card transaction, and cannot be modified or deleted.");
        FormBlocked = true;
        PaymentPopupEnabled = false;
    } else if (latest && engine_->PaymentBDS.Active() && engine_->GetReceipted()) {
        // Receipted is milder than Blocked: FormBlocked stays false and the payment popup stays
        // enabled.
        colour = kOrange;
        text = QStringLiteral("Receipted");
        hint = QStringLiteral("This transaction has been receipted and cannot be deleted.");
    } else if (latest) {
        colour = Qt::green;
        text = QStringLiteral("Open");
    } else {
        colour = Qt::yellow;
        text = QStringLiteral("Blocked");
        hint = QStringLiteral(
            "A later transaction has affected changes made by this transaction so it cannot be modified or deleted.");
        FormBlocked = true;
        PaymentPopupEnabled = false;
    }
    if (engine_->SysdbaOverrideRules)
        text = QStringLiteral("ovrd:") + text;
    Paint(*StatusLight, colour);
    StatusLabel->setText(text);
    StatusLabel->setToolTip(hint);

    // Without an open batch the period is an invalid date, which differs from any valid one.
    const QDate batchPeriod = engine_->BatchSDS.Active() && !engine_->BatchSDS.IsEmpty()
                                  ? engine_->BatchSDS.FieldByName(QStringLiteral("BATCH_PERIOD"))->AsDate()
                                  : QDate();
    QString periodText;
    // The default period is tested first and hides the other warning. With both options on, a May
    // batch while the working and the current period are both June shows "Not Default Period"
    // only.
    if (WarnIfNotDefault && batchPeriod != SystemBatchPeriod)
        periodText = QStringLiteral("Not Default Period");
    else if (WarnIfNotCurrent && batchPeriod != CurrentPeriod)
        periodText = QStringLiteral("Not Current Period");
    PeriodLabel->setText(periodText.isEmpty() ? PeriodLabel->text() : periodText);
    PeriodLight->setVisible(!periodText.isEmpty());
    PeriodLabel->setVisible(!periodText.isEmpty());
    if (!periodText.isEmpty())
        Paint(*PeriodLight, Qt::red);
}

void TCustDuesActivityForm::StatusLabelClick() {
    // Compared by its end because suspended rules put a prefix before the status: "ovrd:Blocked"
    // has to answer the click as "Blocked" does.
    if (StatusLabel->text().endsWith(QLatin1String("Blocked")))
        ShowMessage(engine_->BlockMessage);
}

void TCustDuesActivityForm::ToggleRulesOverride() {
    TDatabase* database = engine_->BatchSDS.Database();
    const QString user = engine_->CurrentUser ? engine_->CurrentUser() : QString();
    if (!database)
        return;
    TRulesOverride rules(*database);
    // A user without the right gets no message; the shortcut simply does nothing.
    if (!rules.MaySwitch(user))
        return;
    const bool on = engine_->SysdbaOverrideRules;
    if (on) {
        if (MessageDlg(QStringLiteral("Restore all rules?"), mtConfirmation, mbYesNo) != mrYes)
            return;
    } else if (MessageDlg(QStringLiteral("Oh, you've done it now.\nYou have asked to suspend all rules and open all "
                                         "transactions to edits.\nSuch problems you could cause.\nTVN strongly "
                                         "recommends you don't proceed unless you know exactly what you are doing.\n"
                                         "Proceed with utmost caution?"),
                          mtWarning, mbYesNo) != mrYes) {
        return;
    }
    // Recorded before the flag changes, so a failure to write the record leaves the rules as they
    // were.
    rules.RecordSwitch(user, !on);
    engine_->SysdbaOverrideRules = !on;
    // Every state that depends on the rules is computed again.
    if (engine_->TransactionBDS.Active() && !engine_->TransactionBDS.IsEmpty())
        OpenTransActionAndDetails(engine_->TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger());
    else
        SetFormReadOnly(FFormReadOnly);
}

// Both comparisons are strict, so a balance of exactly the tolerance, above or below zero, still
// counts as balanced. This keeps tiny rounding remainders from being shown as a wrong payment.
TCustDuesActivityForm::TBalanceLook TCustDuesActivityForm::BalanceLook(TMoney transBalance) {
    if (transBalance > dues::kMoneyTolerance)
        return {QStringLiteral("(Overpaid)"), Qt::black, Qt::yellow};
    if (transBalance < -dues::kMoneyTolerance)
        return {QStringLiteral("(Insufficient Payment)"), Qt::white, Qt::red};
    return {QStringLiteral("(Balanced)"), Qt::black, Qt::green};
}

void TCustDuesActivityForm::SetBalanceLabel() {
    // The balance is asked for only when there is a payment record; the calculated fields are
    // brought up to date on both paths.
    if (!engine_->PaymentBDS.Active() || engine_->PaymentBDS.IsEmpty()) {
        BalanceLabel->clear();
        ShowPaymentCalcFields();
        return;
    }
    const TBalanceLook look = BalanceLook(engine_->Balances().TransBalance);
    BalanceLabel->setText(look.text);
    Paint(*BalanceLabel, look.background, look.font);
    ShowPaymentCalcFields();
}

// --- commands

void TCustDuesActivityForm::NewTransButtonClick(QObject* /*sender*/) {
    // With a null sender, having nothing to save counts as success. An exception from the save
    // leaves this method before a new transaction is made, and Guarded shows it.
    if (SaveButton->isEnabled() && !SaveButtonClick(nullptr))
        return;
    // False means no transaction was made, for instance because the search was given up; the
    // screen then stays as it is.
    if (engine_->SearchForMemberAndCreateATransaction()) {
        KeepMemberAndDuesReconciled();
        FocusChargeEntry();
    }
}

void TCustDuesActivityForm::FocusChargeEntry() {
    // The clerk's next key after New or Repeat is a charge code; the control that had the keyboard
    // before the member search may be disabled by now, and Qt would move it to the batch box.
    if (DuesActivityPageControl->currentWidget() == PaymentSheet && ChargeTypeLookup->isEnabled())
        SetFocusControl(ChargeTypeLookup);
}

// Returns true when the caller may go on: the batch is closed, the save went through, or code
// asked and there was nothing to save. False is kept for a sender that had nothing to save. A
// failing save leaves by exception.
bool TCustDuesActivityForm::SaveButtonClick(QObject* sender) {
    if (FormClosed)
        return true;
    if (SomethingNeedsSaving()) {
        // The saved transaction's batch and key, for the receipt-batch screen to show it.
        TField* batchKey = engine_->BatchSDS.Active() ? engine_->BatchSDS.FindField(QStringLiteral("TRANSACTION_BATCH_TABLE_ID")) : nullptr;
        TField* transKey = engine_->TransactionBDS.Active()
                               ? engine_->TransactionBDS.FindField(QStringLiteral("TRANSACTION_TABLE_ID"))
                               : nullptr;
        // The keys are copied before ValidatePayment, so the refresh and the report afterwards
        // name this transaction even if saving moves or closes the data sets. A closed data set or
        // a missing field gives 0.
        const int batch = batchKey ? batchKey->AsInteger() : 0;
        const int trans = transKey ? transKey->AsInteger() : 0;
        TField* memberKey = engine_->TransactionBDS.Active() ? engine_->TransactionBDS.FindField(QStringLiteral("MEMBER_TABLE_ID"))
                                                             : nullptr;
        const int member = memberKey ? memberKey->AsInteger() : 0;
        // The argument tells the engine whether the clerk pressed Save or the save is a step of
        // another command.
        engine_->ValidatePayment(sender == SaveButton);
        // The batch key must be positive, but the transaction key only has to differ from 0, so a
        // negative one is passed on as well.
        if (batch > 0 && trans != 0)
            RefreshBatchNGo(batch, trans);
        ReportMemberSaved(member);
        return true;
    }
    if (!sender)
        return true;
    if (isVisible())
        ShowMessage(QStringLiteral("No changes to save!"));
    return false;
}

void TCustDuesActivityForm::PriorMemberBtnClick() {
    if (!SaveButtonClick(nullptr))
        return;
    if (engine_->PreviousMemberNumber == -1) {
        ShowMessage(QStringLiteral("No prior member to repeat"));
        return;
    }
    // PreviousMemberNumber is read after the save above, so a member the save has just recorded
    // there is the one repeated.
    if (engine_->CreateATransaction(engine_->PreviousMemberNumber)) {
        KeepMemberAndDuesReconciled();
        FocusChargeEntry();
    }
}

void TCustDuesActivityForm::FindTransButtonClick() {
    // The open transaction is settled before the search, because the search may open another batch
    // and the choice replaces the transaction. An exception here ends the command with the
    // transaction still open.
    engine_->ValidatePayment(false);
    const int trans = ChooseTransaction ? ChooseTransaction(*this) : DefaultChooseTransaction();
    // Only a negative number means that nothing was chosen.
    if (trans < 0)
        return;
    // Read after the choice: the default search switches to the batch of the transaction it found,
    // and the key has to be that batch's.
    const int batch = engine_->BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger();
    if (batch > 0) {
        engine_->FindTransaction(trans);
        RefreshBatchNGo(batch, trans);
    }
    KeepMemberAndDuesReconciled();
}

void TCustDuesActivityForm::DeleteTransButtonClick() {
    // The screen is locked only after the engine reports the deletion; if it returns false, the
    // transaction stays open with its controls unchanged.
    if (engine_->DeleteTransaction())
        LockDownForm(true);
}

void TCustDuesActivityForm::RevertButtonClick() {
    // While an activity chooser exists, it reverts its own activity and the engine's transaction
    // is not reverted here.
    if (activityChooser_) {
        activityChooser_->RevertActivity();
        return;
    }
    engine_->RevertTransaction();
    RecalcQuickPayPaidThru();
}

void TCustDuesActivityForm::ReceiptButtonClick() { SaveAndPrintReceipt(false); }

void TCustDuesActivityForm::MemberButtonClick() {
    // Changes are saved before the member screen opens, but only where the clerk could have saved
    // them by hand. The button is passed as sender, so the engine treats it like a click on Save.
    if (SomethingNeedsSaving() && SaveButton->isEnabled())
        SaveButtonClick(SaveButton);
    if (!engine_->OpenMemberScreen)
        return;
    const bool open = engine_->MemberBDS.Active() && !engine_->MemberBDS.IsEmpty() &&
                      !engine_->MemberBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->IsNull();
    // A key of 0 opens the member screen without a particular member.
    engine_->OpenMemberScreen(open ? engine_->MemberBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger() : 0);
}

// --- the default searches

int TCustDuesActivityForm::DefaultChooseMember() {
    TtvnDBLookupDlg search(this);
    search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    search.DataBaseName = TCustDuesActivityDataForm::DatabaseAlias();
    search.DataField = QStringLiteral("MEMBER_TABLE_ID");
    search.Caption = QStringLiteral("Find a member for the payment");
    // Stays 0 if no row is picked or the row has no member key, and RunMemberSearch takes 0 as no
    // choice. The callback may hold it by reference, since the dialog is a local of this method
    // too.
    int chosen = 0;
    search.OnAfterRecordSelection = [&chosen](QObject*, TDataSet& row) {
        if (TField* key = row.FindField(QStringLiteral("MEMBER_TABLE_ID")))
            chosen = key->AsInteger();
    };
    search.OnInsertBtnClick = [this](QObject*) { engine_->MemberSearchInsert(); };
    // A search that was not confirmed gives 0, even if a row had been reported before.
    return search.SearchAndGo() ? chosen : 0;
}

int TCustDuesActivityForm::DefaultChooseTransaction() {
    if (!engine_->BatchSDS.Active() || engine_->BatchSDS.IsEmpty())
        return -1;
    // "Search for a Transaction" over the open batch, or every batch the user may see.
    TTransSearchBatches batches;
    batches.CurrentID = engine_->BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger();
    batches.CurrentCode = engine_->BatchSDS.FieldByName(QStringLiteral("BATCH_CODE"))->AsString();
    batches.IDs << batches.CurrentID;
    // Starts as the open batch, so a search that does not name another batch leads to no reopening
    // below.
    int foundBatch = batches.CurrentID;
    const int trans = FindTransaction(batches, ProgramTransSearchScope(*engine_), nullptr, this, &foundBatch);
    // A transaction of another batch is opened in its batch.
    if (trans >= 0 && foundBatch > 0 && foundBatch != batches.CurrentID)
        OpenBatch(foundBatch, false);
    // The search's result is passed on as it is; FindTransButtonClick takes a negative one, like
    // the -1 for no open batch above, as nothing chosen.
    return trans;
}

// --- events

bool TCustDuesActivityForm::eventFilter(QObject* watched, QEvent* event) {
    // The frame sees each event first, and what it takes does not reach the rules below.
    if (FrameEventFilter(watched, event))
        return true;
    if (watched == StatusLabel && event->type() == QEvent::MouseButtonRelease) {
        StatusLabelClick();
        return true;
    }
    // An Alt key the screen has no command for (GoTo pressed after its search had closed) is no text
    // for a charge code.
    if (watched == ChargeTypeLookup && event->type() == QEvent::KeyPress) {
        const Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent*>(event)->modifiers();
        // Keys with both Alt and Ctrl pass, because AltGr arrives that way on Windows and types
        // real characters on many keyboards.
        if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier))
            return true;
    }
    if (watched == ChargeQuantitySpin && event->type() == QEvent::KeyPress) {
        // The key is only noted here; returning false lets the spin box handle it as usual.
        QuantityKeyPressed(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
    if (watched == ChargeQuantitySpin && event->type() == QEvent::FocusOut)
        QuantityEditLeft();
    if (watched == PaymentAmountEdit && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Holding the space bar sends repeated releases marked as auto-repeat; skipping them makes
        // one long press count once.
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
            Guarded([this] { PaymentAmountSpaceReleased(); });
    }
    // The amount and focus events above get here as well, so the base and the control still
    // receive them.
    return TEntryForm::eventFilter(watched, event);
}

void TCustDuesActivityForm::showEvent(QShowEvent* event) {
    // The base applies the role's rights once, at the first show, and the saved size and position; the
    // two carrier buttons then tell the read-only and deny-payment rules what the role allows.
    TEntryForm::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and must not set the screen up again. A show made by the program does so each
    // time.
    if (!event->spontaneous())
        InitializeDuesForm();
    // The panel is made on first need and kept afterwards. Guarded turns a failure into a message,
    // so the screen itself still opens.
    if (UseQuickPay && !QuickPayPanel)
        Guarded([this] { PrepareQuickPay(); });
}
