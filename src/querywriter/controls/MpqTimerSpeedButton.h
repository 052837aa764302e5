#pragma once
// A flat button that, with tbAllowTimer, repeats its click while held: first after 400 ms, then every
// 100 ms. The timer is replaceable so that the repeat can be driven without waiting.
#include "querywriter/QuerywriterExport.h"

#include <QAbstractButton>
#include <QFlags>
#include <functional>
#include <memory>

enum TTimeBtnStateItem { tbFocusRect = 0x1, tbAllowTimer = 0x2 };
Q_DECLARE_FLAGS(TTimeBtnState, TTimeBtnStateItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTimeBtnState)

// The repeat timer: started with an interval, each tick calls the handler.
class OSTRIVO_QUERYWRITER_EXPORT TRepeatTimer {
public:
    virtual ~TRepeatTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual void Stop() = 0;
    std::function<void()> OnTick;
};

// The timer a button gets unless one is given: a QTimer.
OSTRIVO_QUERYWRITER_EXPORT std::unique_ptr<TRepeatTimer> MakeRepeatTimer();

class OSTRIVO_QUERYWRITER_EXPORT TmpqTimerSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TmpqTimerSpeedButton(QWidget* parent = nullptr);
    ~TmpqTimerSpeedButton() override;

    TTimeBtnState TimeBtnState() const { return state_; }
    void SetTimeBtnState(TTimeBtnState state) { state_ = state; }
    void SetRepeatTimer(std::unique_ptr<TRepeatTimer> timer);
    // Whether the spin button around it shows it as its focused button.
    void SetShowFocus(bool show);
    // Clicks the button; an error raised by the click stops the repeat and is passed on.
    std::function<void()> OnClick;
    void Click();

    QSize sizeHint() const override { return {25, 25}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Tick();

    TTimeBtnState state_;
    std::unique_ptr<TRepeatTimer> timer_;
    bool showFocus_ = false;
};
