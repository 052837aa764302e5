/*
 * Adapts the posting engine's report interface to the main window, which is looked up again for
 * each request instead of being held.
 */
#include "entry/batches/MainWindowBatchReports.h"

#include "dues/posting/BatchReportServices.h"
#include "entry/batches/BatchNGoReports.h"
#include "shell/mainwindow/CustMAIN.h"

namespace {

class TMainWindowBatchReports : public dues::IBatchReportServices {
public:
    void ShowFilteredReport(const QString& reportFile, const QString& filterField, const QString& filterValue) override {
        TCustomMainForm& main = BatchReportMainForm();
        // A report that does not initialize ends the request quietly, before a filter is set.
        if (!main.InitializeMarloxReport(reportFile, false, QStringLiteral("Reports"), false))
            return;
        main.SetMarloxFilter(filterField, 1, mrwIsEqual, filterValue);
        main.DisplayOrPrintMRWReport(true, false, true, false, false);
    }
};

}  // namespace

void InstallMainWindowBatchReports() {
    static TMainWindowBatchReports reports;
    // The engine receives a bare pointer, so the object is static.
    dues::InstallBatchReportServices(&reports);
}
