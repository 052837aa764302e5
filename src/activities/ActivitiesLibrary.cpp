#include "activities/ActivitiesLibrary.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/edition/OvExpActivityPayment.h"
#include "activities/forms/CustomActivityForm.h"

void InstallActivitiesLibrary() {
    RegisterEditionActivityForms();
    RegisterActivityFormClasses();
    SetDefaultActivityChooserFactory(MakeActivityChooser);
}
