#include "integrations/IntegrationsLibrary.h"

void InstallIntegrationsLibrary() {}
