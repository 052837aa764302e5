/*
 * Changes the type and check number of an existing payment and saves them through the engine. The
 * dialog only gathers text: Fill loads the type list and the row's present values, and the getters
 * return the trimmed entries. Saving is left to the free function, which reports an unchanged pair
 * by its result and a refusal by an exception. Both work on the current row of PaymentBDS, so the
 * engine must stay on the same payment from filling to saving.
 */
#include "entry/payment/PaymentTypeDialog.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString PaymentText(TCustDuesActivityDataForm& engine, const char* name) {
    return engine.PaymentBDS.FieldByName(QString::fromLatin1(name))->AsString();
}

}  // namespace

TCustEditPayTypeAndNumberDlg::TCustEditPayTypeAndNumberDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustEditPayTypeAndNumberDlg"));
    setWindowTitle(QStringLiteral("Edit Payment Type and Number"));
    auto* layout = new QFormLayout(this);
    NewPaymentTypeLookup = new QComboBox(this);
    NewPaymentTypeLookup->setObjectName(QStringLiteral("NewPaymentTypeLookup"));
    // Editable, so that a type missing from the list can still be shown and typed; setEditText in
    // Fill needs this too.
    NewPaymentTypeLookup->setEditable(true);
    NewCheckNoEdit = new QLineEdit(this);
    NewCheckNoEdit->setObjectName(QStringLiteral("NewCheckNoEdit"));
    layout->addRow(QStringLiteral("Payment Type"), NewPaymentTypeLookup);
    layout->addRow(QStringLiteral("Check Number"), NewCheckNoEdit);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(box);
}

void TCustEditPayTypeAndNumberDlg::Fill(TCustDuesActivityDataForm& engine) {
    NewPaymentTypeLookup->clear();
    TtvnBatchSQLDataset& types = engine.PaymentTypeBDS;
    if (!types.Active())
        types.Open();
    // The walk leaves the payment type data set at its end.
    for (types.First(); !types.Eof(); types.Next())
        NewPaymentTypeLookup->addItem(types.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->AsString());
    // Set after the list is filled, because the first item added to an empty combo box becomes its
    // current text.
    NewPaymentTypeLookup->setEditText(PaymentText(engine, "PAYMENT_TYPE_CODE"));
    NewCheckNoEdit->setText(PaymentText(engine, "CHECK_NUMBER"));
}

QString TCustEditPayTypeAndNumberDlg::PaymentType() const { return NewPaymentTypeLookup->currentText().trimmed(); }

QString TCustEditPayTypeAndNumberDlg::CheckNumber() const { return NewCheckNoEdit->text().trimmed(); }

TPayTypeEditResult ChangePaymentTypeAndNumber(TCustDuesActivityDataForm& engine, const QString& paymentType,
                                              const QString& checkNumber) {
    TClientDataSet& payment = engine.PaymentBDS;
    if (!payment.Active() || payment.IsEmpty())
        throw EDatabaseError(QStringLiteral("This transaction has no payment to change."));
    // Compared exactly, and before the batch rule: for a row with CK and 1042, the same pair
    // returns NoChange even in a closed batch, while CK and 1043 goes on.
    if (PaymentText(engine, "PAYMENT_TYPE_CODE") == paymentType && PaymentText(engine, "CHECK_NUMBER") == checkNumber)
        return TPayTypeEditResult::NoChange;
    // The engine keeps a refused edit in its cache for the cashier; this one is dropped, so it is
    // refused before anything changes.
    if (!engine.SaveToClosedBatches && !engine.BatchIsOpen() && !(engine.SysdbaOverrideRules && engine.SysdbaMayOverride()))
        throw EDatabaseError(QStringLiteral("The batch of this payment is closed: its payment type and number cannot be "
                                            "changed."));
    // Declared before the first change, so the edit, the post and the validation all fall within
    // its lifetime.
    TDuesSavePointScope points(engine);
    TCustDuesActivityDataForm::VerifyEdit(payment);
    payment.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->SetAsString(paymentType);
    payment.FieldByName(QStringLiteral("CHECK_NUMBER"))->SetAsString(checkNumber);
    payment.Post();
    engine.ValidatePayment(false);
    // Post only adds to a client data set's change log. Entries still there after ValidatePayment
    // mean the row was not saved, so the caller gets an exception and not Saved.
    if (payment.ChangeCount() > 0)
        throw EDatabaseError(QStringLiteral("The payment type and number could not be saved."));
    return TPayTypeEditResult::Saved;
}
