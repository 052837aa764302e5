#pragma once
// Refreshing a screen's data set from the Records menu and "Refresh Form": a parameter data set is
// reopened; a batch data set only when it holds no unsaved changes and is not being edited (else
// "Cancel or Save changes before Refresh"); any other data set is read again. With `showExceptions`
// a failure is shown as "Refresh not available." and its message; without, nothing is shown.
#include "shell/ShellExport.h"
class TDataSet;

// True when the data set was refreshed.
OSTRIVO_SHELL_EXPORT bool RefreshDataset(TDataSet* dataSet, bool showExceptions);
