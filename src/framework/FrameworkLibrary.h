#pragma once
// Hands the framework's handlers to the layer below it: the table-driven role rights go to the
// application connection. The program's main and each test executable's main call it once at start;
// calling it again changes nothing.
#include "framework/FrameworkExport.h"
OSTRIVO_FRAMEWORK_EXPORT void InstallFrameworkLibrary();
