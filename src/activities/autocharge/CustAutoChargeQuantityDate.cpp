/*
 * Asks a person for the period, number, amount and time of one run's charges. The run fills a
 * TAutoChargeDialog, Load spreads it over the controls and picks the page, and Read collects the
 * answers of that page again. Load also keeps the page and the period type, because Read and done
 * need them to know which edits count and how to parse a period. An accepted dialog goes through
 * done, which refuses to close on an amount or period it cannot parse, so Read is meant to follow
 * an accepted close.
 */
#include "activities/autocharge/CustAutoChargeQuantityDate.h"

#include "platform/data/Money.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using activities::TAutoChargeDialog;

namespace {

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Zero can be chosen and makes the run write no charge. A proposed quantity outside the range is
// clamped by the spin box, so 1200 would show as 999.
QSpinBox* CountSpin(const QString& name, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, 999);
    return spin;
}

}  // namespace

// Builds all three pages at once; Load later decides which one shows. Every control has an object
// name and a parent, so Qt's ownership deletes it with the form.
TCustomAutoChargeQuantityDateForm::TCustomAutoChargeQuantityDateForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("AutoChargeQuantityDateForm"));
    setWindowTitle(QStringLiteral("Create Automatic Charges"));
    auto* layout = new QVBoxLayout(this);
    HeadingLabel = new QLabel(this);
    HeadingLabel->setObjectName(QStringLiteral("HeadingLabel"));
    layout->addWidget(HeadingLabel);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    // --- Continuous
    ContinuousPage = new QWidget(Pages);
    ContinuousPage->setObjectName(QStringLiteral("Continuous"));
    auto* cont = new QVBoxLayout(ContinuousPage);
    cont->addWidget(Note(QStringLiteral("This charge is based on periods. Charges must be consecutive."), ContinuousPage));
    auto* method = new QGroupBox(QStringLiteral("Charge Method: "), ContinuousPage);
    auto* methodLayout = new QFormLayout(method);
    // The two radios share the group box as parent, which makes them exclude each other without a
    // button group.
    UpToPeriodRadio = new QRadioButton(QStringLiteral("Up to a period:"), method);
    UpToPeriodRadio->setObjectName(QStringLiteral("UpToPeriodRadio"));
    UpToPeriodRadio->setChecked(true);
    UpToPeriodEdit = new QLineEdit(method);
    UpToPeriodEdit->setObjectName(QStringLiteral("UpToPeriodEdit"));
    methodLayout->addRow(UpToPeriodRadio, UpToPeriodEdit);
    methodLayout->addRow(Note(QStringLiteral("Charges will be created beginning after the member's charge-through date and "
                                             "continuing until the selected period."),
                              method));
    methodLayout->addRow(Note(QStringLiteral("Only members with charge-through dates before the selected period will be "
                                             "included."),
                              method));
    FromPeriodRadio = new QRadioButton(QStringLiteral("Beginning at a period:"), method);
    FromPeriodRadio->setObjectName(QStringLiteral("FromPeriodRadio"));
    FromPeriodEdit = new QLineEdit(method);
    FromPeriodEdit->setObjectName(QStringLiteral("FromPeriodEdit"));
    methodLayout->addRow(FromPeriodRadio, FromPeriodEdit);
    FromCountSpin = CountSpin(QStringLiteral("FromCountSpin"), method);
    methodLayout->addRow(QStringLiteral("Number of charges to create:"), FromCountSpin);
    methodLayout->addRow(Note(QStringLiteral("Charges will be created beginning at the selected period."), method));
    methodLayout->addRow(Note(QStringLiteral("Only members who have been charged up through the period immediately before "
                                             "the selected period will be included."),
                              method));
    cont->addWidget(method);
    Pages->addWidget(ContinuousPage);

    // --- Disc
    DiscPage = new QWidget(Pages);
    DiscPage->setObjectName(QStringLiteral("Disc"));
    auto* disc = new QFormLayout(DiscPage);
    disc->addRow(Note(QStringLiteral("This charge is based on periods, but charges do not need to be continuous."), DiscPage));
    DiscPeriodEdit = new QLineEdit(DiscPage);
    DiscPeriodEdit->setObjectName(QStringLiteral("DiscPeriodEdit"));
    disc->addRow(QStringLiteral("Charges will be created beginning at the period:"), DiscPeriodEdit);
    DiscCountSpin = CountSpin(QStringLiteral("DiscCountSpin"), DiscPage);
    disc->addRow(QStringLiteral("Number of charges to create:"), DiscCountSpin);
    auto* included = new QGroupBox(QStringLiteral("Member Included: "), DiscPage);
    auto* includedLayout = new QVBoxLayout(included);
    AllSelectedRadio = new QRadioButton(QStringLiteral("All Selected"), included);
    AllSelectedRadio->setObjectName(QStringLiteral("AllSelectedRadio"));
    AllSelectedRadio->setChecked(true);
    includedLayout->addWidget(AllSelectedRadio);
    includedLayout->addWidget(Note(QStringLiteral("Charges are created for all members selected in the query, even if they "
                                                  "have charge-through dates past the selected period."),
                                   included));
    ByChargeThruRadio = new QRadioButton(QStringLiteral("By Charge-Through Date"), included);
    ByChargeThruRadio->setObjectName(QStringLiteral("ByChargeThruRadio"));
    includedLayout->addWidget(ByChargeThruRadio);
    includedLayout->addWidget(Note(QStringLiteral("Charges are only created for selected members who have not been "
                                                  "previously charged for the selected period."),
                                   included));
    disc->addRow(included);
    Pages->addWidget(DiscPage);

    // --- Non-Date
    NonDatePage = new QWidget(Pages);
    NonDatePage->setObjectName(QStringLiteral("NonDate"));
    auto* nonDate = new QFormLayout(NonDatePage);
    nonDate->addRow(Note(QStringLiteral("This charge is not based on periods."), NonDatePage));
    NonDateCountSpin = CountSpin(QStringLiteral("NonDateCountSpin"), NonDatePage);
    nonDate->addRow(QStringLiteral("Number of charges to create:"), NonDateCountSpin);
    AmountPanel = new QWidget(NonDatePage);
    AmountPanel->setObjectName(QStringLiteral("AmountPanel"));
    auto* amountLayout = new QHBoxLayout(AmountPanel);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    amountLayout->addWidget(new QLabel(QStringLiteral("Enter amount of charge:"), AmountPanel));
    AmountEdit = new QLineEdit(AmountPanel);
    AmountEdit->setObjectName(QStringLiteral("AmountEdit"));
    // Lets through digits, commas, a leading minus and at most two decimals: "-1,234.50" can be
    // typed, "12.345" cannot. It also accepts texts such as "-" or "." that are no amount, so
    // AmountEditExit still has to parse what was typed.
    AmountEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]{0,2})?")), AmountEdit));
    AmountEdit->installEventFilter(this);
    amountLayout->addWidget(AmountEdit);
    nonDate->addRow(AmountPanel);
    // Hidden until Load finds ShowAmount set. The checks in eventFilter and done ask for the
    // panel's visibility, so a hidden panel also means an unchecked amount.
    AmountPanel->hide();
    Pages->addWidget(NonDatePage);

    // --- bottom line
    auto* bottom = new QFormLayout;
    ChargeDateTimePicker = new QDateTimeEdit(this);
    ChargeDateTimePicker->setObjectName(QStringLiteral("ChargeDateTimePicker"));
    ChargeDateTimePicker->setCalendarPopup(true);
    bottom->addRow(QStringLiteral("Date and Time of Charge:"), ChargeDateTimePicker);
    layout->addLayout(bottom);
    UseHistoryCheck = new QCheckBox(QStringLiteral("Use Existing History?"), this);
    UseHistoryCheck->setObjectName(QStringLiteral("UseHistoryCheck"));
    UseHistoryCheck->setToolTip(QStringLiteral("Check to use history data for charge calculation"));
    // Though hidden here, the two history boxes still carry their values from Load to Read, so
    // what the run proposes comes back unchanged unless something shows the boxes or sets them.
    UseHistoryCheck->hide();
    CreateHistoryCheck = new QCheckBox(QStringLiteral("Create New History?"), this);
    CreateHistoryCheck->setObjectName(QStringLiteral("CreateHistoryCheck"));
    CreateHistoryCheck->setToolTip(QStringLiteral("Check to create new history records when charges are made"));
    CreateHistoryCheck->setChecked(true);
    CreateHistoryCheck->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog follows its layout's size hint and cannot be resized, so it adapts by itself when
    // the amount panel is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Switching signals both radios, so UpdateEnabled runs twice; it only reads the current state,
    // so the last call leaves the right edits enabled.
    for (QRadioButton* radio : {UpToPeriodRadio, FromPeriodRadio})
        connect(radio, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    UpdateEnabled();
}

