#pragma once
// What the edition calculator's dues-owed services answer: months of basic dues owed and their amount.
#include "platform/data/Money.h"

namespace dues {

struct TChargeOwedRecord {
    int QuantityOwed = 0;
    TMoney AmountOwed;
    // Not set by the dues-owed services.
    TMoney UnitCost;
};

}  // namespace dues
