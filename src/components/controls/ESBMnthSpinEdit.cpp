/*
 * Keeps its value in the edit's text alone: Value reads the text into a date serial or a number,
 * and SetValue clamps a value and writes it back as text. FieldText and StoreText carry the same
 * conversion between the text and a bound field. The buttons, arrow keys and keypad signs meet in
 * Spin, which reads, steps and shows again, while keyPressEvent filters other keys before the base
 * edit gets them. The limits are applied again on leaving the edit.
 */
#include "components/controls/ESBMnthSpinEdit.h"

#include "framework/forms/ShellServices.h"
#include "framework/periods/tvnspin.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <QKeyEvent>
#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace {

// Day 0 of the serials: 1 March 2024 is 45352, and a time of day is the fraction.
const QDate kEpoch(1899, 12, 30);

// True for the date-time types as well, so FieldText and StoreText must test IsDateAndTimeType
// first.
bool IsDateType(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftDateTime || type == TFieldType::ftTimeStamp;
}

// A date-time field is not a date field: the edit holds its value as a number (its date serial), and
// only a date field steps and shows by months.
bool IsDateAndTimeType(TFieldType type) { return type == TFieldType::ftDateTime || type == TFieldType::ftTimeStamp; }

QString NumberText(double value) { return QLocale::c().toString(value, 'g', 15); }

int WholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + text + "' is not a valid integer value").toStdString());
    return value;
}

}  // namespace

TESBMnthSpinEdit::TESBMnthSpinEdit(QWidget* parent) : TDBPictureEdit(parent), button_(new TtvnSpinButton(this)) {
    button_->setObjectName(QStringLiteral("SpinButton"));
    button_->resize(15, 17);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->OnUpClick = [this](QObject*) { UpClick(); };
    button_->OnDownClick = [this](QObject*) { DownClick(); };
    setText(QStringLiteral("0"));
}

double TESBMnthSpinEdit::DateToValue(const QDate& date) { return date.isValid() ? double(kEpoch.daysTo(date)) : 0; }

// The floor drops the time of day, 45352.75 giving 1 March 2024; zero and negative values mean no
// date.
QDate TESBMnthSpinEdit::ValueToDate(double value) {
    return value <= 0 ? QDate() : kEpoch.addDays(qint64(std::floor(value)));
}

QString TESBMnthSpinEdit::MonthText(double value) {
    if (value <= 1)
        return QString();
    const QDate date = ValueToDate(value);
    QString text = QString::number(date.month()) + u'/' + QString::number(date.year());
    if (text.size() == 4)
        text.prepend(u'0');
    return text;
}

// A bound edit goes by its field and ignores UnboundDataType; while no field is found it is not in
// date mode.
bool TESBMnthSpinEdit::DateMode() const {
    if (Bound())
        return Field() && Field()->DataType() == TFieldType::ftDate;
    return UnboundDataType == udtDate;
}

double TESBMnthSpinEdit::Value() const {
    const QString t = text().trimmed();
    if (DateMode()) {
        // Empty text, "0" and text that does not fit the picture count as the lower limit, not as
        // an error.
        if (t.isEmpty() || t == QStringLiteral("0") || !IsValidPicture())
            return MinValue;
        const qsizetype slash = t.indexOf(u'/');
        if (slash < 0)
            throw std::invalid_argument(("'" + t + "' is not a valid integer value").toStdString());
        const int month = WholeNumber(t.left(slash));
        int year = WholeNumber(t.mid(slash + 1));
        if (year < 100)
            year = ExpandTwoDigitYear(year);
        // The text carries no day, so the first stands for the month. An impossible month such as
        // "13/2024" gives 0 instead of throwing.
        const QDate date(year, month, 1);
        return date.isValid() ? DateToValue(date) : 0;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(t, &ok);
    return ok ? number : MinValue;
}

// With MinValue 5 and MaxValue 0, 3 becomes 5 and 10 stays 10, as no upper limit applies.
double TESBMnthSpinEdit::CheckValue(double value) const {
    if (MinValue == 0 && MaxValue == 0)
        return value;
    if (value < MinValue)
        return MinValue;
    if (MaxValue > MinValue && value > MaxValue)
        return MaxValue;
    return value;
}

void TESBMnthSpinEdit::ShowValue(double value) {
    setText(DateMode() || !Field() ? MonthText(value) : NumberText(value));
}

void TESBMnthSpinEdit::SetValue(double value) { ShowValue(CheckValue(value)); }

QDate TESBMnthSpinEdit::DateValue() const { return ValueToDate(Value()); }

void TESBMnthSpinEdit::SetDateValue(const QDate& date) { SetValue(DateToValue(date)); }

QString TESBMnthSpinEdit::FieldText(const TField& field) const {
    if (field.IsNull())
        return QString();
    if (IsDateAndTimeType(field.DataType())) {
        const QDateTime moment = field.AsDateTime();
        return NumberText(DateToValue(moment.date()) + moment.time().msecsSinceStartOfDay() / 86400000.0);
    }
    if (IsDateType(field.DataType()))
        return MonthText(DateToValue(field.AsDate()));
    return field.Text();
}

void TESBMnthSpinEdit::StoreText(TField& field) {
    if (IsDateAndTimeType(field.DataType())) {
        const double value = CheckValue(Value());
        const QDate day = ValueToDate(value);
        if (!day.isValid()) {
            field.Clear();
            return;
        }
        // Rounding can bring the fraction to a full 86400000 milliseconds, which is outside
        // QTime's range; the modulo keeps it inside. A fraction of 0.5 gives 43200000, or 12:00.
        const double fraction = value - std::floor(value);
        field.SetAsDateTime(QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(std::lround(fraction * 86400000.0)) % 86400000)));
        return;
    }
    if (!IsDateType(field.DataType())) {
        TDBPictureEdit::StoreText(field);
        return;
    }
    // "3/2024" is stored as 1 March 2024, whatever day the field held before. Empty text clears
    // the field when MinValue is 0.
    const QDate date = ValueToDate(CheckValue(Value()));
    if (date.isValid())
        field.SetAsDate(date);
    else
        field.Clear();
}

