#pragma once
// The error report of an automatic activity run: "AutoActivityError.mrw" from the report folders, with
// the standard automatic header titled "Automatic Activity Errors for " and the definition's
// description, its rows limited to the definition's code, previewed. The report viewer is reached
// through the report the program installs.
#include "activities/ActivitiesExport.h"

#include <QString>

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT IAutoActivityErrorReport {
public:
    virtual ~IAutoActivityErrorReport();
    // Previews the report's rows of the code under the title; false when the report could not be
    // opened (the viewer has said why).
    virtual bool Show(const QString& fileName, const QString& title, const QString& autoActivityCode) = 0;
};

// The program installs its report (nullptr: none, the report is then not in this build).
OSTRIVO_ACTIVITIES_EXPORT void InstallAutoActivityErrorReport(IAutoActivityErrorReport* report);
OSTRIVO_ACTIVITIES_EXPORT IAutoActivityErrorReport* InstalledAutoActivityErrorReport();

OSTRIVO_ACTIVITIES_EXPORT QString AutoActivityErrorReportFile();
// The report's field that holds the definition's code.
OSTRIVO_ACTIVITIES_EXPORT QString AutoActivityErrorCodeField();
OSTRIVO_ACTIVITIES_EXPORT QString AutoActivityErrorReportTitle(const QString& description);

// Shows the error report of the definition; raises when no report is installed.
OSTRIVO_ACTIVITIES_EXPORT void ShowAutoActivityErrorReport(const QString& autoActivityCode);

}  // namespace activities
