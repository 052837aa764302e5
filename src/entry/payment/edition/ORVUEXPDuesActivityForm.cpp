/*
 * Extends the payment screen with stepping through the open batch, Quick Dues, a member label and
 * the colour legend. The constructor builds the buttons on top of those the base class has made
 * and routes their clicks through Guarded, so the handlers may throw, as StepTransaction does
 * without a batch. The sort menu only stores the order, which the next step then reads. Quick Dues
 * runs from the prompt through the charges to the payment fields. Three std::function members, for
 * the prompt, the formula test and the label, let a caller replace the default behaviour.
 */
#include "entry/payment/edition/ORVUEXPDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/edition/ChargeDialogForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "shell/datamodule/OVEXPdata.h"
#include "shell/datamodule/data.h"
#include "entry/payment/edition/PaymentLegendDlg.h"
#include "framework/printing/ReportPrinting.h"
#include "shell/mainwindow/CustMAIN.h"
#include "components/printing/tvnPrinter.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

TORVUEXPDuesActivityForm::TORVUEXPDuesActivityForm(QWidget* parent) : TCustORVUDuesActivityForm(parent) {
    NSFBtn->hide();
    TransMedicBtn->setText(QStringLiteral("Trans Medic"));
    DuesDialog->setText(QStringLiteral("&Quick Dues"));

    auto* nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("NavPanel"));
    auto* row = new QHBoxLayout(nav);
    row->setContentsMargins(0, 0, 0, 0);
    bbPrev = new QPushButton(QStringLiteral("Prev"), nav);
    bbPrev->setObjectName(QStringLiteral("bbPrev"));
    bbNext = new QPushButton(QStringLiteral("Next"), nav);
    bbNext->setObjectName(QStringLiteral("bbNext"));
    for (QPushButton* button : {bbPrev, bbNext}) {
        button->setToolTip(QStringLiteral("Right-click to change sort order"));
        button->setAutoDefault(false);
        // Without this policy Qt does not emit customContextMenuRequested, and the sort menu
        // connected below would never open.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        row->addWidget(button);
    }
    PrevNextPopup = new QMenu(this);
    PrevNextPopup->setObjectName(QStringLiteral("PrevNextPopup"));
    // A QActionGroup is exclusive by default, so checking one order unchecks the other two.
    auto* group = new QActionGroup(PrevNextPopup);
    SortByLastNameItem = PrevNextPopup->addAction(QStringLiteral("Sort By Last Name"));
    SortBySSNItem = PrevNextPopup->addAction(QStringLiteral("Sort By SSN"));
    SortByTransNumberItem = PrevNextPopup->addAction(QStringLiteral("Sort By Transaction Number"));
    const std::pair<QAction*, TTransSequenceOrder> items[] = {{SortByLastNameItem, TTransSequenceOrder::LastName},
                                                              {SortBySSNItem, TTransSequenceOrder::SSN},
                                                              {SortByTransNumberItem, TTransSequenceOrder::TransactionNumber}};
    for (const auto& [action, order] : items) {
        action->setCheckable(true);
        group->addAction(action);
        // Connected to triggered, which setChecked does not emit, so SetSequenceOrder can check
        // the item without calling itself again.
        connect(action, &QAction::triggered, this, [this, order = order] { SetSequenceOrder(order); });
    }
    // Matches the initial value of order_, LastName; change both together or the menu shows an
    // order that is not in use.
    SortByLastNameItem->setChecked(true);
    for (QPushButton* button : {bbPrev, bbNext})
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint& at) { PrevNextPopup->popup(button->mapToGlobal(at)); });
    connect(bbPrev, &QPushButton::clicked, this, [this] { Guarded([this] { StepTransaction(-1); }); });
    connect(bbNext, &QPushButton::clicked, this, [this] { Guarded([this] { StepTransaction(1); }); });
    LegendBtn = new QPushButton(QStringLiteral("Color Legend"), this);
    LegendBtn->setObjectName(QStringLiteral("LegendBtn"));
    LabelButton = new QPushButton(QStringLiteral("&Label"), this);
    LabelButton->setObjectName(QStringLiteral("LabelButton"));
    LabelButton->setToolTip(QStringLiteral("Print a label or envelope for this record"));
    for (QPushButton* button : {LegendBtn, LabelButton}) {
        button->setAutoDefault(false);
        AddToCommandColumn(button);
    }
    connect(LegendBtn, &QPushButton::clicked, this, [this] { Guarded([this] { LegendBtnClick(); }); });
    connect(LabelButton, &QPushButton::clicked, this, [this] { Guarded([this] { LabelButtonClick(); }); });
    AddToCommandColumn(nav);
    // Only the word "true" counts, in any case and with blanks around it: " True " shows the
    // button, "1" or "yes" does not. Without an OptionValue function the button is hidden.
    const bool quickDues = Engine().OptionValue &&
                           Engine().OptionValue(QStringLiteral("EnableQuickDues")).trimmed().compare(
                               QLatin1String("true"), Qt::CaseInsensitive) == 0;
    DuesDialog->setVisible(quickDues);
    connect(DuesDialog, &QPushButton::clicked, this, [this] { Guarded([this] { QuickDues(); }); });
    QuickDuesPrompt = [this](const TQuickDuesSetup& setup) { return DefaultQuickDuesPrompt(setup); };
    // The leaf reads the period-light options like its base but never shows the light.
    WarnIfNotDefault = WarnIfNotCurrent = false;
    BuildFieldPopups();
}