void TCustomAutoChargeQuantityDateForm::UpdateEnabled() {
    UpToPeriodEdit->setEnabled(UpToPeriodRadio->isChecked());
    FromPeriodEdit->setEnabled(FromPeriodRadio->isChecked());
    FromCountSpin->setEnabled(FromPeriodRadio->isChecked());
}

// Call this before Read or an accepted close: without it page_ and periodType_ stay at the
// continuous page and monthly periods. The same period text and quantity go to every page, so it
// makes no difference here which page is shown.
void TCustomAutoChargeQuantityDateForm::Load(const TAutoChargeDialog& dialog) {
    page_ = dialog.Page;
    periodType_ = dialog.PeriodType;
    HeadingLabel->setText(QStringLiteral("You are about to charge for %1").arg(dialog.Description));
    const QString period = PeriodToString(periodType_, dialog.Period);
    UpToPeriodEdit->setText(period);
    FromPeriodEdit->setText(period);
    DiscPeriodEdit->setText(period);
    for (QSpinBox* spin : {FromCountSpin, DiscCountSpin, NonDateCountSpin})
        spin->setValue(dialog.Quantity);
    // Both radios are set because Qt ignores unchecking the checked button of an exclusive group.
    // With UpToPeriod false the first line changes nothing, and the second checks the other radio,
    // which unchecks this one.
    UpToPeriodRadio->setChecked(dialog.UpToPeriod);
    FromPeriodRadio->setChecked(!dialog.UpToPeriod);
    ByChargeThruRadio->setChecked(dialog.ByChargeThruDate);
    AllSelectedRadio->setChecked(!dialog.ByChargeThruDate);
    AmountEdit->setText(dialog.AmountText);
    AmountPanel->setVisible(dialog.ShowAmount);
    ChargeDateTimePicker->setDateTime(dialog.ChargeDateTime);
    UseHistoryCheck->setChecked(dialog.UseHistory);
    CreateHistoryCheck->setChecked(dialog.CreateHistory);
    Pages->setCurrentWidget(page_ == TAutoChargeDialog::pgDisc      ? DiscPage
                            : page_ == TAutoChargeDialog::pgNonDate ? NonDatePage
                                                                    : ContinuousPage);
    UpdateEnabled();
}

