#pragma once
// Hands the application shell's handlers to the layers below it and registers its forms by class
// name: the global data module and the main window, and gives the application its icon. It installs
// the component library first. The program's main and each test executable's main call it once at
// start; calling it again changes nothing. The lookup editor's rights are installed by the main
// window once it shows (they follow its Tools menu).
#include "shell/ShellExport.h"
OSTRIVO_SHELL_EXPORT void InstallShellLibrary();
