/*
 * Runs the shell's start-up registrations once per process, the component library before the
 * shell's own forms.
 */
#include "shell/ShellLibrary.h"

#include "components/ComponentLibrary.h"
#include "framework/registry/FormClassRegistry.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/MAIN.h"
#include "shell/startup/ProgramIcon.h"
#include "shell/support/AboutBox.h"

void InstallShellLibrary() {
    static bool installed = false;
    if (installed)
        return;
    // Set before the work, so a nested call returns at once.
    installed = true;
    InstallComponentLibrary();
    RegisterFormClass<TDataForm>();
    RegisterFormClass<TMainForm>();
    RegisterFormClass<TAboutForm>();
    InstallProgramIcon();
}
