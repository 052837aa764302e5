#pragma once
// Where the workstation's own settings files ("_local.ini", the printer setup and the like) are
// named from: the program's file name in the user's own settings folder, or in a folder that was
// set. The program's folder is never written: an installed program's folder is not the user's. Test
// processes that run side by side set a folder each, so that no process reads the workstation
// settings another one wrote.
#include "platform/PlatformExport.h"

#include <QString>

OSTRIVO_PLATFORM_EXPORT void SetWorkstationSettingsFolder(const QString& folder);
// The folder set, empty for the user's settings folder.
OSTRIVO_PLATFORM_EXPORT QString WorkstationSettingsFolder();
// The folder the files go to: the one set, or the user's settings folder (made when missing).
OSTRIVO_PLATFORM_EXPORT QString WorkstationFilesFolder();
// The program's file name in that folder.
OSTRIVO_PLATFORM_EXPORT QString WorkstationSettingsBase();
