#pragma once
// The payroll-deduction journal and exception reports ("PRD Journal.mrw", "Employees_Not_In_Import.mrw",
// "Imported_Not_Listed_With_Employer.mrw") through the quick report viewer: the report is opened from
// the report folders for its printer job, each filter of the request is set on its field, the join
// condition is added to the report's first join and the labels take their captions; then the report
// is shown or printed, or written to a PDF file.
#include "entry/payroll/journal/PayrollReports.h"
#include "querywriter/viewer/MarlViewer.h"

#include <functional>

class TViewerPayrollReports : public IPayrollReports {
public:
    // The viewer, ready with the report folders, each time a report is asked for.
    using TViewerSource = std::function<TMarlViewerForm&()>;
    explicit TViewerPayrollReports(TViewerSource viewer);

    // False also when the program has no report writer to look in the folders with.
    bool Exists(const QString& reportFile) override;
    bool Run(const TPayrollReportRequest& request) override;
    bool WritePdf(const TPayrollReportRequest& request, const QString& fileName) override;

private:
    // Opens the report and applies the request; false when it could not be opened.
    bool Prepare(TMarlViewerForm& viewer, const TPayrollReportRequest& request, const QString& targetPrinter);
    TViewerSource viewer_;
};
