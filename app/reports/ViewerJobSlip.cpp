#include "app/reports/ViewerJobSlip.h"

#include "comms/forms/SendEmailRoutines.h"
#include "platform/data/DatabaseError.h"
#include "querywriter/viewer/MarlViewer.h"

TViewerJobSlipReports::TViewerJobSlipReports(TViewerSource viewer) : viewer_(std::move(viewer)) {}

bool TViewerJobSlipReports::Open(const QString& fileName, const QString& printerJob) {
    TMarlViewerForm& viewer = viewer_();
    open_ = nullptr;
    if (!viewer.OpenMarloxReport(fileName, printerJob, false, false))
        return false;
    open_ = &viewer;
    return true;
}

void TViewerJobSlipReports::SetFilter(const QString& field, const QString& value, bool notEqual) {
    if (open_)
        open_->SetMarloxFilter(field, 1, notEqual ? mrwIsNotEqual : mrwIsEqual, value, QString(), false);
}

void TViewerJobSlipReports::DeleteFilter(const QString& field) {
    if (open_)
        open_->DeleteMarloxFilter(field);
}

void TViewerJobSlipReports::PreviewOrPrint(bool toScreen) {
    if (open_)
        open_->DisplayOrPrintMarloxReport(toScreen, false, true, true, false, false, false);
}

bool TViewerJobSlipReports::PrintToPdf(const QString& fileName) {
    if (!open_)
        return false;
    // Nobody is there to answer the report's own questions.
    open_->mrwReport1.DisplayParams = false;
    return !open_->PrintMarloxReportToPDF(fileName, true).isEmpty();
}

void TCommsJobSlipMailer::Send(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                               const QString& body, const QStringList& attachments) {
    SendEmailThroughForm(to, QString(), subject, body, cc, bcc, attachments, false, false, QString(), QString(), false, -1);
}
