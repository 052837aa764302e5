#pragma once
// The paint box of the page frame: paints through its handler and passes its mouse events on.
#include "querywriter/QuerywriterExport.h"

#include <QWidget>
#include <functional>

class QMouseEvent;
class QPainter;

class OSTRIVO_QUERYWRITER_EXPORT TMrwPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TMrwPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter& painter)> OnPaint;
    std::function<void(QMouseEvent* event)> OnMouseDown;
    std::function<void(QMouseEvent* event)> OnMouseMove;
    std::function<void(QMouseEvent* event)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
