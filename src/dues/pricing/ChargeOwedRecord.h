#pragma once
// What the edition calculator's dues-owed services answer: months of basic dues owed and their amount,
// basic dues split by receiver, death benefits owed.
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

namespace dues {

struct OSTRIVO_DUES_EXPORT TChargeOwedRecord {
    int QuantityOwed = 0;
    TMoney AmountOwed;
    // Not set by the dues-owed services.
    TMoney UnitCost;
};

struct OSTRIVO_DUES_EXPORT TBasicDuesAmountsRecord {
    TMoney LocalDuesAmount;
    TMoney IODuesAmount;
    TMoney SCDuesAmount;
    TMoney TotalAmount;
};

struct OSTRIVO_DUES_EXPORT TDBOwedInfo {
    int QuantityOwed = 0;
    TMoney AmountOwed;
    int CurrentCount = 0;
};

}  // namespace dues
