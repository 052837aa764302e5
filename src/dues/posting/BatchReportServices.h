#pragma once
// How the posting engine reaches the main window's report services to show the batch-error report:
// the window side implements the interface and installs it; the dues library knows only this face.
#include "dues/DuesExport.h"

#include <QString>

namespace dues {

class OSTRIVO_DUES_EXPORT IBatchReportServices {
public:
    virtual ~IBatchReportServices() = default;
    // Opens the report file (printer job "Reports"), filters the named field to the value and shows
    // or prints it.
    virtual void ShowFilteredReport(const QString& reportFile, const QString& filterField, const QString& filterValue) = 0;
};

// The installed services (not owned); null: none installed, and the report says so.
OSTRIVO_DUES_EXPORT void InstallBatchReportServices(IBatchReportServices* services);
OSTRIVO_DUES_EXPORT IBatchReportServices* BatchReportServices();

}  // namespace dues
