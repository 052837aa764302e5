/*
 * A pair of up and down buttons, and a number field that carries the pair at its right edge. A
 * click or arrow key ends in StepUp or StepDown, which read the number from the text, add or
 * subtract the increment and write it back through SetValue. The text is the only store of the
 * value, so each read parses it by the default locale. Typed keys are filtered by Accepts, and the
 * range is applied on SetValue and on leaving the field.
 */
#include "querywriter/controls/MpqSpinEdit.h"

#include "querywriter/controls/MpqGlyphs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>

TmpqSpinButton::TmpqSpinButton(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(15);
    resize(20, 25);
    up_ = new TmpqTimerSpeedButton(this);
    up_->setObjectName(QStringLiteral("UpButton"));
    up_->setIcon(QIcon(MpqGlyph(QStringLiteral("MPQ_CONTROLS_SPINUP"))));
    up_->setIconSize(QSize(9, 5));
    down_ = new TmpqTimerSpeedButton(this);
    down_->setObjectName(QStringLiteral("DownButton"));
    down_->setIcon(QIcon(MpqGlyph(QStringLiteral("MPQ_CONTROLS_SPINDOWN"))));
    down_->setIconSize(QSize(9, 5));
    for (auto* button : {up_, down_}) {
        button->SetTimeBtnState(TTimeBtnState(tbFocusRect) | tbAllowTimer);
        // Lets eventFilter see mouse presses on the buttons, which would otherwise not pass
        // through this widget.
        button->installEventFilter(this);
    }
    up_->OnClick = [this] {
        // The handler is looked up at the click, so it may be set or replaced after construction.
        if (OnUpClick) OnUpClick();
    };
    down_->OnClick = [this] {
        if (OnDownClick) OnDownClick();
    };
    focused_ = up_;
    Layout();
}

void TmpqSpinButton::Layout() {
    const int w = std::max(15, width());
    const int half = height() / 2;
    up_->setGeometry(0, 0, w, half);
    // The buttons share one row, and the lower takes the odd pixel: at height 25 the upper covers
    // rows 0 to 11 and the lower 11 to 24.
    down_->setGeometry(0, half - 1, w, height() - half + 1);
}

void TmpqSpinButton::resizeEvent(QResizeEvent*) { Layout(); }

void TmpqSpinButton::SetFocusedButton(TmpqTimerSpeedButton* button) {
    focused_ = button;
    // The mark needs both the widget's focus and the chosen button. The focus events call this
    // with the same button just to refresh it.
    up_->SetShowFocus(hasFocus() && focused_ == up_);
    down_->SetShowFocus(hasFocus() && focused_ == down_);
}

void TmpqSpinButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
            focused_->Click();
            return;
        case Qt::Key_Up:
            SetFocusedButton(up_);
            up_->Click();
            return;
        case Qt::Key_Down:
            SetFocusedButton(down_);
            down_->Click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TmpqSpinButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    SetFocusedButton(focused_);
}

void TmpqSpinButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    SetFocusedButton(focused_);
}

bool TmpqSpinButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        SetFocusedButton(watched == up_ ? up_ : down_);
        // Focus goes to the linked control if it can take it, so clicking a button keeps the
        // person in the edit field. Without a usable one, the pair itself takes focus if its
        // policy includes Tab.
        if (focusControl_ && focusControl_->isEnabled() && focusControl_->focusPolicy() != Qt::NoFocus)
            focusControl_->setFocus(Qt::MouseFocusReason);
        else if (focusPolicy() & Qt::TabFocus)
            setFocus(Qt::MouseFocusReason);
    }
    // The press is not consumed here, so the button still handles its own click.
    return QWidget::eventFilter(watched, event);
}

TmpqSpinEdit::TmpqSpinEdit(QWidget* parent) : QLineEdit(parent) {
    setText(QStringLiteral("0"));
    button_ = new TmpqSpinButton(this);
    button_->resize(15, 17);
    button_->SetFocusControl(this);
    button_->OnUpClick = [this] { StepUp(); };
    button_->OnDownClick = [this] { StepDown(); };
    // Keeps the text clear of the button: 15 pixels for its width and 2 for a gap.
    setTextMargins(0, 0, 15 + 2, 0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange();
    });
    // At least four borders, the character height and a quarter of the smaller font height.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // With a border of 1 and both fonts 16 high, the minimum is 4 + 16 + 4 + 2 = 26.
    const int fontHeight = fontMetrics().height();
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    setMinimumHeight(4 * border + fontHeight + std::min(fontHeight, systemHeight) / 4 + 2);
}

double TmpqSpinEdit::Clamped(double value) const {
    if (!InRangeCheck()) return value;
    // The limits are put in order first, because std::clamp requires the lower one not to exceed
    // the upper.
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

double TmpqSpinEdit::Value() const {
    const QString shown = text().trimmed();
    if (shown.isEmpty()) return 0;
    bool ok = false;
    const double value = QLocale().toDouble(shown, &ok);
    // Text that does not parse, such as a lone minus sign, counts as the minimum, while an empty
    // field counts as 0.
    return ok ? value : minValue_;
}

void TmpqSpinEdit::SetValue(double value) {
    // Two decimals are written, and finer digits are lost since the value is read back from this
    // text. With a range up to 10, stepping 9.5 by 1 gives 10.5, which is clamped and shown as 10
    // with two decimals.
    setText(QLocale().toString(Clamped(value), 'f', 2));
}

void TmpqSpinEdit::StepUp() {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    SetValue(Value() + increment_);
}

void TmpqSpinEdit::StepDown() {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    SetValue(Value() - increment_);
}

bool TmpqSpinEdit::Accepts(QKeyEvent* event) const {
    const QString typed = event->text();
    if (typed.isEmpty()) return true;  // keys without a character (moves, deletion)
    const QChar c = typed.at(0);
    const bool enter = c == QLatin1Char('\r') || c == QLatin1Char('\n');
    if (c.category() == QChar::Other_Control) {
        // Enter is refused even while editing is enabled, and keyPressEvent then beeps.
        if (enter) return false;
        return editorEnabled_ || c != QLatin1Char('\b');
    }
    if (!editorEnabled_) return false;
    // Checks the character alone, not where it lands, so a sign can be typed in mid-number; Value
    // copes with text that does not parse.
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c.isDigit() || typed == QString(QLocale().decimalPoint());
}

void TmpqSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Arrows are handled first, so they step the value even when editorEnabled_ is false.
    if (event->key() == Qt::Key_Up) {
        StepUp();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        StepDown();
        return;
    }
    // Handled before Accepts, so that paste and cut are dropped without a beep when the field
    // cannot be edited.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        if (editorEnabled_ && !isReadOnly()) QLineEdit::keyPressEvent(event);
        return;
    }
    if (!Accepts(event)) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TmpqSpinEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click is left out so that the caret stays where the person clicked.
    if (AutoSelect && event->reason() != Qt::MouseFocusReason) selectAll();
}

void TmpqSpinEdit::focusOutEvent(QFocusEvent* event) {
    const double value = Value();
    // Rewrites the text only when it is out of range, so an accepted "5" is not reformatted. This
    // comes before the base handler, which emits editingFinished, so listeners read the corrected
    // value.
    if (InRangeCheck() && Clamped(value) != value) SetValue(value);
    QLineEdit::focusOutEvent(event);
}

void TmpqSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // The button is a child laid over the edit, so it must be moved to the right edge on each
    // resize.
    button_->setGeometry(width() - button_->width(), 0, button_->width(), height());
}
