#include "entry/payment/PaymentTypeDialog.h"

#include "dues/activity/CustDuesActivityDataForm.h"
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
    for (types.First(); !types.Eof(); types.Next())
        NewPaymentTypeLookup->addItem(types.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->AsString());
    NewPaymentTypeLookup->setEditText(PaymentText(engine, "PAYMENT_TYPE_CODE"));
    NewCheckNoEdit->setText(PaymentText(engine, "CHECK_NUMBER"));
}

QString TCustEditPayTypeAndNumberDlg::PaymentType() const { return NewPaymentTypeLookup->currentText().trimmed(); }

QString TCustEditPayTypeAndNumberDlg::CheckNumber() const { return NewCheckNoEdit->text().trimmed(); }