bool TESBMnthSpinEdit::CanModifyNow() const {
    if (ReadOnly() || !IsValidPicture())
        return false;
    if (Bound() && (!Field() || Field()->ReadOnly()))
        return false;
    return true;
}

void TESBMnthSpinEdit::RefuseKey() { ShellServices().Beep(); }

void TESBMnthSpinEdit::Spin(int direction) {
    setFocus();
    if (!CanModifyNow() || (Bound() && !EnsureEditing())) {
        selectAll();
        setModified(true);
        RefuseKey();
        return;
    }
    // Showing the new value replaces the text and moves the caret to its end, so the old position
    // is kept and cut to the new length.
    const int caret = cursorPosition();
    if (Bound() && Field() && !IsDateType(Field()->DataType())) {
        SetValue(Value() + direction * Increment);
    } else if (DateMode()) {
        // A value of 0 starts from the current month, so in June 2024 Up gives "7/2024" and Down
        // "5/2024". addMonths carries the year: "12/2024" steps up to "1/2025".
        double value = Value();
        if (value == 0)
            value = DateToValue(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        SetValue(DateToValue(ValueToDate(value).addMonths(direction)));
    } else if (!Bound()) {
        SetValue(Value() + direction * Increment);
    }
    // A date-time field neither steps by months nor by the increment.
    setCursorPosition(std::min(caret, int(text().size())));
    // QLineEdit's setText resets the modified flag, so it is set after the new text.
    setModified(true);
    TextTyped();
}

void TESBMnthSpinEdit::UpClick() { Spin(1); }
void TESBMnthSpinEdit::DownClick() { Spin(-1); }

void TESBMnthSpinEdit::SetToday() {
    if (!CanModifyNow() || (Bound() && !EnsureEditing())) {
        RefuseKey();
        return;
    }
    SetDateValue(QDate::currentDate());
    setModified(true);
    TextTyped();
}

void TESBMnthSpinEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key == Qt::Key_Up || (key == Qt::Key_Plus && keypad)) {
        UpClick();
        return event->accept();
    }
    if (key == Qt::Key_Down || (key == Qt::Key_Minus && keypad)) {
        DownClick();
        return event->accept();
    }
    const QString typed = event->text();
    const QChar c = typed.isEmpty() ? QChar() : typed[0];
    const bool dateTimeField = Bound() && Field() && Field()->DataType() == TFieldType::ftDateTime;
    // Space and T never reach the text here, even outside date mode, where they do nothing.
    if (!dateTimeField && (c == u' ' || c == u't' || c == u'T')) {
        if (DateMode())
            SetToday();
        return event->accept();
    }
    // Keys without printable text, such as Tab, Left or Ctrl+V, go to the base edit. With typing
    // disabled, those that would change the text are refused first.
    if (c.isNull() || !c.isPrint()) {
        if (!EditorEnabled && (key == Qt::Key_Backspace || key == Qt::Key_Delete || event->matches(QKeySequence::Paste) ||
                               event->matches(QKeySequence::Cut))) {
            RefuseKey();
            return event->accept();
        }
        TDBPictureEdit::keyPressEvent(event);
        return;
    }
    if (!dateTimeField) {
        const QChar decimal = QLocale().decimalPoint().at(0);
        const bool allowed = EditorEnabled && (c.isDigit() || c == u'/' || c == decimal);
        if (c == u'+' || c == u'-')
            return event->accept();  // signs never reach the text
        if (!allowed) {
            RefuseKey();
            return event->accept();
        }
    } else if (!EditorEnabled) {
        RefuseKey();
        return event->accept();
    }
    TDBPictureEdit::keyPressEvent(event);
}

void TESBMnthSpinEdit::focusOutEvent(QFocusEvent* event) {
    // Clamping precedes the base handler, so that one finds the corrected text. Empty text reads
    // as MinValue and is left empty. The exception is caught because it must not leave a Qt event
    // handler.
    try {
        const double value = Value();
        if (CheckValue(value) != value)
            SetValue(value);
    } catch (const std::invalid_argument&) {
        // An unreadable text stays for the person to correct.
    }
    TDBPictureEdit::focusOutEvent(event);
}

void TESBMnthSpinEdit::resizeEvent(QResizeEvent* event) {
    TDBPictureEdit::resizeEvent(event);
    const bool framed = hasFrame();
    const int top = framed ? 0 : 1;
    const int height = framed ? this->height() - 3 : this->height() - 2;
    // With a frame and a width of 100, the 15 wide button starts at 81; without a frame, at 85.
    // The right text margin of 17 keeps the text from running under it.
    const int left = width() - button_->width() - (framed ? 4 : 0);
    button_->setGeometry(left, top, button_->width(), std::max(height, 1));
    setTextMargins(0, 0, button_->width() + 2, 0);
}

// The constructor puts "0" in the text. Call this after the binding and UnboundDataType are set,
// since both decide whether that zero goes.
void TESBMnthSpinEdit::Loaded() {
    if (!Bound() && UnboundDataType != udtNone && text() == QStringLiteral("0"))
        clear();
}
