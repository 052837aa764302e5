// The spin buttons driven with real mouse events: layout, clicks, the repeat timer and hot tracking.
#include "framework/periods/tvnspin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Delivers a left-button or move event straight to w, and the handlers have run by the time it
// returns. A move names no button of its own; what is held down travels in held, which Qt defines
// as the state after the event, so a release passes none.
void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void Press(QWidget* w, QPoint at) { Send(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
void MoveHeld(QWidget* w, QPoint at) { Send(w, QEvent::MouseMove, at, Qt::LeftButton); }
void Release(QWidget* w, QPoint at) { Send(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }

class SpinButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host owns the spin button and deletes it with itself, so there is no TearDown.
        spin = new TtvnSpinButton(&host);
        spin->OnUpClick = [this](QObject* sender) {
            // Handlers are given the whole spin control as sender, not the inner button that was
            // clicked.
            EXPECT_EQ(sender, spin);
            ++ups;
        };
        spin->OnDownClick = [this](QObject*) { ++downs; };
        host.resize(100, 50);
        host.show();
    }
    QWidget host;
    TtvnSpinButton* spin = nullptr;
    int ups = 0, downs = 0;
};

TEST_F(SpinButtonTest, LayoutKeepsAMinimumWidthAndSharesOneRow) {
    EXPECT_EQ(spin->size(), QSize(20, 25));
    spin->resize(10, 17);
    EXPECT_EQ(spin->width(), 15);
    EXPECT_EQ(spin->UpButton()->geometry(), QRect(0, 0, 15, 8));
    // The lower button starts on the last row of the upper one, so the two borders share it: at
    // height 17 the upper covers rows 0 to 7 and the lower rows 7 to 16.
    EXPECT_EQ(spin->DownButton()->geometry(), QRect(0, 7, 15, 10));
    spin->resize(20, 25);
    EXPECT_EQ(spin->UpButton()->geometry(), QRect(0, 0, 20, 12));
    EXPECT_EQ(spin->DownButton()->geometry(), QRect(0, 11, 20, 14));
}

TEST_F(SpinButtonTest, ClickOnReleaseOverTheButton) {
    TtvnTimerSpeedButton* up = spin->UpButton();
    Press(up, QPoint(3, 3));
    EXPECT_EQ(ups, 0);
    Release(up, QPoint(3, 3));
    EXPECT_EQ(ups, 1);
    Press(spin->DownButton(), QPoint(3, 3));
    Release(spin->DownButton(), QPoint(3, 3));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Released off the button: no step.
    Press(up, QPoint(3, 3));
    // The upper button is about half of the control's 25 rows, so y = 40 lies well below it.
    MoveHeld(up, QPoint(3, 40));
    Release(up, QPoint(3, 40));
    EXPECT_EQ(ups, 1);
}

TEST_F(SpinButtonTest, HeldButtonRepeatsOnlyWhileThePointerIsOnIt) {
    TtvnTimerSpeedButton* up = spin->UpButton();
    // The timer is created by the first press, so a button that was never pressed has none.
    EXPECT_EQ(up->RepeatTimer(), nullptr);
    Press(up, QPoint(3, 3));
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_TRUE(up->RepeatTimer()->isActive());
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    // Called directly instead of waiting, which keeps the counts exact. The first expiry also
    // shortens the interval from 400 to 100 ms.
    up->TimerExpired();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    up->TimerExpired();
    EXPECT_EQ(ups, 2);

    MoveHeld(up, QPoint(3, 40));  // off the button: no longer down
    EXPECT_FALSE(up->isDown());
    up->TimerExpired();
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(up->RepeatTimer()->isActive());  // the timer keeps running

    // Coming back with the button still held resumes the steps, which is why the timer was left
    // running.
    MoveHeld(up, QPoint(3, 3));
    up->TimerExpired();
    EXPECT_EQ(ups, 3);

    MoveHeld(up, QPoint(3, 40));
    Release(up, QPoint(3, 40));
    EXPECT_EQ(ups, 3);  // no final step off the button
    EXPECT_FALSE(up->RepeatTimer()->isActive());
}

TEST_F(SpinButtonTest, RealTimerRepeatsAfterTheFirstDelay) {
    TtvnTimerSpeedButton* up = spin->UpButton();
    Press(up, QPoint(3, 3));
    // Timers fire only while events are processed, so a local loop runs for 700 ms with the button
    // held.
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    Release(up, QPoint(3, 3));
    // 400 ms, then every 100 ms, then the release: at least two steps, however slow the machine.
    EXPECT_GE(ups, 2);
}

TEST_F(SpinButtonTest, AnErrorWhileRepeatingStopsTheRepeats) {
    spin->OnUpClick = [](QObject*) { throw std::runtime_error("no further"); };
    TtvnTimerSpeedButton* up = spin->UpButton();
    Press(up, QPoint(3, 3));
    // The error reaches the caller, but the timer is stopped first; otherwise the same error would
    // return every 100 ms.
    EXPECT_THROW(up->TimerExpired(), std::runtime_error);
    EXPECT_FALSE(up->RepeatTimer()->isActive());
    Release(up, QPoint(3, 3));  // the click's error goes to the shell's handler, not through Qt
}

TEST_F(SpinButtonTest, FlatAndHotTracking) {
    spin->SetFlat(true);
    EXPECT_TRUE(spin->Flat());
    EXPECT_TRUE(spin->DownButton()->Flat());
    TtvnTimerSpeedButton* down = spin->DownButton();
    // Moves without a held button drive hot tracking. The point (width, height) is one pixel past
    // the last one Qt counts as inside, yet it is accepted; width + 1 is not.
    Send(down, QEvent::MouseMove, QPoint(down->width(), down->height()), Qt::NoButton);
    EXPECT_TRUE(down->MouseInControl());  // edges count as inside
    Send(down, QEvent::MouseMove, QPoint(down->width() + 1, 2), Qt::NoButton);
    EXPECT_FALSE(down->MouseInControl());
    EXPECT_TRUE(spin->UpGlyph().isNull());  // the default arrow is drawn
    QPixmap glyph(5, 3);
    spin->SetUpGlyph(glyph);
    EXPECT_EQ(spin->UpGlyph().size(), QSize(5, 3));
}

}  // namespace
