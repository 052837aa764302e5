#pragma once
// The program's own icon (an island in a rounded tile), drawn at the sizes a window manager and a
// task bar ask for, in place of the toolkit's logo.
#include <QIcon>

// The icon from the shell's resources.
QIcon ProgramIcon();
// Makes it the icon of every window of the application (a QApplication must exist).
void InstallProgramIcon();
