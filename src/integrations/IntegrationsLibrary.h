#pragma once
// The integrations library: the postage-label service's client and the address corrector, which it
// installs as the record screens' corrector.
#include "integrations/IntegrationsExport.h"
OSTRIVO_INTEGRATIONS_EXPORT void InstallIntegrationsLibrary();
