#include "shell/ShellLibrary.h"

#include "framework/registry/FormClassRegistry.h"
#include "shell/datamodule/data.h"

void InstallShellLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    RegisterFormClass<TDataForm>();
}