// Also the entry point for callers other than the menu, so it sets the check mark itself. The open
// transaction stays as it is; the new order counts from the next Prev or Next.
void TORVUEXPDuesActivityForm::SetSequenceOrder(TTransSequenceOrder order) {
    order_ = order;
    QAction* item = order == TTransSequenceOrder::LastName ? SortByLastNameItem
                    : order == TTransSequenceOrder::SSN     ? SortBySSNItem
                                                            : SortByTransNumberItem;
    item->setChecked(true);
}

void TORVUEXPDuesActivityForm::StepTransaction(int step) {
    TCustDuesActivityDataForm& e = Engine();
    if (!e.BatchSDS.Active() || e.BatchSDS.IsEmpty())
        throw EDatabaseError(QStringLiteral("No batch is currently open"));
    const int batch = e.BatchSDS.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger();
    // 0 stands for no open transaction, in which case the step leads to the first one of the
    // batch.
    const int current = e.TransactionBDS.Active() && !e.TransactionBDS.IsEmpty()
                            ? e.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger()
                            : 0;
    // The sequence is asked for at every step with the current order_, so a change of sort order
    // needs no other update. A target of 0 or less opens nothing and leaves the screen as it is.
    const int target = StepInSequence(BatchTransactionSequence(TCustDuesActivityDataForm::DatabaseAlias(), batch, order_),
                                      current, step);
    if (target > 0)
        OpenTransActionAndDetails(target);
}

// Cancel gives nullopt, on which QuickDues stops before it adds a charge or touches the payment.
// The dialog is a child of the screen, which deletes it.
std::optional<TQuickDuesEntry> TORVUEXPDuesActivityForm::DefaultQuickDuesPrompt(const TQuickDuesSetup& setup) {
    if (!chargeDialog_)
        chargeDialog_ = new TChargeDialogForm(this, [this, ptd = setup.initialPaidThru](int months) {
            return QuickDuesBasicAmount(Engine(), ptd, months);
        });
    chargeDialog_->Prepare(setup, *PaymentTypeLookup);
    if (chargeDialog_->exec() != QDialog::Accepted)
        return std::nullopt;
    return chargeDialog_->Entry();
}

void TORVUEXPDuesActivityForm::QuickDues() {
    // QuickDues is public and can be called without a click, so the disabled state of the button
    // is checked here too.
    if (!DuesDialog->isEnabled())
        return;
    SwitchToPaymentTab();
    TCustDuesActivityDataForm& e = Engine();
    const TQuickDuesSetup setup = QuickDuesSetup(e);
    const std::optional<TQuickDuesEntry> entry = QuickDuesPrompt(setup);
    if (!entry)
        return;
    // Only months mode adds charges here. ApplyQuickDuesMonths gets the quantity typed and calls
    // back with the months of a charge, which become the quantity of a "D" charge, the argument
    // that is -1 for a refund.
    if (setup.monthsMode)
        ApplyQuickDuesMonths(e, entry->quantity, [this](int months) {
            MakeAKeyboardCharge(QStringLiteral("D"), true, 0, 0, TMoney(), QDate(), TMoney(), months);
        });
    RefreshCharges();
    // An amount within 10 ticks of zero counts as none and leaves the payment amount alone: 10 is
    // skipped, 11 and -11 are entered. Setting the text alone is not enough; PaymentAmountEntered
    // then handles it like a typed amount.
    if (entry->payment.Ticks() > 10 || entry->payment.Ticks() < -10) {
        PaymentAmountEdit->setText(entry->payment.ToString());
        PaymentAmountEntered();
    }
    e.Recalc();
    WritePaymentText("CHECK_NUMBER", entry->checkNo);
    WritePaymentText("PAYMENT_TYPE_CODE", entry->paymentType);
    // Comes after both writes so that the panel shows the new check number and payment type.
    RefreshPaymentPanel();
    CheckNoEdit->setFocus();
}

