// The convenience fee: the engine makes its charge anew for the payment and pays it with the fee's
// payment type.
#include "entry/payment/CustDuesActivityForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"

void TCustDuesActivityForm::ConvenienceFeeClick(bool withAutoPay) {
    if (!FFormReadOnly)
        engine_->AddConvenienceFee(withAutoPay);
}
