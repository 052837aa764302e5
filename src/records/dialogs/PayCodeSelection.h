#pragma once
// The payment codes that tax statements include (CHARGE_TYPE_ITEM.TAX_RELATED): "Select All" and
// "Un-Select All" change every row that differs, in one database transaction - all rows or none.
#include "records/RecordsExport.h"

class TDatabase;

class OSTRIVO_RECORDS_EXPORT TPayCodeSelection {
public:
    explicit TPayCodeSelection(TDatabase& database) : database_(database) {}
    // Sets TAX_RELATED to "T" (include) or "F" on every row that differs; the rows changed.
    int SetAll(bool include);

private:
    TDatabase& database_;
};
