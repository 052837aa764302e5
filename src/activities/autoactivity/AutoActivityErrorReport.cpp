/*
 * Builds the file name and title of the error report for one automatic activity and passes them,
 * with the code, to whichever viewer the program has installed.
 */
#include "activities/autoactivity/AutoActivityErrorReport.h"

#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/data.h"

#include <stdexcept>

namespace activities {

namespace {
// Shared by the whole program and not owned: nothing here deletes it, so the installer must keep
// the object alive until it installs another or nullptr.
IAutoActivityErrorReport* installed = nullptr;
}

IAutoActivityErrorReport::~IAutoActivityErrorReport() = default;

void InstallAutoActivityErrorReport(IAutoActivityErrorReport* report) { installed = report; }
IAutoActivityErrorReport* InstalledAutoActivityErrorReport() { return installed; }

QString AutoActivityErrorReportFile() { return QStringLiteral("AutoActivityError.mrw"); }
QString AutoActivityErrorCodeField() { return QStringLiteral("auto_activity_code"); }
QString AutoActivityErrorReportTitle(const QString& description) {
    return QStringLiteral("Automatic Activity Errors for ") + description;
}

void ShowAutoActivityErrorReport(const QString& autoActivityCode) {
    // Both conditions are tested before the query, which needs the data module's database.
    if (!installed)
        throw std::runtime_error("The report \"AutoActivityError.mrw\" is not in this build yet.");
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    // A code without a definition gives an empty description, so the title then ends after "for ".
    const QString description =
        SelectOne(data->Database(), QStringLiteral("select DESCRIPTION from AUTO_ACTIVITY where AUTO_ACTIVITY_CODE = :C"),
                  {{QStringLiteral("C"), autoActivityCode}})
            .toString();
    installed->Show(AutoActivityErrorReportFile(), AutoActivityErrorReportTitle(description), autoActivityCode);
}

}  // namespace activities
