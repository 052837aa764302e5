#pragma once
// The columns a set-up grid of the option screen shows: the fields named, under their labels; the
// others (a key the page fixes, a field of the screen's own bookkeeping) stay out of the grid.
#include "shell/ShellExport.h"

#include <QString>
#include <initializer_list>

class TDataSet;

struct OSTRIVO_SHELL_EXPORT TSetupColumn {
    const char* field;
    const char* label;
};

// Applies the columns to the open data set's fields.
OSTRIVO_SHELL_EXPORT void ShowSetupColumns(TDataSet& data, std::initializer_list<TSetupColumn> columns);
