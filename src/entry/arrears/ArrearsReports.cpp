#include "entry/arrears/ArrearsReports.h"

#include "shell/mainwindow/NotInThisBuild.h"

namespace {
IArrearsReports* installed = nullptr;
}

void InstallArrearsReports(IArrearsReports* reports) { installed = reports; }

void ShowArrearsReport(const TArrearsReportRequest& request) {
    if (!installed)
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The report writer (") + request.ReportFile +
                                                 QStringLiteral(")")));
    installed->Show(request);
}
