#pragma once
// The program-wide choice between the program's own dialogs and the platform's standard ones (the
// desktop's own file dialogs where it has them). The main window sets it from the start switch
// "/WindowsDialogs"; without it the program's own dialogs are used.
#include "components/ComponentsExport.h"
OSTRIVO_COMPONENTS_EXPORT bool UseWindowsDialogs();
OSTRIVO_COMPONENTS_EXPORT void SetUseWindowsDialogs(bool on);
