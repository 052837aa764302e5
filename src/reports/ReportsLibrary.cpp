#include "reports/ReportsLibrary.h"

#include "activities/reportbatch/AutoReportRun.h"
#include "framework/registry/FormClassRegistry.h"
#include "reports/forms/ReportBatchManager.h"
#include "reports/forms/ReportManager.h"

void InstallReportsLibrary() {
    // The main window's "Standard &Reports..." and the referral reports open it by this name.
    RegisterFormClass<TReportManagerForm>();
    // The automatic report batches load and print through it.
    activities::InstallReportBatchManagerSource(ReportBatchManager);
}
