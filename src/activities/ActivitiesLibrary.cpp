#include "activities/ActivitiesLibrary.h"

#include "activities/autocharge/AutoChargeChoice.h"
#include "activities/autocharge/AutoChargeEdit.h"
#include "activities/autocharge/AutoChargeScreenHost.h"
#include "activities/scheduler/ProcessForm.h"
#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/edition/OvExpActivityPayment.h"
#include "activities/forms/ActivityFormClasses.h"
#include "activities/forms/CustomActivityForm.h"
#include "framework/registry/FormClassRegistry.h"
#include "shell/mainwindow/AutoBatchRuns.h"

void InstallActivitiesLibrary() {
    RegisterActivityForms();
    RegisterEditionActivityForms();
    RegisterActivityFormClasses();
    SetDefaultActivityChooserFactory(MakeActivityChooser);
    RegisterFormClass<TAutoChargeChoiceForm>();
    RegisterFormClass<TAutoChargeEntryForm>();
    RegisterFormClass<TProcessForm>();
    InstallAutoBatchRun(u'C', {QStringLiteral("Automatic Charges"), activities::AutoChargeExists,
                               [](const QString& code) { activities::RunAutoChargeWithScreens(code); }});
}
