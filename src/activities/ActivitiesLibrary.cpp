#include "activities/ActivitiesLibrary.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/CustomActivityForm.h"

void InstallActivitiesLibrary() {
    RegisterActivityFormClasses();
    SetDefaultActivityChooserFactory(MakeActivityChooser);
}
