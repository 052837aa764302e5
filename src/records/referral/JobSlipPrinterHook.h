#pragma once
// The job slip lives in the referral library, above this one: that library installs how the member
// screen's "Job Slip" prints the slip of a past dispatch (employment, request and member keys).
#include "records/RecordsExport.h"

#include <functional>

using TJobSlipPrinter = std::function<void(int employmentHistoryID, int jobRequestID, int memberTableID)>;

OSTRIVO_RECORDS_EXPORT void InstallJobSlipPrinter(TJobSlipPrinter print);
OSTRIVO_RECORDS_EXPORT const TJobSlipPrinter& JobSlipPrinter();
