#include "reports/ReportsLibrary.h"

#include "activities/reportbatch/AutoReportRun.h"
#include "framework/registry/FormClassRegistry.h"
#include "reports/delivery/AutoHeader.h"
#include "reports/dialogs/CustomReport.h"
#include "reports/dialogs/TaxStatement.h"
#include "reports/forms/ReportBatchManager.h"
#include "reports/labels/LabelForm.h"
#include "reports/forms/ReportManager.h"
#include "shell/mainwindow/reports/CustomReportDialogHook.h"
#include "shell/mainwindow/reports/ReportWriter.h"

void InstallReportsLibrary() {
    // The main window's "Standard &Reports..." and the referral reports open it by this name.
    RegisterFormClass<TReportManagerForm>();
    // The automatic report batches load and print through it.
    activities::InstallReportBatchManagerSource(ReportBatchManager);
    // New, edited and output quick reports of the main window get the standard header when asked.
    InstallQuickReportAutoHeader();
    // The main window's "&Custom Reports" asks through the report writer.
    SetCustomReportDialogRunner(RunCustomReportDialog);
    // "Tax Statement" opens it by this name.
    RegisterFormClass<TTaxForm>();
    // "Label &Wizard" and the screens' label buttons open it by this name.
    RegisterFormClass<TLabelWizardForm>();
}
