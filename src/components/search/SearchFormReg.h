#pragma once
// Registers the shared search forms by class name, so that a search dialog finds the one its
// SearchFormClassName names. Part of the component library's installation.
#include "components/ComponentsExport.h"
OSTRIVO_COMPONENTS_EXPORT void RegisterSharedSearchForms();
