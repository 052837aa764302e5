#pragma once
// TPaymentApplier: the payment applier that callers create. "Payment Amount < Charge Amount" starts
// off, and only charges of code "D", "PAC" or "GLIM" are paid.
#include "dues/DuesExport.h"
#include "dues/posting/ORVUPaymentApplier.h"

namespace dues {

class OSTRIVO_DUES_EXPORT TPaymentApplier : public TORVUPaymentApplier {
public:
    explicit TPaymentApplier(TDatabase& updateDatabase) : TORVUPaymentApplier(updateDatabase) {
        Rules.ShortForChargeOK = false;
    }

    QStringList ChargeCodesConsidered() const override {
        return {QStringLiteral("D"), QStringLiteral("PAC"), QStringLiteral("GLIM")};
    }
};

}  // namespace dues
