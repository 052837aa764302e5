#pragma once
// The activity forms of the edition, registered under the names the activity types' FORM_NAME give.
#include "activities/ActivitiesExport.h"
#include "activities/forms/CustomActivityForm.h"

// Registers a form of the edition: on an engine without the edition's dues module it is the bare
// form that says its screen is not part of this build.
OSTRIVO_ACTIVITIES_EXPORT void RegisterEditionFormClass(const QString& className, TActivityFormFactory make);
// Registers every built activity form class.
OSTRIVO_ACTIVITIES_EXPORT void RegisterActivityForms();