// Writes back only what the shown page asks for; the other fields of the dialog keep the values
// they came with. On the disc page, for example, UpToPeriod and AmountText are left alone.
void TCustomAutoChargeQuantityDateForm::Read(TAutoChargeDialog& dialog) const {
    switch (page_) {
    case TAutoChargeDialog::pgContinuous:
        dialog.UpToPeriod = UpToPeriodRadio->isChecked();
        // The checked radio decides which edit is read; the disabled one still holds the proposed
        // period and is ignored. The count is read in both cases, but the run sets it aside for
        // charges up to a period.
        dialog.Period = StringToPeriod((dialog.UpToPeriod ? UpToPeriodEdit : FromPeriodEdit)->text().trimmed(), periodType_);
        dialog.Quantity = FromCountSpin->value();
        break;
    case TAutoChargeDialog::pgDisc:
        dialog.Period = StringToPeriod(DiscPeriodEdit->text().trimmed(), periodType_);
        dialog.Quantity = DiscCountSpin->value();
        dialog.ByChargeThruDate = ByChargeThruRadio->isChecked();
        break;
    case TAutoChargeDialog::pgNonDate:
        dialog.Quantity = NonDateCountSpin->value();
        dialog.AmountText = AmountEdit->text();
        break;
    }
    dialog.ChargeDateTime = ChargeDateTimePicker->dateTime();
    dialog.UseHistory = UseHistoryCheck->isChecked();
    dialog.CreateHistory = CreateHistoryCheck->isChecked();
}

bool TCustomAutoChargeQuantityDateForm::AmountEditExit() {
    const QString text = AmountEdit->text().trimmed();
    // An empty amount is accepted; the run then counts no amount as typed and keeps the computed
    // charge.
    if (text.isEmpty())
        return true;
    const auto amount = TMoney::Parse(text);
    if (!amount) {
        MessageDlg(QStringLiteral("Charge amount format of \"") + text +
                       QStringLiteral("\" is incorrect. Use only numbers, decimal point, and minus sign."),
                   mtError, mbOK);
        // The focus goes back to the refused text, and the false return makes done leave the
        // dialog open.
        AmountEdit->setFocus();
        return false;
    }
    AmountEdit->setText(amount->ToDisplayString(2));
    return true;
}

bool TCustomAutoChargeQuantityDateForm::eventFilter(QObject* watched, QEvent* event) {
    // The check runs whenever the edit loses the focus, but its result is not needed here, and the
    // event is passed on in either case. The visibility test keeps it quiet while the panel is
    // hidden or its page is not the current one.
    if (watched == AmountEdit && event->type() == QEvent::FocusOut && AmountPanel->isVisible())
        AmountEditExit();
    return TScaledForm::eventFilter(watched, event);
}

// OK and Cancel both arrive here through accept and reject. Only an accepted result is checked, so
// Cancel closes even over a wrong text. Returning without calling the base keeps the dialog open
// with its contents.
void TCustomAutoChargeQuantityDateForm::done(int result) {
    if (result == QDialog::Accepted && AmountPanel->isVisible() && !AmountEditExit())
        return;
    if (result == QDialog::Accepted && page_ != TAutoChargeDialog::pgNonDate) {
        // This picks the edit by the same rule as Read, so the text checked is the text the run
        // gets. A change in one has to be made in the other.
        const QLineEdit* edit = page_ == TAutoChargeDialog::pgDisc ? DiscPeriodEdit
                                : UpToPeriodRadio->isChecked()     ? UpToPeriodEdit
                                                                   : FromPeriodEdit;
        if (!StringToPeriod(edit->text().trimmed(), periodType_).isValid()) {
            MessageDlg(QStringLiteral("\"") + edit->text() + QStringLiteral("\" is not a period. Use the form ") +
                           PeriodFormatHint(periodType_) + QStringLiteral("."),
                       mtError, mbOK);
            return;
        }
    }
    TScaledForm::done(result);
}