// A FormulasExist function set by the caller wins over the data module. With neither, or with a
// data module of another type, the answer is false and the columns are hidden.
void TORVUEXPDuesActivityForm::ShowEmploymentColumns() {
    bool formulas = false;
    if (FormulasExist)
        formulas = FormulasExist();
    else if (auto* data = dynamic_cast<TOVEXPDataform*>(DataForm()))
        formulas = data->ChargeTests.FormulasExist();
    SetEmploymentColumnsVisible(formulas);
}

void TORVUEXPDuesActivityForm::showEvent(QShowEvent* event) {
    TCustORVUDuesActivityForm::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and do not need the columns worked out again.
    if (!event->spontaneous())
        Guarded([this] { ShowEmploymentColumns(); });
}

// The list holds exactly four lines even without a member, when all are empty; LabelButtonClick
// indexes 0 to 3 and relies on it.
QStringList TORVUEXPDuesActivityForm::LabelLines() {
    TClientDataSet& member = Engine().MemberBDS;
    const auto text = [&member](const char* name) {
        TField* field = member.Active() && !member.IsEmpty() ? member.FindField(QString::fromLatin1(name)) : nullptr;
        return field ? field->AsString().trimmed() : QString();
    };
    // Drops empty parts so that no double or trailing blanks appear: "Ann", "Lee" and an empty
    // suffix give "Ann Lee".
    const auto joined = [](const QStringList& parts) {
        QStringList kept;
        for (const QString& part : parts)
            if (!part.isEmpty())
                kept << part;
        return kept.join(u' ');
    };
    return {joined({text("FIRST_NAME"), text("LAST_NAME"), text("NAME_SUFFIX")}), text("ADDRESS_1"), text("ADDRESS_2"),
            joined({text("CITY"), text("STATE"), text("ZIP")})};
}

namespace {
// The job printers as the payment screen chooses them: its own chooser, else the main window's.
class TScreenJobPrinter : public TJobPrinter {
public:
    // Keeps a reference to the screen, so the object must not outlive it; LabelButtonClick makes
    // it on the stack for one print.
    explicit TScreenJobPrinter(TCustDuesActivityForm& screen) : screen_(screen) {}
    bool SetCurrentPrinter(const QString& jobType, bool abortOnNoPrinters) override {
        // The screen's own chooser decides alone when it is set, and abortOnNoPrinters is then not
        // passed on. Otherwise a missing main window or PrinterControl means false, no printer
        // chosen.
        if (screen_.SelectPrinterJob)
            return screen_.SelectPrinterJob(jobType);
        TCustomMainForm* main = TCustomMainForm::Instance();
        return main && main->PrinterControl && main->PrinterControl->SetCurrentPrinter(jobType, abortOnNoPrinters);
    }
    QVariant SetupValue(const QString&, const QString&) const override { return {}; }
    QString CurrentPrinterName() const override { return QPrinter().printerName(); }
    int DuplexMode() const override { return 1; }

private:
    TCustDuesActivityForm& screen_;
};
}  // namespace

void TORVUEXPDuesActivityForm::LabelButtonClick() {
    const QStringList lines = LabelLines();
    if (PrintLabel) {
        PrintLabel(lines);
        return;
    }
    TScreenJobPrinter printer(*this);
    PrintQuickAddressLabel(printer, lines[0], lines[1], lines[2], lines[3], false, QString(), QString(),
                           QStringLiteral("Individual Labels"), false, QStringLiteral("Times"), 12, false);
}

void TORVUEXPDuesActivityForm::LegendBtnClick() {
    TPaymentLegendDlg dialog(this);
    // The title must equal the tab text set in TPaymentLegendDlg.
    dialog.ShowPage(QStringLiteral("Payment Form"));
    dialog.exec();
}
