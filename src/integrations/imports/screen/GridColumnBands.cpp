/*
 * Paints group titles above a grid's columns. Each span is worked out from the header when it is
 * painted, so no column positions are stored; the grid's signals merely ask for a new paint.
 * AddBand fills the list, BandRect turns one entry into a rectangle, and paintEvent draws it in
 * the style of a header.
 */
#include "integrations/imports/screen/GridColumnBands.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>
#include <climits>

TGridColumnBands::TGridColumnBands(TtvnDBGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    QHeaderView* header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(grid->GridModel(), &QAbstractItemModel::modelReset, this, repaint);
}

void TGridColumnBands::AddBand(const QString& title, const QStringList& fieldNames) {
    bands_.push_back({title, fieldNames});
    update();
}

QRect TGridColumnBands::BandRect(int band) const {
    const QHeaderView* header = grid_->horizontalHeader();
    // The header starts where the grid's viewport does.
    const int offset = grid_->mapTo(parentWidget(), grid_->viewport()->geometry().topLeft()).x() - x();
    // The limits start crossed, so left stays greater than right when no column is shown. With
    // offset 30 and columns 100 and 80 wide starting at 0 and 100, the result starts at 30 and is
    // 180 wide. Columns lying between two of the band's fields are covered too.
    int left = INT_MAX, right = INT_MIN;
    for (const QString& name : bands_[size_t(band)].Fields) {
        const int column = grid_->ColumnOfFieldName(name);
        if (column < 0 || header->isSectionHidden(column))
            continue;
        const int start = header->sectionViewportPosition(column);
        left = std::min(left, start);
        right = std::max(right, start + header->sectionSize(column));
    }
    if (left > right)
        return QRect();
    return QRect(left + offset, 0, right - left, height());
}

QSize TGridColumnBands::sizeHint() const {
    // As tall as a column title, also before the grid has columns.
    const int height = std::max(grid_->horizontalHeader()->sizeHint().height(), fontMetrics().height() + 8);
    return QSize(grid_->sizeHint().width(), height);
}

// Width 0 lets the page become narrower than the grid's preferred width.
QSize TGridColumnBands::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void TGridColumnBands::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int b = 0; b < BandCount(); ++b) {
        // Cut to the widget, as a scrolled span can reach past either edge.
        const QRect rect = BandRect(b).intersected(this->rect());
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.text = BandTitle(b);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
