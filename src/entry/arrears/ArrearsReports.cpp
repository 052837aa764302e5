/*
 * Forwards arrears report requests to the one installed viewer, held in a file-wide pointer that
 * is not owned here, so a viewer must be uninstalled before it is destroyed.
 */
#include "entry/arrears/ArrearsReports.h"

#include "shell/mainwindow/NotInThisBuild.h"

namespace {
IArrearsReports* installed = nullptr;

[[noreturn]] void NoWriter(const TArrearsReportRequest& request) {
    throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The report writer (") + request.ReportFile +
                                             QStringLiteral(")")));
}
}  // namespace

// The default raises, so a viewer without PDF output need not override it.
bool IArrearsReports::WritePdf(const TArrearsReportRequest& request, const QString&) { NoWriter(request); }

void InstallArrearsReports(IArrearsReports* reports) { installed = reports; }

void ShowArrearsReport(const TArrearsReportRequest& request) {
    if (!installed)
        NoWriter(request);
    installed->Show(request);
}

bool WriteArrearsReportPdf(const TArrearsReportRequest& request, const QString& fileName) {
    if (!installed)
        NoWriter(request);
    return installed->WritePdf(request, fileName);
}
