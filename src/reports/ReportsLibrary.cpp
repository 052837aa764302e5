#include "reports/ReportsLibrary.h"

#include "activities/reportbatch/AutoReportRun.h"
#include "framework/registry/FormClassRegistry.h"
#include "reports/delivery/AutoHeader.h"
#include "reports/forms/ReportBatchManager.h"
#include "reports/forms/ReportManager.h"

void InstallReportsLibrary() {
    // The main window's "Standard &Reports..." and the referral reports open it by this name.
    RegisterFormClass<TReportManagerForm>();
    // The automatic report batches load and print through it.
    activities::InstallReportBatchManagerSource(ReportBatchManager);
    // New, edited and output quick reports of the main window get the standard header when asked.
    InstallQuickReportAutoHeader();
}
