// Working-fee charges in the unpaid grid: the payment popup offers "Edit Working Fee " on a charge
// flagged as a working fee, which prices the charge anew from its current values.
#include "entry/payment/edition/CustORVUDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/Field.h"

#include <QAction>
#include <QMenu>

// Has to run before the first scroll of the unpaid charges, since UnpaidChargeBDSScrolled uses the
// action without a null check.
void TCustORVUDuesActivityForm::BuildWorkingFeeItem() {
    EditWorkingFeeItem = PaymentPopupMenu->addAction(QStringLiteral("Edit Working Fee "));
    EditWorkingFeeItem->setObjectName(QStringLiteral("EditWorkingFeeItem"));
    EditWorkingFeeItem->setVisible(false);
    connect(EditWorkingFeeItem, &QAction::triggered, this, [this] { Guarded([this] { EditWorkingFee(); }); });
}

// The item follows the current row: each scroll decides anew. An inactive or empty data set, or a
// null CONTROL_FLAG, hides it.
void TCustORVUDuesActivityForm::UnpaidChargeBDSScrolled() {
    TCustDuesActivityForm::UnpaidChargeBDSScrolled();
    TClientDataSet& unpaid = Engine().UnpaidChargeBDS;
    bool workingFee = false;
    if (unpaid.Active() && !unpaid.IsEmpty()) {
        TField* flag = unpaid.FieldByName(QStringLiteral("CONTROL_FLAG"));
        workingFee = !flag->IsNull() && dues::IsFlagSet(flag->AsInteger(), dues::ControlFlag::WorkingFee);
    }
    EditWorkingFeeItem->setVisible(workingFee);
}

void TCustORVUDuesActivityForm::EditWorkingFee() {
    TCustDuesActivityDataForm& e = Engine();
    TClientDataSet& unpaid = e.UnpaidChargeBDS;
    if (!unpaid.Active() || unpaid.IsEmpty())
        return;
    const QString code = unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
    if (!unpaid.IsEditing())
        unpaid.Edit();
    // Passing the charge's own code as both old and new keeps the code and only prices it again.
    // The call may end the edit itself, so Post runs only while the data set is still editing.
    e.ComputeUnpaidCharge(code, code, -99, -99);
    if (unpaid.IsEditing())
        unpaid.Post();
    // The grid is refreshed last, once the new price is posted.
    RefreshCharges();
}
