#pragma once
// The open transaction's data sets as the charge-rules hook sees them. The pay rule fills it before
// each check; the edition layers' hooks read it. It refers to data sets and owns none.
#include "dues/DuesExport.h"
class TClientDataSet;

namespace dues {

class OSTRIVO_DUES_EXPORT TPublicDatasetList {
public:
    // The one list of the run.
    static TPublicDatasetList& Shared() {
        static TPublicDatasetList list;
        return list;
    }
    void Clear() {
        ChargeDataset = UnpaidChargeDataset = PaidChargeDataset = nullptr;
    }

    TClientDataSet* ChargeDataset = nullptr;
    // Positioned on the charge being paid.
    TClientDataSet* UnpaidChargeDataset = nullptr;
    TClientDataSet* PaidChargeDataset = nullptr;
    bool Auto = false;
    TClientDataSet* PaidThruDataset = nullptr;
    TClientDataSet* MemberDataset = nullptr;
    TClientDataSet* AuditDataset = nullptr;
};

}  // namespace dues
