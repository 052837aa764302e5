#pragma once
// The report manager as the automatic report batches use it: the open "Standard Reports" window, or a
// new one that the run frees after printing. Installed by the reports library.
#include "reports/ReportsExport.h"

namespace activities {
class IReportBatchManager;
}

// The open report manager's batch face, or a new manager's (createdByRun set). Raises without a main
// window to open it in.
OSTRIVO_REPORTS_EXPORT activities::IReportBatchManager* ReportBatchManager(bool& createdByRun);
