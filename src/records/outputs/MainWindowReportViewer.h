#pragma once
// The report viewer of the record screens in the program: the main window's quick report
// operations (load with its printer job and labels, filters, labels, preview or print). Without a
// main window it says what it cannot do, as the bare viewer does.
#include "records/RecordsExport.h"

OSTRIVO_RECORDS_EXPORT void InstallMainWindowReportViewer();
