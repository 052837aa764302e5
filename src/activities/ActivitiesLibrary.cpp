#include "activities/ActivitiesLibrary.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/edition/OvExpActivityPayment.h"
#include "activities/forms/ActivityFormClasses.h"
#include "activities/forms/CustomActivityForm.h"

void InstallActivitiesLibrary() {
    RegisterActivityForms();
    RegisterEditionActivityForms();
    RegisterActivityFormClasses();
    SetDefaultActivityChooserFactory(MakeActivityChooser);
}
