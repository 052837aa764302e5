/*
 * Hands painting and the press, move and release mouse events to the handlers its owner assigns;
 * an event whose handler is unset is dropped without reaching QWidget.
 */
#include "querywriter/preview/MrwPaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TMrwPaintBox::TMrwPaintBox(QWidget* parent) : QWidget(parent) {}

void TMrwPaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint) return;
    QPainter painter(this);
    OnPaint(painter);
}

void TMrwPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) OnMouseDown(event);
}
void TMrwPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event);
}
void TMrwPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) OnMouseUp(event);
}
