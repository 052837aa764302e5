/*
 * Collects one quick dues entry: months, amount paid, check number and payment type. Prepare
 * resets the widgets before a show, and Entry reads them afterwards. In between, each change of
 * the months calls the basicAmount callback and updates BasicAmt together with its label. OK
 * closes the dialog without checking the input.
 */
#include "entry/payment/edition/ChargeDialogForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TChargeDialogForm::TChargeDialogForm(QWidget* parent, std::function<TMoney(int months)> basicAmount)
    : QDialog(parent), basicAmount_(std::move(basicAmount)) {
    setObjectName(QStringLiteral("ChargeDialogForm"));
    setWindowTitle(QStringLiteral("Quick Entry"));
    auto* form = new QFormLayout(this);
    ChargeQuantitySpin = new QSpinBox(this);
    ChargeQuantitySpin->setObjectName(QStringLiteral("ChargeQuantitySpin"));
    ChargeQuantitySpin->setRange(0, 999);
    BasicAmtLabel = new QLabel(this);
    BasicAmtLabel->setObjectName(QStringLiteral("BasicAmtLabel"));
    PaymentAmountEdit = new QLineEdit(this);
    PaymentAmountEdit->setObjectName(QStringLiteral("PaymentAmountEdit"));
    CheckNoEdit = new QLineEdit(this);
    CheckNoEdit->setObjectName(QStringLiteral("CheckNoEdit"));
    // The whole check number the payment keeps.
    CheckNoEdit->setMaxLength(35);
    PaymentTypeLookup = new QComboBox(this);
    PaymentTypeLookup->setObjectName(QStringLiteral("PaymentTypeLookup"));
    form->addRow(QStringLiteral("Basic Dues Months:"), ChargeQuantitySpin);
    form->addRow(QString(), BasicAmtLabel);
    form->addRow(QStringLiteral("Amount Paid:"), PaymentAmountEdit);
    form->addRow(QStringLiteral("Check Number:"), CheckNoEdit);
    form->addRow(QStringLiteral("Payment Type:"), PaymentTypeLookup);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ChargeQuantitySpin, &QSpinBox::valueChanged, this, [this](int months) { QuantityChanged(months); });
}

void TChargeDialogForm::Prepare(const TQuickDuesSetup& setup, const QComboBox& paymentTypes) {
    // Signals are held back so that setting the default does not price the months here; that
    // happens once, further down.
    ChargeQuantitySpin->blockSignals(true);
    ChargeQuantitySpin->setValue(setup.defaultMonths);
    ChargeQuantitySpin->blockSignals(false);
    ChargeQuantitySpin->setEnabled(setup.monthsMode);
    PaymentAmountEdit->setText(QStringLiteral("0.00"));
    CheckNoEdit->clear();
    PaymentTypeLookup->clear();
    // The item data is copied along with the text, because Entry returns the code from currentData
    // and not the description shown.
    for (int i = 0; i < paymentTypes.count(); ++i)
        PaymentTypeLookup->addItem(paymentTypes.itemText(i), paymentTypes.itemData(i));
    PaymentTypeLookup->setCurrentIndex(0);
    BasicAmt = TMoney();
    // Outside months mode, or with a default of 0, the callback is not asked and BasicAmt keeps
    // its default value.
    if (setup.monthsMode && setup.defaultMonths != 0)
        QuantityChanged(setup.defaultMonths);
    BasicAmtLabel->setText(BasicAmt.ToString());
    if (setup.monthsMode) {
        ChargeQuantitySpin->setFocus();
        ChargeQuantitySpin->selectAll();
    }
}

void TChargeDialogForm::QuantityChanged(int months) {
    // Calling an empty std::function would throw, so a missing callback gives a default amount.
    BasicAmt = basicAmount_ ? basicAmount_(months) : TMoney();
    BasicAmtLabel->setText(BasicAmt.ToString());
}

TQuickDuesEntry TChargeDialogForm::Entry() const {
    TQuickDuesEntry entry;
    // A disabled spin box means months mode is off: if it shows 3, the entry still carries 0.
    entry.quantity = ChargeQuantitySpin->isEnabled() ? ChargeQuantitySpin->value() : 0;
    // Text that Parse rejects becomes a default TMoney; no error is raised.
    entry.payment = TMoney::Parse(PaymentAmountEdit->text().trimmed()).value_or(TMoney());
    entry.checkNo = CheckNoEdit->text();
    entry.paymentType = PaymentTypeLookup->currentData().toString();
    return entry;
}
