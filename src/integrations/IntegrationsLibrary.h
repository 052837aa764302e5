#pragma once
// The integrations library: the postage-label service's client and the address corrector, which it
// installs as the record screens' corrector, the program's query factory, and the web portal's desktop
// side (the member screen's "Web" page and the review of portal edits).
#include "integrations/IntegrationsExport.h"
OSTRIVO_INTEGRATIONS_EXPORT void InstallIntegrationsLibrary();
