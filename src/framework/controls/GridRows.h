#pragma once
// Every grid of the program shows one line per row, as tall as its text needs, and ends a value too
// long for its column in an ellipsis instead of wrapping it into a second line the row cannot show.
class QTableView;

void UseOneLineRows(QTableView* grid);
// The height of such a row in the grid's font.
int OneLineRowHeight(const QTableView* grid);
