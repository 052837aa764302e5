#pragma once
// The writer's files beside the program: its settings file "MARLOX.INI" and the help folder it names.
#include "querywriter/QuerywriterExport.h"

#include <QString>

// The program's folder + name when that file exists, else the first XDG data folder holding it,
// else the bare name.
OSTRIVO_QUERYWRITER_EXPORT QString FindSystemFile(const QString& name);
// The help file in the folder that "MARLOX.INI" names ([Settings] HELP), else the name unchanged.
OSTRIVO_QUERYWRITER_EXPORT QString HelpFilePath(const QString& helpFile);
// "X:\..." or "\\..." names, and absolute paths of this system.
OSTRIVO_QUERYWRITER_EXPORT bool IsPathName(const QString& text);
// A path name with its trailing separator; other texts unchanged.
OSTRIVO_QUERYWRITER_EXPORT QString AddPathBackslash(const QString& text);
// "The query writer's help files are not available on this system."
OSTRIVO_QUERYWRITER_EXPORT QString HelpNotAvailableText();
