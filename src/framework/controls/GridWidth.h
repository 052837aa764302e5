#pragma once
// A window whose grid is the point of it (a history, a pick list with its tick column) shows every
// column of the grid whole when it opens: a column pushed past the right edge is one the person never
// learns is there.
#include "framework/FrameworkExport.h"
class QTableView;
class QWidget;

// The outer width at which the grid shows each of its visible columns whole, with room kept for a
// vertical scroll bar.
OSTRIVO_FRAMEWORK_EXPORT int WidthShowingAllColumns(const QTableView* grid);
// Widens `window`, which holds `grid` in its layout, by what the grid lacks of that width; never past
// the width of the screen's available area, and never narrower than it is.
OSTRIVO_FRAMEWORK_EXPORT void WidenToShowAllColumns(QWidget* window, const QTableView* grid);
