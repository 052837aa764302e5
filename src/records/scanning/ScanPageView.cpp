/*
 * Draws a scanned page scaled to fit the view and turns mouse drags into a crop rectangle.
 * PageArea decides where the page lies; painting maps the selection from page pixels to the view
 * and ToPage maps mouse points the other way, so both must use that same area. Dragging goes
 * through SetSelection, which clips, repaints and announces the change.
 */
#include "records/scanning/ScanPageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace records::scanning {

QRect LetterAreaOf(const QImage& page) {
    constexpr double kMetresPerInch = 0.0254;
    const double xDpi = page.dotsPerMeterX() * kMetresPerInch, yDpi = page.dotsPerMeterY() * kMetresPerInch;
    // At 11811 dots per metre (300 dpi) this gives 2550 by 3300 pixels; a smaller page cuts it
    // down.
    return QRect(0, 0, int(std::lround(xDpi * 8.5)), int(std::lround(yDpi * 11))) & page.rect();
}

TScanPageView::TScanPageView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void TScanPageView::SetPage(const QImage& page, const QRect& selection) {
    page_ = page;
    // Dropped so that a new page of the same size is scaled afresh; paintEvent compares sizes
    // only.
    shown_ = {};
    selection_ = selection & page_.rect();
    update();
}

void TScanPageView::SetSelection(const QRect& selection) {
    const QRect within = selection.normalized() & page_.rect();
    // An unchanged rectangle emits nothing, so a release at the point of the last move does not
    // repeat its signal.
    if (within == selection_)
        return;
    selection_ = within;
    update();
    emit SelectionChanged(selection_);
}

QRect TScanPageView::PageArea() const {
    if (page_.isNull())
        return {};
    // An 800 by 1000 page in a 408 by 508 view becomes 400 by 500, placed at (4, 4).
    QSize size = page_.size().scaled(rect().size() - QSize(8, 8), Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QPoint TScanPageView::ToPage(const QPoint& viewPoint) const {
    const QRect area = PageArea();
    if (area.isEmpty())
        return {};
    // A point outside the drawn page gives coordinates beyond the page; SetSelection clips them.
    const double scale = double(page_.width()) / area.width();
    return QPoint(int((viewPoint.x() - area.left()) * scale), int((viewPoint.y() - area.top()) * scale));
}

void TScanPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = PageArea();
    if (area.isEmpty())
        return;
    if (shown_.size() != area.size())
        shown_ = page_.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(area.topLeft(), shown_);
    if (!selection_.isEmpty()) {
        const double scale = double(area.width()) / page_.width();
        const QRect shownSelection(area.left() + int(selection_.left() * scale), area.top() + int(selection_.top() * scale),
                                   int(selection_.width() * scale), int(selection_.height() * scale));
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        painter.drawRect(shownSelection);
    }
}

void TScanPageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || page_.isNull())
        return;
    dragging_ = true;
    dragStart_ = ToPage(event->position().toPoint());
}

void TScanPageView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        SetSelection(QRect(dragStart_, ToPage(event->position().toPoint())));
}

void TScanPageView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    dragging_ = false;
    SetSelection(QRect(dragStart_, ToPage(event->position().toPoint())));
}

}  // namespace records::scanning
