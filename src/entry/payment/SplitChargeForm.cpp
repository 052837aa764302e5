#include "entry/payment/SplitChargeForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The most a part may be: the charge's amount, with the tolerance of equal amounts.
const TMoney kTolerance = *TMoney::Parse(QStringLiteral("0.001"));

}  // namespace

TSplitchargeForm::TSplitchargeForm(TCustDuesActivityDataForm& engine, TSplit split, QWidget* parent)
    : QDialog(parent), engine_(engine), split_(std::move(split)) {
    setObjectName(QStringLiteral("SplitchargeForm"));
    setWindowTitle(QStringLiteral("Pay a Portion of the Charge"));
    auto* layout = new QFormLayout(this);
    TClientDataSet& unpaid = engine_.UnpaidChargeBDS;
    auto text = [&](const char* field) {
        TField* f = unpaid.FindField(QString::fromLatin1(field));
        return f && !f->IsNull() ? f->AsCurrency().ToString(2) : QStringLiteral("0.00");
    };
    OriginalAmountLabel = new QLabel(text("MASTER_CHARGE_AMOUNT"), this);
    CurrentBalanceLabel = new QLabel(text("CHARGE_AMOUNT"), this);
    layout->addRow(QStringLiteral("Original Charge Amount:"), OriginalAmountLabel);
    layout->addRow(QStringLiteral("Current Balance:"), CurrentBalanceLabel);
    PayAmountDBEdit = new QLineEdit(this);
    PayAmountDBEdit->setObjectName(QStringLiteral("PayAmountDBEdit"));
    PayAmountDBEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*(\\.[0-9]{0,2})?")), PayAmountDBEdit));
    layout->addRow(QStringLiteral("Amount to Pay Now:"), PayAmountDBEdit);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addRow(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        try {
            OKButtonClick();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromLocal8Bit(e.what()), mtError, mbOK);
        }
    });
    connect(CancelButton, &QPushButton::clicked, this, &TSplitchargeForm::CancelButtonClick);

    const QString code = unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
    PayAmountDBEdit->setText(engine_.GetDefaultChargeAmount(code).ToString(2));
    engine_.SavePoints();
    marked_ = true;
}

TSplitchargeForm::~TSplitchargeForm() {
    if (marked_)
        engine_.ReleasePoints();
}

void TSplitchargeForm::OKButtonClick() {
    const QString typed = PayAmountDBEdit->text().trimmed();
    if (typed.isEmpty())
        return;
    const std::optional<TMoney> amount = TMoney::Parse(typed);
    if (!amount)
        throw EDatabaseError(QStringLiteral("'%1' is not a valid amount.").arg(typed));
    const TMoney owed = engine_.UnpaidChargeBDS.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency();
    if (*amount > owed + kTolerance)
        throw EDatabaseError(QStringLiteral("Amount paid must be less than the total amount owed."));
    split_(*amount);
    accept();
}

void TSplitchargeForm::CancelButtonClick() {
    if (marked_) {
        marked_ = false;
        engine_.RollbackPoints();
    }
    reject();
}
