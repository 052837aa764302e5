// The spin edit's rules and the repeating button's timing, driven through the widgets.
#include "querywriter/controls/MpqSpinEdit.h"
#include "querywriter/controls/MpqTimerSpeedButton.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A timer the test ticks by hand; it records the intervals it was given.
class TManualTimer : public TRepeatTimer {
public:
    // The list and the flag belong to the test and are held by reference, since the button will
    // own the timer. Both must outlive the button.
    explicit TManualTimer(std::vector<int>& intervals, bool& running) : intervals_(intervals), running_(running) {}
    void Start(int ms) override {
        intervals_.push_back(ms);
        running_ = true;
    }
    // Changes of interval go into the same list as starts, so one list shows the whole sequence.
    // The running flag is left alone.
    void SetInterval(int ms) override { intervals_.push_back(ms); }
    void Stop() override { running_ = false; }

private:
    std::vector<int>& intervals_;
    bool& running_;
};

struct TLeaveCase {
    const char* name;
    double min, max;
    QString typed;
    QString shownAfterLeaving;
    double value;
};

}  // namespace

TEST(MpqSpinEdit, ValueAndRangeOnLeaving) {
    // The C locale fixes the decimal point, so "1234.5" and "10.00" read the same on each machine.
    QLocale::setDefault(QLocale::c());
    const std::vector<TLeaveCase> cases = {
        {"range 0..0 takes any value", 0, 0, "1234.5", "1234.5", 1234.5},
        {"above the range", 0, 10, "12", "10.00", 10},
        {"below the range", 5, 10, "-3", "5.00", 5},
        {"inside the range stays as typed", 0, 10, "7", "7", 7},
        {"empty reads 0", 0, 0, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* edit = new TmpqSpinEdit(&window);
        window.show();
        edit->SetMinValue(c.min);
        edit->SetMaxValue(c.max);
        edit->setFocus();
        // The box starts with the text "0", which has to go before the case's own text is typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, c.typed);
        // The event is sent straight to the box, so the check does not depend on the platform
        // really moving the focus.
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &leaving);
        EXPECT_EQ(edit->text(), c.shownAfterLeaving);
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
    }
}

TEST(MpqSpinEdit, NonNumberReadsMinValueAndStepsByIncrement) {
    QLocale::setDefault(QLocale::c());
    TmpqSpinEdit edit;
    EXPECT_EQ(edit.text(), "0");
    edit.SetMinValue(2);
    edit.SetMaxValue(9);
    // Setting the text from code goes past the key filter, which would have refused these letters.
    edit.setText("abc");
    EXPECT_DOUBLE_EQ(edit.Value(), 2);
    edit.SetIncrement(2.5);
    edit.SetValue(3);
    EXPECT_EQ(edit.text(), "3.00");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "5.50");
    // 5.50 - 2.5 = 3.00, and the second step would give 0.50, below the minimum of 2.
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "2.00");  // clamped to MinValue
    edit.Button()->UpButton()->Click();
    EXPECT_EQ(edit.text(), "4.50");
    // Read-only: the arrows only beep.
    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "4.50");
}

TEST(MpqSpinEdit, RefusedCharacters) {
    QLocale::setDefault(QLocale::c());
    TmpqSpinEdit edit;
    edit.setText("");
    // Characters are judged one by one: digits, signs and the point pass, letters do not. Whether
    // the result is a number is not looked at, so "1+-2.5" may stand.
    QTest::keyClicks(&edit, "1a+b-2.x5");
    EXPECT_EQ(edit.text(), "1+-2.5");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "1+-2.5");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1+-2.");
    // Editor off: no characters and no backspace, only the other control keys.
    edit.SetEditorEnabled(false);
    QTest::keyClicks(&edit, "7");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1+-2.");
}

TEST(MpqTimerSpeedButton, RepeatsAfter400ThenEvery100Milliseconds) {
    std::vector<int> intervals;
    bool running = false;
    QWidget window;
    auto* button = new TmpqTimerSpeedButton(&window);
    button->resize(25, 25);
    window.show();
    auto timer = std::make_unique<TManualTimer>(intervals, running);
    // The button takes ownership on the next line; this plain pointer lets the test tick the timer
    // while the button holds it.
    TManualTimer* manual = timer.get();
    button->SetRepeatTimer(std::move(timer));
    button->SetTimeBtnState(TTimeBtnState(tbAllowTimer));
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(running);
    EXPECT_EQ(intervals, std::vector<int>({400}));
    // Ticks click only while the button is held under the mouse.
    QTest::mouseMove(button, QPoint(10, 10));
    // Each tick sets the interval to 100 again, so three ticks add three entries after the first
    // 400.
    for (int i = 0; i < 3; ++i) manual->OnTick();
    EXPECT_EQ(intervals, std::vector<int>({400, 100, 100, 100}));
    // How many clicks the ticks made is not checked, only noted, so that the release can be shown
    // to add exactly one.
    const int whileHeld = clicks;
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(running);
    EXPECT_EQ(clicks, whileHeld + 1);  // the release is the ordinary click

    // A click that fails stops the repeat and passes the error on.
    button->OnClick = [] { throw std::runtime_error("refused"); };
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(running);
    // The click is called directly and not through a mouse event, because Qt does not support
    // exceptions passing through its event delivery.
    EXPECT_THROW(button->Click(), std::runtime_error);
    EXPECT_FALSE(running);
    // Without tbAllowTimer no timer starts.
    button->OnClick = nullptr;
    // The button is still down from the last press, and its release is a click, so the throwing
    // handler had to be removed first.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    button->SetTimeBtnState({});
    intervals.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(intervals.empty());
}

TEST(MpqSpinButton, ArrowKeysClickAndLayoutSplitsTheHeight) {
    TmpqSpinButton spin;
    spin.resize(10, 25);
    spin.show();
    EXPECT_EQ(spin.width(), 15);
    // The width of 10 was raised to 15. Of the height of 25 the upper button takes 12 rows; the
    // lower one starts at 11 and takes 14, so they share one row and end at 25.
    EXPECT_EQ(spin.UpButton()->geometry(), QRect(0, 0, 15, 12));
    EXPECT_EQ(spin.DownButton()->geometry(), QRect(0, 11, 15, 14));
    int up = 0, down = 0;
    spin.OnUpClick = [&] { ++up; };
    spin.OnDownClick = [&] { ++down; };
    QTest::keyClick(&spin, Qt::Key_Up);
    // Space clicks the button that has the focus, still the upper one after the Up key, so up
    // reaches 2.
    QTest::keyClick(&spin, Qt::Key_Space);
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(spin.FocusedButton(), spin.DownButton());
}
