/*
 * Sets a table view to single-line rows sized from its font.
 */
#include "framework/controls/GridRows.h"

#include <QHeaderView>
#include <QTableView>

int OneLineRowHeight(const QTableView* grid) { return grid->fontMetrics().height() + 8; }

void UseOneLineRows(QTableView* grid) {
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    // The height is fixed from the font at this call; a later font change needs another call.
    const int height = OneLineRowHeight(grid);
    grid->verticalHeader()->setMinimumSectionSize(height);
    grid->verticalHeader()->setDefaultSectionSize(height);
}
