#include "shell/ShellLibrary.h"

void InstallShellLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
}
