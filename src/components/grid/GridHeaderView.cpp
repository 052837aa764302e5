/*
 * Answers size and width questions from two hashes keyed by the text itself, so sections with
 * equal texts share one measurement. Sections whose size depends on more than their text go to
 * QHeaderView and are not stored. Both hashes hold values of the current font and style, and
 * changeEvent empties them when either changes.
 */
#include "components/grid/GridHeaderView.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>

namespace {
// Row numbers and titles of one grid stay far below this; it only bounds a header that is shown
// many different texts.
constexpr qsizetype kMostRemembered = 4096;
}  // namespace

TGridHeaderView::TGridHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

QSize TGridHeaderView::sectionSizeFromContents(int logicalIndex) const {
    const QAbstractItemModel* source = model();
    // The sort mark adds room to the one section showing it, so that size must not be stored under
    // a text other sections share.
    if (!source || (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex))
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const Qt::Orientation side = orientation();
    if (source->headerData(logicalIndex, side, Qt::SizeHintRole).isValid() ||
        source->headerData(logicalIndex, side, Qt::FontRole).isValid() ||
        source->headerData(logicalIndex, side, Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QString text = source->headerData(logicalIndex, side, Qt::DisplayRole).toString();
    // Polishing can change the font and so empty the hashes; done before the lookup, it keeps a
    // size of the old font from being returned.
    ensurePolished();
    if (const auto known = sizes_.constFind(text); known != sizes_.cend())
        return *known;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (sizes_.size() >= kMostRemembered)
        sizes_.clear();
    sizes_.insert(text, size);
    return size;
}

int TGridHeaderView::TextAdvance(const QString& text) const {
    if (const auto known = advances_.constFind(text); known != advances_.cend())
        return *known;
    const int advance = QFontMetrics(font()).horizontalAdvance(text);
    if (advances_.size() >= kMostRemembered)
        advances_.clear();
    advances_.insert(text, advance);
    return advance;
}

void TGridHeaderView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizes_.clear();
        advances_.clear();
    }
    QHeaderView::changeEvent(event);
}
