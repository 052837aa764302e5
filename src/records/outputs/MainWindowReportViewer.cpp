/*
 * Runs report requests through the main window's quick report operations, in a fixed order: load
 * the file, apply filters, set labels, then preview or print. Banded requests, and any request
 * made while there is no main window, go to the base viewer, which raises an error.
 */
#include "records/outputs/MainWindowReportViewer.h"

#include "records/outputs/MemberReportViewer.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/reports/QuickReportOperators.h"

#include <QDate>

namespace {

// A filter value as the quick report's filters take it: dates as month/day/year.
QString FilterText(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    return value.toString();
}

class TMainWindowReportViewer : public IMemberReportViewer {
public:
    void Run(const TReportRequest& request) override {
        TCustomMainForm* main = TCustomMainForm::Instance();
        if (!main || request.Banded) {
            IMemberReportViewer::Run(request);
            return;
        }
        // The last argument is the reverse of ShowErrors. A false result ends the run before
        // filters or labels touch a report that did not load.
        if (!main->InitializeMarloxReport(request.ReportFile, request.AddLabels, request.JobType, !request.ShowErrors))
            return;
        for (const TReportFilter& filter : request.Filters) {
            switch (filter.Kind) {
            case TReportFilter::TKind::Remove:
                main->DeleteMarloxFilter(filter.Field);
                break;
            case TReportFilter::TKind::Between:
                main->SetMarloxFilter(filter.Field, filter.Query, mrwIsBetween,
                                      QStringList{FilterText(filter.Value), FilterText(filter.UpTo)});
                break;
            case TReportFilter::TKind::Equal:
                main->SetMarloxFilter(filter.Field, filter.Query, mrwIsEqual, FilterText(filter.Value));
                break;
            }
        }
        for (const auto& [label, caption] : request.Labels)
            main->EditReportLabel(label, caption);
        // PreviewOrPrint counts as preview here; Print alone turns it off.
        const bool preview = request.Action != TReportRequest::TAction::Print;
        main->DisplayOrPrintMRWReport(preview, request.AskForPrinter, true, false, false);
    }
};

}  // namespace

void InstallMainWindowReportViewer() {
    // Static because the installed pointer is not owned and must stay valid after this call.
    // Installing again changes nothing.
    static TMainWindowReportViewer viewer;
    if (&MemberReportViewer() != &viewer)
        SetMemberReportViewer(&viewer);
}
