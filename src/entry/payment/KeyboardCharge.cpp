// Charges made by the program rather than typed: a code, a quantity and optional values, paid at once
// when asked. The engine prices the charge as for a code typed into the grid.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QSpinBox>

TProgramChargeSteps TCustDuesActivityForm::KeyboardChargeSteps() {
    TProgramChargeSteps steps;
    steps.DefaultQuantity = [this](const QString& code) { return DefaultChargeQuantity(code); };
    // While the row is made, the quantity box's changes are the program's, not the clerk's.
    steps.Making = [this](bool making) {
        appendingUnpaid_ = making;
        ProgrammerChangingQuantity = making;
    };
    steps.ShowQuantity = [this](int quantity) { ChargeQuantitySpin->setValue(quantity); };
    steps.CheckQuantity = [this] { CheckChargeQuantity(); };
    steps.BeforePost = [this] { KeyboardChargeMade(); };
    return steps;
}

int TCustDuesActivityForm::MakeAKeyboardCharge(const QString& chargeCode, bool payThisCharge, double hours, double rate,
                                               TMoney gross, const QDate& paidThruDate, TMoney unitCost, int quantity) {
    TCustDuesActivityDataForm& e = *engine_;
    if (!e.UnpaidChargeBDS.Active())
        throw EDatabaseError(QStringLiteral("No transaction is open for a charge."));
    SwitchToPaymentTab();
    const bool programmerQuantity = ProgrammerChangingQuantity;
    int id = 0;
    try {
        id = e.MakeProgramCharge({chargeCode, quantity, hours, rate, gross, unitCost, paidThruDate, payThisCharge},
                                 KeyboardChargeSteps());
    } catch (...) {
        appendingUnpaid_ = false;
        ProgrammerChangingQuantity = programmerQuantity;
        if (e.PaymentBDS.Active())
            e.Recalc();
        throw;
    }
    ProgrammerChangingQuantity = programmerQuantity;
    if (e.PaymentBDS.Active())
        e.Recalc();
    RefreshCharges();
    if (!SelectUnpaidCharge(id))
        SelectPaidCharge(id);
    return id;
}

std::optional<int> TCustDuesActivityForm::MakeAKeyboardCharge(const TProgramCharge& charge) {
    return MakeAKeyboardCharge(charge.Code, charge.Pay, charge.Hours, charge.Rate, charge.Gross, charge.PaidThruDate,
                               charge.UnitCost, charge.Quantity);
}
