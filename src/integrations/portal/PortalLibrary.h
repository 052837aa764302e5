#pragma once
// Installs the web portal's desktop side into the layers below: the member screen's "Web" page
// (the member's portal account editor) and the review of portal edits, opened by class name from the
// main window's "User Edits".
#include "integrations/IntegrationsExport.h"

OSTRIVO_INTEGRATIONS_EXPORT void InstallPortal();
