#pragma once
// The integrations library: the postage-label service's client, for the address corrector.
#include "integrations/IntegrationsExport.h"
OSTRIVO_INTEGRATIONS_EXPORT void InstallIntegrationsLibrary();
