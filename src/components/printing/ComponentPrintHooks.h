#pragma once
// The component library's part of printing what is on the screen: the general routines ask it for
// the data source of a component grid, print a component grid as an HTML page opened for the user to
// print, and print any other grid's rows as a ruled table (the general routines' PrintGrid1).
// InstallComponentLibrary installs them into the general routines.
#include "components/ComponentsExport.h"
#include "framework/genutil/GenUtilPrinting.h"

class TPrintGrid;

// The hooks, keeping the given ones' printer and export-file choice.
OSTRIVO_COMPONENTS_EXPORT TScreenPrintHooks ComponentScreenPrintHooks(TScreenPrintHooks base = {});
// Installs them over the general routines' current hooks.
OSTRIVO_COMPONENTS_EXPORT void InstallComponentPrintHooks();
// PrintGrid1 of the general routines: the ruled-table printer with its fixed margins, fonts and page
// number and date positions.
OSTRIVO_COMPONENTS_EXPORT void ConfigurePrintGrid1(TPrintGrid& grid);
