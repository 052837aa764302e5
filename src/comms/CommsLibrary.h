#pragma once
// The communications library: e-mail delivery and its settings forms, registered by class name.
#include "comms/CommsExport.h"
OSTRIVO_COMMS_EXPORT void InstallCommsLibrary();
