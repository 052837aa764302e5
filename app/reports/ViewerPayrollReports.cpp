/*
 * Runs payroll reports through the viewer from a request. Exists checks the report folders
 * beforehand; Run and WritePdf share Prepare, which opens the report and then sets its equality
 * filters, join condition and label captions. Both stop with false when the report does not open.
 */
#include "app/reports/ViewerPayrollReports.h"

#include "shell/mainwindow/NotInThisBuild.h"

#include <QDir>
#include <QFileInfo>

TViewerPayrollReports::TViewerPayrollReports(TViewerSource viewer) : viewer_(std::move(viewer)) {}

bool TViewerPayrollReports::Exists(const QString& reportFile) {
    TMarlViewerForm* viewer = nullptr;
    try {
        viewer = &viewer_();
    } catch (const ENotInThisBuild&) {
        // Without the query writer no report can be run, so the answer is no instead of an error.
        // Other exceptions pass through.
        return false;
    }
    // The custom folder is looked in before the standard one. An unset folder is skipped, since an
    // empty path would mean the current directory.
    for (const QString& folder : {viewer->CustomReportsDirectory, viewer->StandardReportsDirectory})
        if (!folder.isEmpty() && QFileInfo(QDir(folder).filePath(reportFile)).isFile())
            return true;
    return false;
}

bool TViewerPayrollReports::Prepare(TMarlViewerForm& viewer, const TPayrollReportRequest& request,
                                    const QString& targetPrinter) {
    // The request's wish for silence is passed on here and again by Run when it displays or
    // prints.
    if (!viewer.OpenMarloxReport(request.ReportFile, targetPrinter, false, request.SuppressErrorMsg))
        return false;
    for (const auto& [field, value] : request.Filters)
        viewer.SetMarloxFilter(field, 1, mrwIsEqual, value, QString(), false);
    if (!request.AddedJoinCondition.isEmpty())
        viewer.SetMarloxAddedJoinCondition(request.AddedJoinCondition, 0, 0);
    for (const auto& [label, caption] : request.Labels)
        viewer.EditReportLabel(label, caption);
    return true;
}

bool TViewerPayrollReports::Run(const TPayrollReportRequest& request) {
    TMarlViewerForm& viewer = viewer_();
    if (!Prepare(viewer, request, request.JobType))
        return false;
    // Preview and print are opposites, so exactly one of the two is asked for.
    return viewer.DisplayOrPrintMarloxReport(request.Preview, !request.Preview, true, true, false,
                                             request.SuppressErrorMsg, false);
}

bool TViewerPayrollReports::WritePdf(const TPayrollReportRequest& request, const QString& fileName) {
    TMarlViewerForm& viewer = viewer_();
    // The PDF output is its own printer job.
    if (!Prepare(viewer, request, QString()))
        return false;
    // Nobody is there to answer the report's own questions.
    viewer.mrwReport1.DisplayParams = false;
    return !viewer.PrintMarloxReportToPDF(fileName, true).isEmpty();
}
