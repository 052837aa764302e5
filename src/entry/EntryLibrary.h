#pragma once
// The payment entry library: registers the payment screen with the form registry, so that the main
// window opens it by class name.
#include "entry/EntryExport.h"
OSTRIVO_ENTRY_EXPORT void InstallEntryLibrary();
