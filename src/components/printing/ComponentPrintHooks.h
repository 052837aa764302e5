#pragma once
// The component library's part of printing what is on the screen: the general routines ask it for
// the data source of a component grid, print a component grid as an HTML page opened for the user to
// print, and print any other grid's rows as a ruled table (the general routines' PrintGrid1).
// InstallComponentLibrary installs them into the general routines.
#include "framework/genutil/GenUtilPrinting.h"

class TPrintGrid;

// The hooks, keeping the given ones' printer and export-file choice.
TScreenPrintHooks ComponentScreenPrintHooks(TScreenPrintHooks base = {});
// Installs them over the general routines' current hooks.
void InstallComponentPrintHooks();
// PrintGrid1 of the general routines: the ruled-table printer with its fixed margins, fonts and page
// number and date positions.
void ConfigurePrintGrid1(TPrintGrid& grid);
