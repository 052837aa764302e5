#pragma once
// The arrears and billing reports ("BatchTransfer.mrw", the drop letters, "Billing.mrw",
// "BillLabels.mrw") run through the quick report viewer: the report is opened from the report
// folders, each filter of the request is set on its field, the members it is for become one filter on
// the member key, and the labels and memos named take their texts; then the report is shown or
// printed, or written to a PDF file.
#include "entry/arrears/ArrearsReports.h"
#include "querywriter/viewer/MarlViewer.h"

#include <functional>

// One filter of a request, "field operator value" (as "Report_ID = 12" or "Email_Address = BLANK").
struct TArrearsReportFilter {
    QString Field;
    TOldMarlOperator Operator = mrwIsEqual;
    QString Value;
};
// Raises EmpqError naming the filter when it has no field or no known operator.
TArrearsReportFilter ParseArrearsReportFilter(const QString& filter);

class TViewerArrearsReports : public IArrearsReports {
public:
    // The viewer, ready with the report folders, each time a report is asked for.
    using TViewerSource = std::function<TMarlViewerForm&()>;
    explicit TViewerArrearsReports(TViewerSource viewer);

    // Previews or prints the report (as the request says); a report the folders do not hold is named
    // by the viewer, and a request for no member shows nothing.
    void Show(const TArrearsReportRequest& request) override;
    // Writes the report without showing it or asking anything; false when no file resulted.
    bool WritePdf(const TArrearsReportRequest& request, const QString& fileName) override;

    // The field the member keys filter; the reports name it so.
    static QString MemberKeyField() { return QStringLiteral("Member_Table_ID"); }

private:
    // Opens the report and applies the request; false when there is nothing to run.
    bool Prepare(TMarlViewerForm& viewer, const TArrearsReportRequest& request);
    TViewerSource viewer_;
};

// The program's viewer: the installed writer's, given the main window's report folders when the main
// window first prepares it. Without the query writer installed it says the writer is not in this build.
TMarlViewerForm& MainWindowReportViewer();
