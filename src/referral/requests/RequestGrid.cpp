/*
 * Saves, restores and edits a grid's column layout, with the column title as the key. Stored
 * entries and menu items both find their column through ColumnOfTitle, so titles have to be unique
 * and a renamed title loses its stored layout. Loops over visual positions follow the order on
 * screen and turn each position into a logical index before asking the grid about that column.
 */
#include "referral/requests/RequestGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

TRequestGrid::TRequestGrid(const QStringList& titles, QWidget* parent) : QTableWidget(0, int(titles.size()), parent) {
    setHorizontalHeaderLabels(titles);
    horizontalHeader()->setSectionsMovable(true);
    // Without this policy the header would not emit customContextMenuRequested, and the title menu
    // would never open.
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    ColumnMenu = new QMenu(this);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &TRequestGrid::ShowColumnMenu);
}

int TRequestGrid::ColumnOfTitle(const QString& title) const {
    // The match is exact, case included, and a column without a header item is passed over.
    for (int column = 0; column < columnCount(); ++column)
        if (horizontalHeaderItem(column) && horizontalHeaderItem(column)->text() == title)
            return column;
    return -1;
}

QStringList TRequestGrid::Columns() const {
    QStringList columns;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        const bool shown = !isColumnHidden(column);
        // A hidden column has no width (0): it shows again with the width it had.
        const int width = columnWidth(column);
        columns << horizontalHeaderItem(column)->text() + u'\t' + QString::number(width) + u'\t' +
                       (shown ? QStringLiteral("T") : QStringLiteral("F"));
    }
    return columns;
}

void TRequestGrid::SetColumns(const QStringList& columns) {
    QHeaderView* header = horizontalHeader();
    int place = 0;
    for (const QString& entry : columns) {
        const QStringList parts = entry.split(u'\t');
        const int column = ColumnOfTitle(parts.value(0));
        // A skipped entry does not use up a place. With stored A, X, B and no column X, A goes to
        // 0 and B to 1.
        if (column < 0)
            continue;
        header->moveSection(header->visualIndex(column), place++);
        bool ok = false;
        const int width = parts.value(1).toInt(&ok);
        // A column saved while hidden has width 0, so that entry leaves the present width alone.
        if (ok && width > 0)
            setColumnWidth(column, width);
        setColumnHidden(column, parts.value(2) == QLatin1String("F"));
    }
}

void TRequestGrid::SetColumnShown(const QString& title, bool shown) {
    const int column = ColumnOfTitle(title);
    if (column >= 0)
        setColumnHidden(column, !shown);
}

bool TRequestGrid::ColumnShown(const QString& title) const {
    const int column = ColumnOfTitle(title);
    return column >= 0 && !isColumnHidden(column);
}

void TRequestGrid::ShowColumnMenu(const QPoint& at) {
    // The menu is rebuilt on each opening, so order, ticks and enabled items match the grid as it
    // is now. Clearing also deletes the old actions along with their connections.
    ColumnMenu->clear();
    const QHeaderView* header = horizontalHeader();
    int shownCount = 0;
    for (int column = 0; column < columnCount(); ++column)
        shownCount += isColumnHidden(column) ? 0 : 1;
    for (int visual = 0; visual < columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        const QString title = horizontalHeaderItem(column)->text();
        QAction* item = ColumnMenu->addAction(title);
        item->setCheckable(true);
        item->setChecked(!isColumnHidden(column));
        // The last column shown stays: a grid without columns could not be given one back.
        item->setEnabled(isColumnHidden(column) || shownCount > 1);
        // Connected after setChecked, so that ticking the item while the menu is built does not
        // already run SetColumnShown.
        connect(item, &QAction::toggled, this, [this, title](bool on) { SetColumnShown(title, on); });
    }
    // popup returns at once, which is why the menu is a member and not a local of this method.
    ColumnMenu->popup(header->mapToGlobal(at));
}
