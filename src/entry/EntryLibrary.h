#pragma once
// The payment entry library: registers the payment screen with the form registry, so that the main
// window opens it by class name, and installs the member screen's quick transaction onto it.
#include "entry/EntryExport.h"
OSTRIVO_ENTRY_EXPORT void InstallEntryLibrary();
