#pragma once
// The member activities library: registers the activity chooser and its forms, and hands the chooser to the payment screen.
#include "activities/ActivitiesExport.h"
OSTRIVO_ACTIVITIES_EXPORT void InstallActivitiesLibrary();
