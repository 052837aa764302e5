#pragma once
// Registers the charge set-up screens with the form registry, under the class names the main
// window's menu items open.
#include "entry/EntryExport.h"

OSTRIVO_ENTRY_EXPORT void InstallChargeSetupScreens();
