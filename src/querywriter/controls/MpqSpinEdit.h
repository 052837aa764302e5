/*
 * Pairs a line edit with a widget holding two repeating buttons. The edit has no member for its
 * number, so the text itself is the state that Value reads back. The spin button reports presses
 * through plain callbacks, and the edit exposes StepUp and StepDown as its stepping entry points.
 * The limit and increment setters only store their numbers; they do not touch the text already
 * shown.
 */
#pragma once
// The writer's numeric spin edit and its two-button spin button. The edit keeps a floating-point value
// shown as "0.00", clamped into MinValue..MaxValue when they differ; the arrow keys and the buttons
// step it by Increment.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/controls/MpqTimerSpeedButton.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>

class OSTRIVO_QUERYWRITER_EXPORT TmpqSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TmpqSpinButton(QWidget* parent = nullptr);

    QWidget* FocusControl() const { return focusControl_; }
    // Only a reference is kept: the control's parent and lifetime stay as they were.
    void SetFocusControl(QWidget* control) { focusControl_ = control; }
    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;
    TmpqTimerSpeedButton* UpButton() const { return up_; }
    TmpqTimerSpeedButton* DownButton() const { return down_; }
    TmpqTimerSpeedButton* FocusedButton() const { return focused_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void SetFocusedButton(TmpqTimerSpeedButton* button);

    TmpqTimerSpeedButton* up_;
    TmpqTimerSpeedButton* down_;
    TmpqTimerSpeedButton* focused_;
    // A QPointer turns null by itself when the control is destroyed, so test it before use.
    QPointer<QWidget> focusControl_;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TmpqSpinEdit(QWidget* parent = nullptr);

    double MinValue() const { return minValue_; }
    void SetMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value) { maxValue_ = value; }
    double Increment() const { return increment_; }
    // A stored increment matters from the next step on.
    void SetIncrement(double value) { increment_ = value; }
    // The text as a number: 0 when empty, MinValue when it is not a number.
    double Value() const;
    void SetValue(double value);
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool enabled) { editorEnabled_ = enabled; }
    bool AutoSelect = true;
    TmpqSpinButton* Button() const { return button_; }
    std::function<void()> OnChange;

    void StepUp();
    void StepDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Equal bounds mean no limits at all. Both start at 0, so a new edit is unlimited; 5 and 5
    // would also switch the limits off instead of pinning the value to 5.
    bool InRangeCheck() const { return minValue_ != maxValue_; }
    double Clamped(double value) const;
    bool Accepts(QKeyEvent* event) const;

    TmpqSpinButton* button_;
    double minValue_ = 0;
    double maxValue_ = 0;
    double increment_ = 1.0;
    bool editorEnabled_ = true;
};
