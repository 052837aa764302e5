#pragma once
// Small routines of the designer's string grids, drawing and the spreadsheet export of a grid. Each
// does nothing for a missing grid.
#include "querywriter/QuerywriterExport.h"

#include <QRect>
#include <QString>

class QComboBox;
class QFont;
class QPainter;
class QTableWidget;
class QWidget;

// Adds a row: with `after` the next row becomes current; the rows from the current one move down by
// one and the current row's cells are emptied except the first.
OSTRIVO_QUERYWRITER_EXPORT void GridInsertRow(QTableWidget* grid, bool after);
// Adds a column: the columns from `index` move right by one and column `index` is emptied.
OSTRIVO_QUERYWRITER_EXPORT void GridInsertColumn(QTableWidget* grid, int index, bool select);
// Removes the current row (the rows below move up).
OSTRIVO_QUERYWRITER_EXPORT void GridDeleteRow(QTableWidget* grid);
OSTRIVO_QUERYWRITER_EXPORT void GridDeleteColumn(QTableWidget* grid, int index);
// Empties every cell from that column and row on.
OSTRIVO_QUERYWRITER_EXPORT void GridClearFrom(QTableWidget* grid, int column, int row);
// Moves a row to another place, keeping the order of the others, and makes it current.
OSTRIVO_QUERYWRITER_EXPORT void GridMoveRow(QTableWidget* grid, int from, int to);
OSTRIVO_QUERYWRITER_EXPORT void GridEditOn(QTableWidget* grid);
OSTRIVO_QUERYWRITER_EXPORT void GridEditOff(QTableWidget* grid);
// Lays the combo box over the cell (2 pixels wider; `inset`: 2 in from the left, 1 lower and 1
// wider), selects the cell's text in its items and shows it.
OSTRIVO_QUERYWRITER_EXPORT void GridPlaceCombo(QTableWidget* grid, int column, int row, QComboBox* combo,
                                               const QRect& cell, bool inset = false);
// A cell's text; empty for a cell that holds none.
OSTRIVO_QUERYWRITER_EXPORT QString GridCell(QTableWidget* grid, int column, int row);
OSTRIVO_QUERYWRITER_EXPORT void SetGridCell(QTableWidget* grid, int column, int row, const QString& text);

// Black Arial of that size, bold above 13 points.
OSTRIVO_QUERYWRITER_EXPORT void SetDefaultFont(QFont& font, int size);
// The text with the painter's font turned by `angle` tenths of a degree.
OSTRIVO_QUERYWRITER_EXPORT void TextOutRotated(QPainter& painter, int x, int y, const QString& text, int angle);
// The text (at most 4096 characters) clipped into the rectangle, `topOffset` below its top: `offset`
// in from the left (alignment 0), 3 pixels before the right edge (1) or centred (2).
OSTRIVO_QUERYWRITER_EXPORT void DrawCellText(QPainter& painter, const QRect& rect, int offset, int alignment,
                                             const QString& text, int topOffset);

// A new temporary file name ending in ".slk" (no file of that name is left).
OSTRIVO_QUERYWRITER_EXPORT QString TempSylkFileName();
// Writes the grid's rows (only the selected ones when rows are selected) as a SYLK spreadsheet and
// hands the file to the desktop to open; the file's name, or empty when it could not be written.
OSTRIVO_QUERYWRITER_EXPORT QString ExportGridToSylk(QTableWidget* grid);
