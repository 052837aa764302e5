#pragma once
// TORVUPaymentApplier: the union edition's payment applier. After each payment it keeps the
// transaction's activity code and official receipt (a zero payment that paid turns "X" into "V", one
// read as "V" goes back to "X"; OFFICIAL_RECEIPT "T" when the payment paid a "D", "DD", "DF", "PBF" or
// "I" charge), and after each paid "I" charge it sets the member's "I" paid-through amounts.
#include "dues/DuesExport.h"
#include "dues/posting/CustomPaymentApplier.h"

namespace dues {

class OSTRIVO_DUES_EXPORT TORVUPaymentApplier : public TCustomPaymentApplier {
public:
    using TCustomPaymentApplier::TCustomPaymentApplier;

    void AfterPaymentApplied(const TApplierPayment& payment) override;
    void AfterChargePaid(const TApplierCharge& charge, const TApplierPayment& payment) override;
};

}  // namespace dues
