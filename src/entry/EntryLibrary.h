#pragma once
// The payment entry library: registers the payment screen with the form registry, so that the main
// window opens it (and the "Apply Payments" dialog) by class name, installs the member screen's quick transaction onto it and the
// printer setup's test receipt into the main window.
#include "entry/EntryExport.h"
OSTRIVO_ENTRY_EXPORT void InstallEntryLibrary();
