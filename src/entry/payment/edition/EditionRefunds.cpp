// Refunds of the initiation and reinstatement fees: each adds an unpaid charge of -1 of the fee's code
// from the payment popup menu, the way a code typed into the unpaid grid is added.
#include "entry/payment/edition/CustORVUDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>

namespace {
// CONTROL_FLAG: the unit cost of the charge may be edited.
constexpr int kUnitCostEditableFlag = 0x20000;
}  // namespace

// Has to run before the first pop-up: PreparePaymentPopup uses both actions without a null check.
// They start hidden, and PreparePaymentPopup settles their visibility each time.
void TCustORVUDuesActivityForm::BuildRefundItems() {
    RefundInitFeeItem = PaymentPopupMenu->addAction(QStringLiteral("Refund Init Fee"));
    RefundInitFeeItem->setObjectName(QStringLiteral("RefundInitFeeItem"));
    RefundReinstatementFeeItem = PaymentPopupMenu->addAction(QStringLiteral("Refund Reinstatement Fee"));
    RefundReinstatementFeeItem->setObjectName(QStringLiteral("RefundReinstatementFeeItem"));
    RefundInitFeeItem->setVisible(false);
    RefundReinstatementFeeItem->setVisible(false);
    connect(RefundInitFeeItem, &QAction::triggered, this, [this] { Guarded([this] { RefundInitFee(); }); });
    connect(RefundReinstatementFeeItem, &QAction::triggered, this,
            [this] { Guarded([this] { RefundReinstatementFee(); }); });
}

// The charge lands in the unpaid grid, so a pop-up from another control offers nothing.
// SysdbaOverrideRules lifts only the closed, blocked and read-only test, not the activity test: a
// closed form with the override and activity "X" gives true, with activity "A" false.
bool TCustORVUDuesActivityForm::RefundsOffered(QWidget* source) {
    if (source != UnpaidChargeGrid)
        return false;
    if ((FormClosed || FormBlocked || FormReadOnly()) && !Engine().SysdbaOverrideRules)
        return false;
    const QString activity = TransactionText("ACTIVITY_CODE");
    return activity == u"X" || activity == u"V";
}

void TCustORVUDuesActivityForm::PreparePaymentPopup(QWidget* source) {
    TCustDuesActivityForm::PreparePaymentPopup(source);
    RefundInitFeeItem->setVisible(RefundsOffered(source));
    // The reinstatement refund stays hidden in this edition's menu.
    RefundReinstatementFeeItem->setVisible(false);
}

void TCustORVUDuesActivityForm::RefundInitFee() {
    // The last argument is the quantity, -1 for a refund. The returned id finds the new row again,
    // because the lines below edit whichever row is current.
    const int id = MakeAKeyboardCharge(QStringLiteral("I"), false, 0, 0, TMoney(), QDate(), TMoney(), -1);
    TClientDataSet& unpaid = Engine().UnpaidChargeBDS;
    if (!unpaid.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
        return;
    TField* flag = unpaid.FieldByName(QStringLiteral("CONTROL_FLAG"));
    unpaid.Edit();
    // The flag is added with OR so that bits already set survive: 0x20 becomes 0x20020, and null
    // counts as 0 and becomes 0x20000.
    flag->SetAsInteger((flag->IsNull() ? 0 : flag->AsInteger()) | kUnitCostEditableFlag);
    unpaid.Post();
    RefreshCharges();
    SelectUnpaidCharge(id);
}

// Adds two charges, one for each code. If the row of the first is not found, the second is still
// tried, and the grid is refreshed once after both.
void TCustORVUDuesActivityForm::RefundReinstatementFee() {
    TCustDuesActivityDataForm& e = Engine();
    for (const QString code : {QStringLiteral("R-IO"), QStringLiteral("R-LU")}) {
        const int id = MakeAKeyboardCharge(code, false, 0, 0, TMoney(), QDate(), TMoney(), -1);
        if (!e.UnpaidChargeBDS.Locate(QStringLiteral("CHARGE_TABLE_ID"), id))
            continue;
        e.UnpaidChargeBDS.Edit();
        // Old and new code are the same, so the charge is priced anew without changing its code.
        // The data set may have left edit mode afterwards, hence the test before the next write.
        e.ComputeUnpaidCharge(code, code, -99, -99);
        if (!e.UnpaidChargeBDS.IsEditing())
            e.UnpaidChargeBDS.Edit();
        // Written after the pricing, so that 0 is what gets posted whatever flags the charge had
        // until then.
        e.UnpaidChargeBDS.FieldByName(QStringLiteral("CONTROL_FLAG"))->SetAsInteger(0);
        e.UnpaidChargeBDS.Post();
    }
    RefreshCharges();
}
