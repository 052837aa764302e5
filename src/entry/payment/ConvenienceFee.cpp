// The convenience fee: its charge is made anew for the payment and paid with the fee's payment type.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"

void TCustDuesActivityForm::ConvenienceFeeClick(bool withAutoPay) {
    TCustDuesActivityDataForm& e = *engine_;
    TClientDataSet& unpaid = e.UnpaidChargeBDS;
    if (FFormReadOnly || !unpaid.Active() || !e.PaidChargeBDS.Active() || !e.PaymentBDS.Active())
        return;
    const QString code = e.ConvenienceFeeChargeCode();
    if (code.isEmpty())  // the fee is switched on without a charge code: nothing to charge
        return;
    auto browse = [&] {
        if (unpaid.IsEditing())
            unpaid.Post();
        if (e.AllChargesCDS && e.AllChargesCDS->Active() && e.AllChargesCDS->IsEditing())
            e.AllChargesCDS->Post();
    };
    try {
        // The whole sequence or nothing: a refusal leaves the earlier fee and payment as they were.
        TDuesSavePointScope points(e, [&] {
            if (unpaid.IsEditing())
                unpaid.Cancel();
            if (e.PaymentBDS.IsEditing())
                e.PaymentBDS.Cancel();
        });
        if (!withAutoPay)
            browse();
        e.UnpayThisChargeCode(code, QStringLiteral("APPLIED;CHARGE_CODE;CHARGE_PERIOD"));
        e.DeleteUnpaidCharges(code, true);
        if (withAutoPay) {
            PayAllButtonClick();
            browse();
        }
        e.AdjustConvenienceFeeCharge(!withAutoPay);
        if (unpaid.Locate(QStringLiteral("CHARGE_CODE"), code))
            e.PayCharge();
        TCustDuesActivityDataForm::VerifyEdit(e.PaymentBDS);
        e.PaymentBDS.FieldByName(QStringLiteral("PAYMENT_TYPE_CODE"))->SetAsString(e.ConvenienceFeePaymentTypeCode());
        e.PaymentBDS.Post();
    } catch (...) {
        if (e.PaymentBDS.Active())
            e.Recalc();
        throw;
    }
    e.Recalc();
}
