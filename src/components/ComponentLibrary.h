#pragma once
// Hands the component library's handlers to the layers below it, after the framework's own
// (InstallFrameworkLibrary): grid printing to the general routines, the filter dialog to the
// navigators, the two update-error dialogs to the database layer, the data bindings of its edits and
// memos to the framework, its screens to the form registry, and the folder and host tests to the
// option store's hooks. The program's main and each test executable's main call it once at start;
// calling it again changes nothing.
#include "components/ComponentsExport.h"
OSTRIVO_COMPONENTS_EXPORT void InstallComponentLibrary();
