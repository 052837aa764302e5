#pragma once
// Registers the record screens with the form registry by class name (the member screens TMemberForm
// and TMemberForm2), so that menus and other screens open them through the registry. The program's
// main and each test executable call it once; calling it again changes nothing.
#include "records/RecordsExport.h"
OSTRIVO_RECORDS_EXPORT void InstallRecordsLibrary();
