#pragma once
// Gives the navigator's Filter and Clear Filter buttons the program's filter dialog and the
// filter-list manager (part of InstallComponentLibrary); calling it again changes nothing.
#include "components/ComponentsExport.h"
OSTRIVO_COMPONENTS_EXPORT void InstallNavigatorFilterServices();
