#pragma once
// The leaf charge calculator that callers create. The edition layers of the calculator derive from
// TCustomChargeCalcForm between the two and override its virtual operations; this leaf adds the
// office's own calculation objects, kept as the calculator's document in the database by the
// calculation set-up, after the built-in ones (none without an open program database).
#include "dues/DuesExport.h"
#include "dues/pricing/ORVUEXPChargeCalcForm.h"

namespace dues {

class OSTRIVO_DUES_EXPORT TChargeCalcForm : public TORVUEXPChargeCalcForm {
public:
    TChargeCalcForm();
    // Reads the stored document again (after the set-up saved it).
    void LoadStoredCalcDocument();
};

}  // namespace dues
