/*
 * Draws a push button by hand and repeats its click while the mouse holds it. A press starts the
 * timer, Tick clicks and shortens the interval, and the release stops it and makes the final
 * click. Both routes go through Click, which calls OnClick.
 */
#include "querywriter/controls/MpqTimerSpeedButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

namespace {

class TQtRepeatTimer : public TRepeatTimer {
public:
    TQtRepeatTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (OnTick) OnTick();
        });
    }
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void SetInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<TRepeatTimer> MakeRepeatTimer() { return std::make_unique<TQtRepeatTimer>(); }

TmpqTimerSpeedButton::TmpqTimerSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    // Pressing the button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    SetRepeatTimer(MakeRepeatTimer());
}

TmpqTimerSpeedButton::~TmpqTimerSpeedButton() = default;

void TmpqTimerSpeedButton::SetRepeatTimer(std::unique_ptr<TRepeatTimer> timer) {
    // The previous timer is destroyed here. The new one must not be null, and gets its handler
    // straight away.
    timer_ = std::move(timer);
    timer_->OnTick = [this] { Tick(); };
}

void TmpqTimerSpeedButton::SetShowFocus(bool show) {
    showFocus_ = show;
    update();
}

void TmpqTimerSpeedButton::Click() {
    try {
        if (OnClick) OnClick();
    } catch (...) {
        // Otherwise a held button would raise the same error again on the next tick.
        timer_->Stop();
        throw;
    }
}

void TmpqTimerSpeedButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && (state_ & tbAllowTimer)) timer_->Start(400);
}

void TmpqTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    timer_->Stop();
    // Read before the base handler, which clears the down state.
    const bool wasDown = isDown();
    QAbstractButton::mouseReleaseEvent(event);
    if (wasDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void TmpqTimerSpeedButton::Tick() {
    // Held for 650 ms, the button clicks at 400, 500 and 600, then once more on release.
    timer_->SetInterval(100);
    // With the pointer off the button the timer runs on, but no click is made.
    if (isDown() && underMouse()) Click();
}

void TmpqTimerSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    const QPixmap glyph = icon().pixmap(iconSize());
    if (!glyph.isNull()) {
        QPoint at((width() - glyph.width()) / 2, (height() - glyph.height()) / 2);
        if (isDown()) at += QPoint(1, 1);
        painter.drawPixmap(at, glyph);
    }
    if ((state_ & tbFocusRect) && showFocus_) {
        QRect focus = rect().adjusted(3, 3, -3, -3);
        if (isDown()) focus.translate(1, 1);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the
        // shrink.
        painter.drawRect(focus.adjusted(0, 0, -1, -1));
    }
}
