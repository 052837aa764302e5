#pragma once
// What the edition calculator's dues-owed services answer: months of basic dues owed and their amount.
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

namespace dues {

struct OSTRIVO_DUES_EXPORT TChargeOwedRecord {
    int QuantityOwed = 0;
    TMoney AmountOwed;
    // Not set by the dues-owed services.
    TMoney UnitCost;
};

}  // namespace dues
