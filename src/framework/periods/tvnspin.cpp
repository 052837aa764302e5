/*
 * Draws a pair of stacked arrow buttons and turns mouse presses into steps. A release over a
 * button arrives through the clicked signal, a hold through a repeat timer, and both paths end in
 * the button's OnClick, which the spin button routes to OnUpClick or OnDownClick. Errors from a
 * step are caught at the edge of Qt's event delivery and handed to the shell services. Painting
 * looks two parents up, to the edit that holds the spin button, so the widgets have to be nested
 * as button, spin button, edit.
 */
#include "framework/periods/tvnspin.h"

#include "framework/forms/ShellServices.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTimer>
#include <qdrawutil.h>

namespace {

// The edit that owns the spin button holding this button.
QWidget* OwningEdit(const QWidget* button) {
    QWidget* spin = button->parentWidget();
    return spin ? spin->parentWidget() : nullptr;
}

// The edit can hold back the buttons' painting through its property SkipUpdate; without an edit,
// or with the property unset, painting goes on.
bool SkipsUpdate(const QWidget* edit) {
    return edit && edit->property("SkipUpdate").toBool();
}

bool HostedByGrid(const QWidget* edit) {
    for (const QWidget* w = edit ? edit->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
        // A window is where embedding ends: an edit in a dialog whose parent is a grid does not
        // count as hosted by that grid.
        if (w->isWindow())
            break;
    }
    return false;
}

}  // namespace

TtvnTimerSpeedButton::TtvnTimerSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    // Without tracking, move events come only while a mouse button is down, and the hover state
    // would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A release over the button: the step runs inside event delivery, where nothing above can catch.
        try {
            if (OnClick)
                OnClick();
        } catch (...) {
            ShellServices().HandleException(std::current_exception());
        }
    });
}

void TtvnTimerSpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    update();
}

void TtvnTimerSpeedButton::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    update();
}

void TtvnTimerSpeedButton::SetDirection(int direction) {
    direction_ = direction;
    update();
}

void TtvnTimerSpeedButton::mousePressEvent(QMouseEvent* event) {
    // The base class goes first because it sets the down state that the next test reads.
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isDown())
        return;
    holding_ = true;
    if (timeBtnState_ & tbAllowTimer) {
        if (!repeatTimer_) {
            repeatTimer_ = new QTimer(this);
            connect(repeatTimer_, &QTimer::timeout, this, &TtvnTimerSpeedButton::OnTimerTick);
        }
        // An earlier hold may have left the interval at 100 ms, so each press sets the longer
        // first delay again.
        repeatTimer_->setInterval(400);
        repeatTimer_->start();
    }
}

void TtvnTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before the base class emits clicked: if the step runs an event loop of its own, a
    // tick arriving there finds the button released and adds no step.
    if (event->button() == Qt::LeftButton)
        holding_ = false;
    QAbstractButton::mouseReleaseEvent(event);
    if (repeatTimer_)
        repeatTimer_->stop();
}

void TtvnTimerSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    TrackPointer(event->position().toPoint());
}

void TtvnTimerSpeedButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    // During a hold the move events alone decide whether the pointer is inside.
    if (!holding_)
        TrackPointer(QPoint(-1, -1));
}

void TtvnTimerSpeedButton::TrackPointer(const QPoint& p) {
    // Edges count as inside.
    const bool inside = p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
    if (inside == mouseInControl_)
        return;
    mouseInControl_ = inside;
    update();
    if (!inside && flat_)
        if (QWidget* edit = OwningEdit(this))
            edit->update();
}

void TtvnTimerSpeedButton::OnTimerTick() {
    try {
        TimerExpired();
    } catch (...) {
        ShellServices().HandleException(std::current_exception());
    }
}

