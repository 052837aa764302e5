/*
 * Lets the user drag a strip between two sibling widgets. A left press starts the drag, moves
 * shift only the strip, and the release resizes both neighbours once to meet it. All positions are
 * in the parent's coordinates, so the strip and its neighbours need the same parent.
 */
#include "querywriter/controls/MpqSplitters.h"

#include <QMouseEvent>

TmpqHorzSplit::TmpqHorzSplit(QWidget* parent) : QFrame(parent) {
    resize(600, 8);
    setCursor(Qt::SplitVCursor);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    raise();
}

void TmpqHorzSplit::mousePressEvent(QMouseEvent* event) {
    // Without both neighbours no drag begins, which the release handler relies on.
    if (event->button() == Qt::LeftButton && top_ && bottom_) dragging_ = true;
}

void TmpqHorzSplit::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !parentWidget()) return;
    // The event position is relative to the strip, so adding y() gives the parent coordinate.
    const int newTop = y() + static_cast<int>(event->position().y());
    // A position outside the limits is ignored, not clamped: in a parent 400 high, 41 to 299 are
    // accepted.
    if (newTop > 40 && newTop < parentWidget()->height() - 100) move(x(), newTop);
}

void TmpqHorzSplit::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) return;
    dragging_ = false;
    // The top neighbour takes the splitter's place as its height; the bottom one fills the rest.
    top_->setGeometry(top_->x(), top_->y(), top_->width(), y() - top_->y());
    const int bottomTop = y() + height();
    // With the strip 8 high at y 200 in a parent 400 high, the bottom control starts at 208 and
    // gets height 192.
    bottom_->setGeometry(bottom_->x(), bottomTop, bottom_->width(), std::max(0, parentWidget()->height() - bottomTop));
}

TmpqVertSplit::TmpqVertSplit(QWidget* parent) : QFrame(parent) {
    resize(6, 130);
    setCursor(Qt::SplitHCursor);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    raise();
}

void TmpqVertSplit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && left_ && right_) dragging_ = true;
}

void TmpqVertSplit::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !parentWidget()) return;
    const int newLeft = x() + static_cast<int>(event->position().x());
    if (newLeft > 40 && newLeft < parentWidget()->width() - 60) move(newLeft, y());
}

void TmpqVertSplit::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) return;
    dragging_ = false;
    left_->setGeometry(left_->x(), left_->y(), x() - left_->x(), left_->height());
    const int rightLeft = x() + width();
    right_->setGeometry(rightLeft, right_->y(), std::max(0, parentWidget()->width() - rightLeft), right_->height());
}
