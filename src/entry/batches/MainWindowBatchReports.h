#pragma once
// Installs the main window's quick reports behind the posting engine's batch reports (the batch
// error report): the report is opened from the report folders for the "Reports" job, filtered on
// the field to the value and previewed.
#include "entry/EntryExport.h"

OSTRIVO_ENTRY_EXPORT void InstallMainWindowBatchReports();
