/*
 * Sums what a table view needs around its visible columns and widens the window by the shortfall.
 * Column sizes are read as they stand, so they must be set first.
 */
#include "framework/controls/GridWidth.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

int WidthShowingAllColumns(const QTableView* grid) {
    const QHeaderView* header = grid->horizontalHeader();
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            width += header->sectionSize(c);
    const QHeaderView* rows = grid->verticalHeader();
    // The larger of the actual and hinted width counts, as the header may not be laid out yet.
    if (!rows->isHidden())
        width += std::max(rows->width(), rows->sizeHint().width());
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    return width;
}

void WidenToShowAllColumns(QWidget* window, const QTableView* grid) {
    // The grid's width follows from the window's through the layout, also before the first show.
    if (QLayout* layout = window->layout())
        layout->activate();
    // A grid 700 wide that needs 900 lacks 200, so a window of 760 asks for 960.
    const int lacking = WidthShowingAllColumns(grid) - grid->width();
    if (lacking <= 0)
        return;
    int wanted = window->width() + lacking;
    if (const QScreen* screen = window->screen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    // The screen limit can fall below the present width; the window then stays as it is.
    if (wanted > window->width())
        window->resize(wanted, window->height());
}