void TtvnTimerSpeedButton::TimerExpired() {
    if (!repeatTimer_)
        return;
    // The first tick comes after 400 ms and shortens the wait, so a held button steps at about
    // 400, 500 and 600 ms.
    repeatTimer_->setInterval(100);
    // Off the button it stays pressed but not down: no step until the pointer comes back.
    if (!isDown() || !holding_ || !OnClick)
        return;
    try {
        OnClick();
    } catch (...) {
        // Stopped before the error travels on to OnTimerTick; otherwise a step that keeps failing
        // would report again every 100 ms.
        repeatTimer_->stop();
        throw;
    }
}

QPixmap TtvnTimerSpeedButton::DefaultGlyph() const {
    const qreal ratio = devicePixelRatioF();
    // The bitmap is sized in device pixels but drawn in logical ones: at a ratio of 2 it is 14 by
    // 8 pixels, and the arrow's corners still use 7 by 4.
    QPixmap glyph(QSize(7, 4) * ratio);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QPolygonF up{QPointF(0, 4), QPointF(7, 4), QPointF(3.5, 0)};
    const QPolygonF down{QPointF(0, 0), QPointF(7, 0), QPointF(3.5, 4)};
    p.drawPolygon(direction_ == 0 ? up : down);
    return glyph;
}

void TtvnTimerSpeedButton::paintEvent(QPaintEvent*) {
    QWidget* edit = OwningEdit(this);
    if (SkipsUpdate(edit))
        return;
    QPainter p(this);
    const bool framed = mouseInControl_ || (edit && edit->hasFocus()) || HostedByGrid(edit);
    if (framed) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
    }
    const QPixmap glyph = glyph_.isNull() ? DefaultGlyph() : glyph_;
    const QSizeF size = glyph.deviceIndependentSize();
    QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown())
        at += QPointF(1, 1);
    p.drawPixmap(at, glyph);
    if (framed)
        qDrawShadePanel(&p, rect(), palette(), isDown(), 1);
}

TtvnSpinButton::TtvnSpinButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(15);  // narrower, the arrows do not fit
    FUpButton = new TtvnTimerSpeedButton(this);
    FUpButton->SetDirection(0);
    FUpButton->SetTimeBtnState(tbAllowTimer);
    FUpButton->OnClick = [this] { BtnClick(FUpButton); };
    FDownButton = new TtvnTimerSpeedButton(this);
    FDownButton->SetDirection(1);
    FDownButton->SetTimeBtnState(tbAllowTimer);
    FDownButton->OnClick = [this] { BtnClick(FDownButton); };
    SetUpGlyph(QPixmap());
    SetDownGlyph(QPixmap());
    // A widget not yet shown gets its resize event only later, so the buttons are laid out by an
    // explicit call.
    resize(20, 25);
    AdjustSize();
}

bool TtvnSpinButton::Flat() const {
    return FUpButton->Flat();
}

void TtvnSpinButton::SetFlat(bool flat) {
    FUpButton->SetFlat(flat);
    FDownButton->SetFlat(flat);
}

QPixmap TtvnSpinButton::UpGlyph() const {
    return FUpButton->Glyph();
}

void TtvnSpinButton::SetUpGlyph(const QPixmap& glyph) {
    FUpButton->SetGlyph(glyph);
}

QPixmap TtvnSpinButton::DownGlyph() const {
    return FDownButton->Glyph();
}

void TtvnSpinButton::SetDownGlyph(const QPixmap& glyph) {
    FDownButton->SetGlyph(glyph);
}

void TtvnSpinButton::BtnClick(TtvnTimerSpeedButton* button) {
    if (button == FUpButton) {
        if (OnUpClick)
            OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

void TtvnSpinButton::AdjustSize() {
    // The two buttons share one pixel row.
    const int upHeight = height() / 2;
    // With a height of 25 the upper button takes rows 0 to 11 and the lower one rows 11 to 24.
    FUpButton->setGeometry(0, 0, width(), upHeight);
    FDownButton->setGeometry(0, upHeight - 1, width(), height() - upHeight + 1);
}

void TtvnSpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AdjustSize();
}

void TtvnSpinButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (Flat())
        update();
}

void TtvnSpinButton::paintEvent(QPaintEvent*) {
    // The buttons cover the whole control and paint themselves.
}
