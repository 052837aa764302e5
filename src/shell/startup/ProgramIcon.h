#pragma once
// The program's own icon (an island in a rounded tile), drawn at the sizes a window manager and a
// task bar ask for, in place of the toolkit's logo.
#include "shell/ShellExport.h"

#include <QIcon>

// The icon from the shell's resources.
OSTRIVO_SHELL_EXPORT QIcon ProgramIcon();
// Makes it the icon of every window of the application (a QApplication must exist).
OSTRIVO_SHELL_EXPORT void InstallProgramIcon();
