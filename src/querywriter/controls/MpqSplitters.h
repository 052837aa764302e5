#pragma once
// The writer's splitter panels: dragged with the mouse between two neighbour controls, within limits
// that keep both neighbours usable (40 pixels from the top or left; 100 from the bottom, 60 from the right).
#include "querywriter/QuerywriterExport.h"

#include <QFrame>
#include <QPointer>

class OSTRIVO_QUERYWRITER_EXPORT TmpqHorzSplit : public QFrame {
    Q_OBJECT
public:
    explicit TmpqHorzSplit(QWidget* parent = nullptr);
    QWidget* TopControl() const { return top_; }
    void SetTopControl(QWidget* control) { top_ = control; }
    QWidget* BottomControl() const { return bottom_; }
    void SetBottomControl(QWidget* control) { bottom_ = control; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> top_;
    QPointer<QWidget> bottom_;
    bool dragging_ = false;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqVertSplit : public QFrame {
    Q_OBJECT
public:
    explicit TmpqVertSplit(QWidget* parent = nullptr);
    QWidget* LeftControl() const { return left_; }
    void SetLeftControl(QWidget* control) { left_ = control; }
    QWidget* RightControl() const { return right_; }
    void SetRightControl(QWidget* control) { right_ = control; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> left_;
    QPointer<QWidget> right_;
    bool dragging_ = false;
};
