#pragma once
// The standard report files that come with the program ("DispatchSlip.mrw", "RegList.mrw",
// "Request.mrw", ...): kept in the source tree's reports/standard folder and copied into an
// installation's standard report folder when it lacks them. A file already there is the office's
// and is never replaced.
#include "shell/ShellExport.h"

#include <QString>
#include <QStringList>

// The folder of the shipped files: the environment variable OSTRIVO_STANDARD_REPORTS_DIR when set,
// else the build's own.
OSTRIVO_SHELL_EXPORT QString ShippedReportsFolder();

// Copies each shipped file missing from `standardFolder` (made when missing) and returns the names
// copied. A file that cannot be copied is left out; the rest still are.
OSTRIVO_SHELL_EXPORT QStringList InstallStandardReports(const QString& standardFolder,
                                                        const QString& shippedFolder = ShippedReportsFolder());
