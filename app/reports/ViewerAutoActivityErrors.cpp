/*
 * Runs the automatic activity error report for one definition's code. Show and WritePdf both fetch
 * the viewer, let Prepare open the report and set its header and filter, and differ only in where
 * the output goes. A false from Prepare ends either of them before any output.
 */
#include "app/reports/ViewerAutoActivityErrors.h"

#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "reports/delivery/AutoHeader.h"
#include "shell/datamodule/data.h"

TViewerAutoActivityErrors::TViewerAutoActivityErrors(TViewerSource viewer) : viewer_(std::move(viewer)) {}

bool TViewerAutoActivityErrors::Prepare(TMarlViewerForm& viewer, const QString& fileName, const QString& title,
                                        const QString& code) {
    if (!viewer.OpenMarloxReport(fileName, QStringLiteral("Reports"), false, false))
        return false;
    TAutoHeaderText header;
    header.Title = title;
    // Without a data module the header keeps its default user, and the report still runs.
    if (TDataForm* data = DataForm())
        header.User = data->CurrentUserID();
    // The header and the filter follow the opening because they belong to the report just opened
    // in the viewer.
    AddStandardAutoHeaderMRW(viewer.mrwReport1, header);
    // Only this definition's rows, whatever the report's own questions would ask.
    viewer.SetMarloxFilter(activities::AutoActivityErrorCodeField(), 1, mrwIsEqual, code, QString(), false);
    return true;
}

bool TViewerAutoActivityErrors::Show(const QString& fileName, const QString& title, const QString& autoActivityCode) {
    TMarlViewerForm& viewer = viewer_();
    if (!Prepare(viewer, fileName, title, autoActivityCode))
        return false;
    return viewer.DisplayOrPrintMarloxReport(true, false, true, true, false, false, false);
}

bool TViewerAutoActivityErrors::WritePdf(const QString& fileName, const QString& title, const QString& autoActivityCode,
                                         const QString& pdf) {
    TMarlViewerForm& viewer = viewer_();
    if (!Prepare(viewer, fileName, title, autoActivityCode))
        return false;
    // Turned off so that the run does not stop for the report's own questions.
    viewer.mrwReport1.DisplayParams = false;
    return !viewer.PrintMarloxReportToPDF(pdf, true).isEmpty();
}
