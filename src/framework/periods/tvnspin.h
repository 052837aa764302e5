#pragma once
// The small up and down buttons of the period spin edit. Each button repeats while held: one step on
// release over the button, and when held, another after 400 ms and then every 100 ms while the
// pointer stays on it.
#include "framework/FrameworkExport.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QTimer;

enum TTimeBtnStateItem { tbFocusRect = 1, tbAllowTimer = 2 };

class OSTRIVO_FRAMEWORK_EXPORT TtvnTimerSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TtvnTimerSpeedButton(QWidget* parent = nullptr);

    // A set of TTimeBtnStateItem flags.
    int TimeBtnState() const { return timeBtnState_; }
    void SetTimeBtnState(int state) { timeBtnState_ = state; }
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // The glyph drawn on the button; a null pixmap shows the default arrow of the button's direction.
    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    // 0 up, 1 down.
    int Direction() const { return direction_; }
    void SetDirection(int direction);
    bool MouseInControl() const { return mouseInControl_; }

    // The step: run on a release over the button and on every repeat.
    std::function<void()> OnClick;

    // The repeat timer: none before the first press that repeats.
    QTimer* RepeatTimer() const { return repeatTimer_; }
    // One tick of the repeat timer: a step while the button is held down on it. An error raised by the
    // step stops the timer and is passed on.
    void TimerExpired();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return QSize(15, 12); }

private:
    void OnTimerTick();
    void TrackPointer(const QPoint& position);
    QPixmap DefaultGlyph() const;

    int timeBtnState_ = 0;
    bool flat_ = false;
    bool mouseInControl_ = false;
    bool holding_ = false;  // the left button went down on this button and is not yet released
    int direction_ = 0;
    QPixmap glyph_;
    QTimer* repeatTimer_ = nullptr;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnSpinButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
public:
    explicit TtvnSpinButton(QWidget* parent = nullptr);

    bool Flat() const;
    void SetFlat(bool flat);
    QPixmap UpGlyph() const;
    void SetUpGlyph(const QPixmap& glyph);
    QPixmap DownGlyph() const;
    void SetDownGlyph(const QPixmap& glyph);

    TtvnTimerSpeedButton* UpButton() const { return FUpButton; }
    TtvnTimerSpeedButton* DownButton() const { return FDownButton; }

    // The sender is the spin button.
    std::function<void(QObject* sender)> OnUpClick;
    std::function<void(QObject* sender)> OnDownClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BtnClick(TtvnTimerSpeedButton* button);
    void AdjustSize();

    TtvnTimerSpeedButton* FUpButton;
    TtvnTimerSpeedButton* FDownButton;
};
