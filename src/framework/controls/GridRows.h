#pragma once
// Every grid of the program shows one line per row, as tall as its text needs, and ends a value too
// long for its column in an ellipsis instead of wrapping it into a second line the row cannot show.
#include "framework/FrameworkExport.h"
class QTableView;

OSTRIVO_FRAMEWORK_EXPORT void UseOneLineRows(QTableView* grid);
// The height of such a row in the grid's font.
OSTRIVO_FRAMEWORK_EXPORT int OneLineRowHeight(const QTableView* grid);
