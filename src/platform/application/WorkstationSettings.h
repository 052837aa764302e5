#pragma once
// Where the workstation's own settings files ("_local.ini" and the like) are named from: the
// program's path, or the same file name in a folder that was set. Test processes that run side by
// side set a folder each, so that no process reads the workstation settings another one wrote.
#include "platform/PlatformExport.h"

#include <QString>

OSTRIVO_PLATFORM_EXPORT void SetWorkstationSettingsFolder(const QString& folder);
// The folder set, empty for the program's own.
OSTRIVO_PLATFORM_EXPORT QString WorkstationSettingsFolder();
// The program's path, moved into the set folder when there is one.
OSTRIVO_PLATFORM_EXPORT QString WorkstationSettingsBase();
