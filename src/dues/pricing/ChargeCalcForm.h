#pragma once
// The leaf charge calculator that callers create. The edition layers of the calculator derive from
// TCustomChargeCalcForm between the two and override its virtual operations; this leaf adds nothing.
#include "dues/DuesExport.h"
#include "dues/pricing/ORVUEXPChargeCalcForm.h"

namespace dues {

class OSTRIVO_DUES_EXPORT TChargeCalcForm : public TORVUEXPChargeCalcForm {
public:
    TChargeCalcForm() = default;
};

}  // namespace dues
