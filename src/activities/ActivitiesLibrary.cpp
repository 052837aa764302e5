/*
 * Makes the activity screens and automatic runs reachable from the rest of the program, all
 * through one call at start-up. Forms go to the form class registry by type, and each kind of run
 * goes to the batch run table under its own letter, with a caption, a test that a code exists and
 * a function that runs that code. Nothing is opened or run here: the registries keep the types and
 * functions until someone asks for them.
 */
#include "activities/ActivitiesLibrary.h"

#include "activities/autoactivity/AutoActivityChoice.h"
#include "activities/autoactivity/AutoActivityEdit.h"
#include "activities/autoactivity/AutoActivityScreenHost.h"
#include "activities/autocharge/AutoChargeChoice.h"
#include "activities/autocharge/AutoChargeEdit.h"
#include "activities/autocharge/AutoChargeScreenHost.h"
#include "activities/checks/AutoCheckChoice.h"
#include "activities/checks/AutoCheckEdit.h"
#include "activities/history/AutoHistoryChoice.h"
#include "activities/history/AutoHistoryEdit.h"
#include "activities/mailing/AutoExportChoice.h"
#include "activities/mailing/AutoExportEdit.h"
#include "activities/verify/AutoVerifyChoice.h"
#include "activities/verify/AutoVerifyEdit.h"
#include "activities/reportbatch/AutoReportChoice.h"
#include "activities/reportbatch/AutoReportEdit.h"
#include "activities/reportbatch/AutoReportRun.h"
#include "activities/checks/AutoCheckScreens.h"
#include "activities/scheduler/ProcessForm.h"
#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/edition/OvExpActivityPayment.h"
#include "activities/forms/ActivityFormClasses.h"
#include "activities/forms/CustomActivityForm.h"
#include "framework/registry/FormClassRegistry.h"
#include "shell/mainwindow/AutoBatchRuns.h"

// The first three calls hand over groups of forms registered elsewhere; the forms named one by one
// below are added to those. A new kind of automatic run needs its choice and edit forms registered
// here as well as its batch run entry.
void InstallActivitiesLibrary() {
    RegisterActivityForms();
    RegisterEditionActivityForms();
    RegisterActivityFormClasses();
    // Passes the function itself, not its result, so no chooser is built at this point.
    SetDefaultActivityChooserFactory(MakeActivityChooser);
    RegisterFormClass<TAutoChargeChoiceForm>();
    RegisterFormClass<TAutoChargeEntryForm>();
    RegisterFormClass<TProcessForm>();
    RegisterFormClass<TAutoActivityChoiceForm>();
    RegisterFormClass<TAutoActivityEditForm>();
    // The letter is the key of the entry, so a new kind must take one not used below. The lambda
    // narrows the runner to a plain call with the code and drops whatever it returns.
    InstallAutoBatchRun(u'A', {QStringLiteral("Automatic Activities"), activities::AutoActivityExists,
                               [](const QString& code) { activities::RunAutoActivityWithScreens(code); }});
    InstallAutoBatchRun(u'C', {QStringLiteral("Automatic Charges"), activities::AutoChargeExists,
                               [](const QString& code) { activities::RunAutoChargeWithScreens(code); }});
    RegisterFormClass<TAutoCheckChoiceForm>();
    RegisterFormClass<TAutoCheckEditForm>();
    RegisterFormClass<TAutoHistoryChoiceForm>();
    RegisterFormClass<TAutoHistoryEditForm>();
    RegisterFormClass<TAutoReportChoiceForm>();
    RegisterFormClass<TAutoReportEditForm>();
    InstallAutoBatchRun(u'R', {QStringLiteral("Report Batches"), activities::AutoReportExists,
                               [](const QString& code) { activities::RunAutoReportInProgram(code); }});
    InstallAutoBatchRun(u'H', {QStringLiteral("History Processing"), activities::AutoHistoryExists,
                               [](const QString& code) { activities::RunAutoHistoryWithScreens(code); }});
    RegisterFormClass<TAutoExportChoiceForm>();
    RegisterFormClass<TAutoExportEditForm>();
    InstallAutoBatchRun(u'X', {QStringLiteral("Automatic Exports"), activities::AutoExportExistsInProgram,
                               [](const QString& code) { activities::RunAutoExportWithScreens(code); }});
    RegisterFormClass<TAutoVerifyChoiceForm>();
    RegisterFormClass<TAutoVerifyEditForm>();
    InstallAutoBatchRun(u'V', {QStringLiteral("Automatic Verification"), activities::AutoVerifyExistsInProgram,
                               [](const QString& code) { activities::RunAutoVerifyWithScreens(code); }});
    // K and E share the caption and the existence test, because both work on the same automatic
    // check codes; only the runner differs. K creates the checks.
    InstallAutoBatchRun(u'K', {QStringLiteral("Automatic Checks"), activities::AutoCheckExistsInProgram,
                               [](const QString& code) { activities::RunAutoCheckCreationWithScreens(code); }});
    // E exports the checks of the same code.
    InstallAutoBatchRun(u'E', {QStringLiteral("Automatic Checks"), activities::AutoCheckExistsInProgram,
                               [](const QString& code) { activities::RunAutoCheckExportWithScreens(code); }});
}
