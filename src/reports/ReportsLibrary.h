#pragma once
// Report management: the report manager window ("Standard Reports") with its catalogue, the runs and
// deliveries of its reports and the report batch files, registered by class name.
#include "reports/ReportsExport.h"
OSTRIVO_REPORTS_EXPORT void InstallReportsLibrary();
