/*
 * Edits, draws and exports the text of table widgets. The row and column routines move cell text
 * through GridCell and SetGridCell rather than moving the items, so fonts, colours and other item
 * data stay at their old position. Both take the column before the row, the reverse of Qt's own
 * order. ExportGridToSylk reads cells the same way, writes them to a file named by
 * TempSylkFileName and opens it. Nothing is kept between calls.
 */
#include "querywriter/vocabulary/GridRoutines.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QUrl>

QString GridCell(QTableWidget* grid, int column, int row) {
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// A position outside the grid is ignored. A cell without an item gets a new one, which the grid
// then owns.
void SetGridCell(QTableWidget* grid, int column, int row, const QString& text) {
    if (!grid || row < 0 || column < 0 || row >= grid->rowCount() || column >= grid->columnCount())
        return;
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// With three rows, row 1 current and `after` set, the grid grows to four rows, row 2 becomes the
// target, old row 2 is copied to row 3, and row 2 is emptied from column 1 on. Without a current
// row, row 0 is taken.
void GridInsertRow(QTableWidget* grid, bool after) {
    if (!grid)
        return;
    grid->setRowCount(grid->rowCount() + 1);
    int current = qMax(grid->currentRow(), 0);
    if (after && current + 1 < grid->rowCount())
        ++current;
    // Runs from the bottom up so that each row is copied before it is overwritten.
    for (int row = grid->rowCount() - 1; row > current; --row)
        for (int column = 0; column < grid->columnCount(); ++column)
            SetGridCell(grid, column, row, GridCell(grid, column, row - 1));
    for (int column = 1; column < grid->columnCount(); ++column)
        SetGridCell(grid, column, current, QString());
    grid->setCurrentCell(current, qMax(grid->currentColumn(), 0));
}

// An index equal to the old column count appends: the copying loop then does not run and only the
// new last column is emptied.
void GridInsertColumn(QTableWidget* grid, int index, bool select) {
    if (!grid)
        return;
    grid->setColumnCount(grid->columnCount() + 1);
    for (int column = grid->columnCount() - 1; column > index; --column)
        for (int row = 0; row < grid->rowCount(); ++row)
            SetGridCell(grid, column, row, GridCell(grid, column - 1, row));
    for (int row = 0; row < grid->rowCount(); ++row)
        SetGridCell(grid, index, row, QString());
    if (select)
        grid->setCurrentCell(qMax(grid->currentRow(), 0), index);
}

// Closes the gap from the top down, then drops the last row, whose text has already moved up.
// Without a current row, row 0 is the one removed.
void GridDeleteRow(QTableWidget* grid) {
    if (!grid || grid->rowCount() == 0)
        return;
    for (int row = qMax(grid->currentRow(), 0); row + 1 < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            SetGridCell(grid, column, row, GridCell(grid, column, row + 1));
    grid->setRowCount(grid->rowCount() - 1);
}

void GridDeleteColumn(QTableWidget* grid, int index) {
    if (!grid || grid->columnCount() == 0)
        return;
    // Goes from left to right, so each column is read before its own text is replaced.
    for (int column = index; column + 1 < grid->columnCount(); ++column)
        for (int row = 0; row < grid->rowCount(); ++row)
            SetGridCell(grid, column, row, GridCell(grid, column + 1, row));
    grid->setColumnCount(grid->columnCount() - 1);
}

// Negative starting positions count as 0. The size of the grid stays the same.
void GridClearFrom(QTableWidget* grid, int column, int row) {
    if (!grid)
        return;
    for (int r = qMax(row, 0); r < grid->rowCount(); ++r)
        for (int c = qMax(column, 0); c < grid->columnCount(); ++c)
            SetGridCell(grid, c, r, QString());
}

// Moving row 1 to row 3 saves row 1, copies row 2 to 1 and row 3 to 2, then writes the saved text
// into row 3. Moving up runs the same steps with step -1. The row must be saved first because the
// first copy overwrites it.
void GridMoveRow(QTableWidget* grid, int from, int to) {
    if (!grid || from < 0 || to < 0 || from >= grid->rowCount() || to >= grid->rowCount())
        return;
    QStringList moved;
    for (int column = 0; column < grid->columnCount(); ++column)
        moved << GridCell(grid, column, from);
    const int step = from < to ? 1 : -1;
    for (int row = from; row != to; row += step)
        for (int column = 0; column < grid->columnCount(); ++column)
            SetGridCell(grid, column, row, GridCell(grid, column, row + step));
    for (int column = 0; column < grid->columnCount(); ++column)
        SetGridCell(grid, column, to, moved.at(column));
    grid->setCurrentCell(to, qMax(grid->currentColumn(), 0));
}

void GridEditOn(QTableWidget* grid) {
    if (grid)
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

void GridEditOff(QTableWidget* grid) {
    if (grid)
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void GridPlaceCombo(QTableWidget* grid, int column, int row, QComboBox* combo, const QRect& cell, bool inset) {
    if (!grid || !combo)
        return;
    // Keeps the cell's own editor from opening under the combo box. Editing stays off until
    // GridEditOn is called.
    GridEditOff(grid);
    // The geometry set below is relative to the parent, so the cell rectangle must be in viewport
    // coordinates. Changing the parent also hides a widget, which is why show() comes last.
    combo->setParent(grid->viewport());
    if (inset)
        combo->setGeometry(cell.left() + 2, cell.top() + 1, cell.width() + 1, cell.height());
    else
        combo->setGeometry(cell.left(), cell.top(), cell.width() + 2, cell.height());
    // A cell text that is not among the items gives -1, which leaves the combo box without a
    // selection.
    combo->setCurrentIndex(combo->findText(GridCell(grid, column, row)));
    combo->show();
}

void SetDefaultFont(QFont& font, int size) {
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(size);
    // Size 13 is still normal and 14 is bold; a bold setting the font had before is replaced
    // either way.
    font.setBold(size > 13);
}

void TextOutRotated(QPainter& painter, int x, int y, const QString& text, int angle) {
    painter.save();
    // Moving the origin first makes the text turn about (x, y). At angle 0 that point is the top
    // left of the text, since the baseline is placed one ascent lower; 900 makes it read upwards.
    painter.translate(x, y);
    painter.rotate(-angle / 10.0);  // counter-clockwise, as the angle is given
    painter.drawText(0, painter.fontMetrics().ascent(), text);
    painter.restore();
}

void DrawCellText(QPainter& painter, const QRect& rect, int offset, int alignment, const QString& text, int topOffset) {
    const QString shown = text.left(4096);
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, painter.background());
    const int width = painter.fontMetrics().horizontalAdvance(shown);
    // For a rectangle from 10 with width 100 and a text 40 wide, right() is 109, so right
    // alignment starts at 66 and centring at 40. A centred text wider than the rectangle starts
    // left of it and is clipped on both sides.
    const int x = alignment == 1 ? rect.right() - 3 - width : alignment == 2 ? rect.left() + (rect.width() - width) / 2
                                                                             : rect.left() + offset;
    painter.drawText(x, rect.top() + topOffset + painter.fontMetrics().ascent(), shown);
    painter.restore();
}

QString TempSylkFileName() {
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("ostrivo-XXXXXX.tmp")));
    // The unique name exists only once the file has been opened, so this must come before
    // fileName().
    file.open();
    QString name = file.fileName();
    file.close();
    file.remove();
    return name.left(name.lastIndexOf(u'.')) + QStringLiteral(".slk");
}

QString ExportGridToSylk(QTableWidget* grid) {
    if (!grid)
        return QString();
    QSet<int> selected;
    // Only rows selected across all their columns are reported here. If just single cells are
    // selected, the set stays empty and every row is exported.
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        selected << index.row();
    const QString name = TempSylkFileName();
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray out = "ID;POstrivo\r\n";
    int y = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (!selected.isEmpty() && !selected.contains(row))
            continue;
        // Counts written rows, not grid rows, so a selection of rows 2 and 5 becomes rows 1 and 2
        // of the sheet without a gap.
        ++y;
        for (int column = 0; column < grid->columnCount(); ++column) {
            QString text = GridCell(grid, column, row);
            // A semicolon separates fields in SYLK and is doubled to stand for itself. Quotes
            // would end the quoted value and a line break would end the record, so they become
            // apostrophes and spaces.
            text.replace(u';', QStringLiteral(";;")).replace(u'"', u'\'').replace(u'\n', u' ');
            // The text is filled in last so that a "%1" inside a cell is not taken for a
            // placeholder. Text x in the second column of the first written row gives
            // C;Y1;X2;K"x".
            out += QStringLiteral("C;Y%1;X%2;K\"%3\"\r\n").arg(y).arg(column + 1).arg(text).toLatin1();
        }
    }
    out += "E\r\n";
    file.write(out);
    file.close();
    // The file is closed before this, so the program that opens it finds the whole content. It is
    // left in the temporary folder.
    QDesktopServices::openUrl(QUrl::fromLocalFile(name));
    return name;
}
