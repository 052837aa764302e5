#pragma once
// A file named by a person or a setting, found in a folder as the offices' file servers find it: the
// exact name first, else the one name of the folder that differs from it only in letter case
// ("Reglist.mrw" finds "RegList.mrw").
#include "platform/PlatformExport.h"

#include <QString>

// The path of the file `name` in `folder`; empty when the folder holds no such file.
OSTRIVO_PLATFORM_EXPORT QString FileInFolder(const QString& folder, const QString& name);
