/*
 * Adds period types, bounds, a spin button and keyboard steps to the masked edit. Button clicks,
 * arrows, plus and minus lead to Step(), while the letter shortcuts use Step() or jump with
 * MoveTo(). New values pass through NormalizeValue(), which rewrites them in standard form, keeps
 * them within the bounds and, when bound, stores a changed period. DoExit() does the same when the
 * focus leaves. The period type governs how text is read, so it must be set before the bounds.
 */
#include "framework/periods/tvnDBPeriodSpin.h"

#include "framework/forms/ShellServices.h"
#include "platform/data/Field.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

namespace {

[[noreturn]] void Fail(const char* message) {
    throw std::runtime_error(message);
}

// Counts are plain numbers and ptNone has no period text, so neither can be turned into a date.
bool IsDateType(TtvnPeriodType type) {
    return type != ptCount && type != ptNone;
}

}  // namespace

TtvnDBPeriodSpin::TtvnDBPeriodSpin(QWidget* parent) : TtvnDBCustomPeriodEdit(parent) {
    FButton = new TtvnSpinButton(this);
    FButton->setObjectName(QStringLiteral("SpinButton"));
    // PlaceButton() keeps this width but replaces the height with one that follows the control.
    FButton->resize(15, 17);
    FButton->OnUpClick = [this](QObject* sender) { UpClick(sender); };
    FButton->OnDownClick = [this](QObject* sender) { DownClick(sender); };
    SetPeriodType(ptMonthly);
    PlaceButton();
}

// In these masks # is a digit, brackets are optional and braces list alternatives. The monthly
// mask takes 5/2024, 05/2024 and 12/2024 but not 13/2024.
QString TtvnDBPeriodSpin::PeriodPicture(TtvnPeriodType type) {
    switch (type) {
    case ptMonthly: return QStringLiteral("{{{2,3,4,5,6,7,8,9},0#}/,1{/,0/,1/,2/}}####");
    case ptQuarterly: return QStringLiteral("Q#/####");
    case ptQuarterSeason: return QStringLiteral("{WINTER,S{PRING,UMMER},FALL}/####");
    case ptYearly: return QStringLiteral("####");
    case ptFiscalYearly: return QStringLiteral("#[#]/####-####");
    case ptWeekly:
    case ptBiWeekly: return QStringLiteral("#[#]/#[#]/####");
    case ptSemiMonthly: return QStringLiteral("#[#]/P#/####");
    case ptCount: return QStringLiteral("*#");
    case ptBiAnnual: return QStringLiteral("{1st HALF/####,2nd HALF/####}");
    case ptNone: break;
    }
    return QString();
}

void TtvnDBPeriodSpin::SetPeriodType(TtvnPeriodType type) {
    periodType_ = type;
    if (type != ptNone)
        SetPicture(PeriodPicture(type));
    // Bounds are kept as text of the old type, which the new type could not read, so they are
    // dropped. Set the type first, then the bounds.
    minValue_.clear();
    maxValue_.clear();
}

void TtvnDBPeriodSpin::SetMinValue(const QString& value) {
    if (value.isEmpty()) {
        minValue_.clear();
        return;
    }
    if (periodType_ == ptCount) {
        if (!maxValue_.isEmpty() && value.toInt() > maxValue_.toInt())
            throw EtvnPeriodException(QStringLiteral("MinValue cannot be greater than MaxValue"));
        minValue_ = value;
        return;
    }
    // Date bounds are compared by end date because their text does not sort by time: 12/2023 would
    // come after 01/2024.
    const QDate end = StringToPeriod(value, periodType_);
    if (!maxValue_.isEmpty() && end > StringToPeriod(maxValue_, periodType_))
        throw EtvnPeriodException(QStringLiteral("MinValue cannot be greater than MaxValue"));
    // Storing the normalized text lets NormalizeValue() return the bound as it is.
    minValue_ = PeriodToString(periodType_, end);
}

void TtvnDBPeriodSpin::SetMaxValue(const QString& value) {
    if (value.isEmpty()) {
        maxValue_.clear();
        return;
    }
    if (periodType_ == ptCount) {
        if (!minValue_.isEmpty() && value.toInt() < minValue_.toInt())
            throw EtvnPeriodException(QStringLiteral("MaxValue cannot be less than MinValue"));
        maxValue_ = value;
        return;
    }
    const QDate end = StringToPeriod(value, periodType_);
    if (!minValue_.isEmpty() && end < StringToPeriod(minValue_, periodType_))
        throw EtvnPeriodException(QStringLiteral("MaxValue cannot be less than MinValue"));
    maxValue_ = PeriodToString(periodType_, end);
}

// An empty control counts as its lower bound, so PeriodDate() works on it when a minimum is set.
QString TtvnDBPeriodSpin::Value() const {
    return text().isEmpty() ? minValue_ : text();
}

void TtvnDBPeriodSpin::SetValue(const QString& value) {
    setText(NormalizeValue(value));
}

QDate TtvnDBPeriodSpin::PeriodDate() const {
    if (!IsDateType(periodType_))
        Fail("Date requires appropriate period type.");
    const QString value = Value();
    if (value.isEmpty())
        Fail("Date conversion requires a value.");
    return StringToPeriod(value, periodType_);
}

void TtvnDBPeriodSpin::SetPeriodDate(const QDate& date) {
    if (!IsDateType(periodType_))
        Fail("Setting date requires appropriate period type.");
    if (date.isNull())
        Fail("Date conversion requires a valid Date/Time.");
    SetValue(PeriodToString(periodType_, date));
}

// More than a conversion: for a bound control whose field holds another period, it also tells the
// handler, changes the edit text and writes the record. Callers that step must have the data set
// in edit first.
QString TtvnDBPeriodSpin::NormalizeValue(const QString& text) {
    if (text.isEmpty())
        return QString();
    QString result;
    if (periodType_ == ptCount) {
        // Text that is no number reads as 0. With bounds 1 and 12, "15" becomes "12" and "0"
        // becomes "1".
        const int number = text.toInt();
        result = text;
        if (!minValue_.isEmpty() && number < minValue_.toInt())
            result = minValue_;
        if (!maxValue_.isEmpty() && number > maxValue_.toInt())
            result = maxValue_;
    } else {
        const QDate end = StringToPeriod(text, periodType_);
        result = PeriodToString(periodType_, end);
        if (!minValue_.isEmpty() && end < StringToPeriod(minValue_, periodType_))
            result = minValue_;
        if (!maxValue_.isEmpty() && end > StringToPeriod(maxValue_, periodType_))
            result = maxValue_;
    }
    TField* field = Field();
    if (!Bound() || !field)
        return result;
    QString oldValue;
    if (periodType_ == ptCount) {
        oldValue = field->AsString();
        if (oldValue == result)
            return result;
    } else {
        const QDate stored = field->AsDate();
        // Periods are compared, not dates. A stored 10 May 2024 and the text 05/2024 are the same
        // month, so the field keeps its date and no change is reported.
        if (!stored.isNull() && PeriodCount(periodType_, stored, StringToPeriod(result, periodType_)) == 0)
            return result;
        oldValue = PeriodToString(periodType_, stored);
    }
    // The handler runs before the new text is shown or written, so the field still holds the old
    // value.
    if (OnUserChangedPeriod)
        OnUserChangedPeriod(this, oldValue, result);
    setText(result);
    // UpdateData() skips an unmodified control, and setText() does not set the mark, so it is set
    // before the record is written.
    SetModified(true);
    FDataLink.WriteRecord();
    return result;
}

// Not a pure test: for a bound control it puts the data set into edit, so call it only when a
// change is about to follow.
bool TtvnDBPeriodSpin::CanStep() {
    if (ReadOnly())
        return false;
    if (!Bound())
        return true;
    TField* field = Field();
    return field && !field->ReadOnly() && FDataLink.StartEdit();
}

QString TtvnDBPeriodSpin::CurrentText() const {
    return text().isEmpty() ? PeriodToString(periodType_, QDate::currentDate()) : text();
}

void TtvnDBPeriodSpin::MoveTo(const QDate& end) {
    setFocus();
    if (!CanStep()) {
        ShellServices().Beep();
        return;
    }
    setText(NormalizeValue(PeriodToString(periodType_, end)));
    // Writing inside NormalizeValue() can clear the mark through UpdateData(), so it is set again
    // after the text.
    SetModified(true);
}

void TtvnDBPeriodSpin::Step(int periods) {
    if (periodType_ != ptCount) {
        // An empty control steps from today's period. Today is rarely a period end, which is why
        // IncPeriod() is called with normalizing on. Monthly 12/2024 plus one gives 01/2025.
        const QDate base = text().isEmpty() ? QDate::currentDate() : StringToPeriod(text(), periodType_);
        MoveTo(IncPeriod(periodType_, periods, true, base));
        return;
    }
    setFocus();
    if (!CanStep()) {
        ShellServices().Beep();
        return;
    }
    // Counts move by exactly one whatever the step size; an empty control counts from 0.
    const int number = text().toInt() + (periods > 0 ? 1 : periods < 0 ? -1 : 0);
    setText(NormalizeValue(QString::number(number)));
    SetModified(true);
}

void TtvnDBPeriodSpin::UpClick(QObject*) {
    Step(static_cast<int>(increment_));
}

void TtvnDBPeriodSpin::DownClick(QObject*) {
    Step(-static_cast<int>(increment_));
}

// The plus key comes here with 1, so it moves one period whatever increment_ says; the button and
// the arrow keys use increment_.
void TtvnDBPeriodSpin::UpClick(int periods) {
    Step(periods);
}

void TtvnDBPeriodSpin::DownClick(int periods) {
    Step(-periods);
}

// M and H move back and forward by month, Y and R by year. The result says whether the key is used
// up; for counts the letters are swallowed without effect.
bool TtvnDBPeriodSpin::HandleShortcut(QChar key) {
    const QChar k = key.toUpper();
    if (k != u'M' && k != u'H' && k != u'Y' && k != u'R')
        return false;
    if (k == u'R' && periodType_ == ptQuarterSeason)
        return false;  // a letter of SPRING, SUMMER and WINTER
    if (!IsDateType(periodType_))
        return true;
    const QString current = CurrentText();
    const QDate end = StringToPeriod(current, periodType_);
    const bool weeks = periodType_ == ptWeekly || periodType_ == ptBiWeekly;
    const bool years = periodType_ == ptYearly || periodType_ == ptFiscalYearly;
    if (k == u'M') {
        // A fiscal year moves by its end month here: an end of 30 June 2024 goes to 31 May 2024.
        if (periodType_ == ptFiscalYearly)
            MoveTo(IncPeriod(ptMonthly, -1, true, end));
        else if (weeks) {
            // The first press goes to the month's first week; if the control is already there, it
            // goes to the previous month's, so repeated presses keep moving. H does the same with
            // last weeks.
            const QDate first = FirstPeriodOfMonth(current, periodType_);
            MoveTo(first != end ? first : FirstPeriodOfPreviousMonth(current, periodType_));
        } else if (periodType_ == ptSemiMonthly)
            Step(end.day() <= 15 ? -2 : -1);
        else if (periodType_ != ptYearly)
            Step(-1);
    } else if (k == u'H') {
        // For half months, M lands on a first half and H on a second half. From 15 May, H steps 1
        // to 31 May; from 31 May it steps 2 to 30 June.
        if (periodType_ == ptFiscalYearly)
            MoveTo(IncPeriod(ptMonthly, 1, true, end));
        else if (weeks) {
            const QDate last = LastPeriodOfMonth(current, periodType_);
            MoveTo(last != end ? last : LastPeriodOfNextMonth(current, periodType_));
        } else if (periodType_ == ptSemiMonthly)
            Step(end.day() > 15 ? 2 : 1);
        else if (periodType_ != ptYearly)
            Step(1);
    } else if (k == u'Y') {
        if (years)
            Step(-1);
        else {
            // Monthly 05/2024 goes to 01/2024, and a second press to 01/2023.
            const QDate first = FirstPeriodOfYear(current, periodType_);
            MoveTo(first != end ? first : FirstPeriodOfPreviousYear(current, periodType_));
        }
    } else {
        if (years)
            Step(1);
        else {
            const QDate last = LastPeriodOfYear(current, periodType_);
            MoveTo(last != end ? last : LastPeriodOfNextYear(current, periodType_));
        }
    }
    return true;
}

bool TtvnDBPeriodSpin::IsValidChar(QChar c) const {
    const bool printable = c.isPrint();
    // With the editor off, printable keys and backspace are refused, but the arrows, plus, minus
    // and letter shortcuts still work because keyPressEvent() handles them earlier.
    if (!editorEnabled_)
        return !printable && c != u'\b';
    const TField* field = Field();
    // Date fields and unbound controls leave the check to the picture; other fields take number
    // characters only.
    if (!Bound() || !field || IsDateTimeType(field->DataType()))
        return true;
    return c.isDigit() || c == u'+' || c == u'-' || c == QLocale().decimalPoint().front() || !printable;
}

bool TtvnDBPeriodSpin::InGrid() const {
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
        // The search ends at the window, so a grid beyond a dialog that holds the control does not
        // count.
        if (w->isWindow())
            break;
    }
    return false;
}

void TtvnDBPeriodSpin::keyPressEvent(QKeyEvent* event) {
    // Conversions and writes below can throw, and exceptions must not pass through Qt's event
    // loop, so they are handed to the shell.
    try {
        const int key = event->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // In a grid's cell the arrows move between rows until the text is no longer all selected.
            if (InGrid() && selectedText() == text() && !(event->modifiers() & Qt::AltModifier)) {
                event->ignore();
                return;
            }
            if (key == Qt::Key_Up)
                UpClick(this);
            else
                DownClick(this);
            event->accept();
            return;
        }
        if (key == Qt::Key_Delete && !editorEnabled_) {
            ShellServices().Beep();
            event->accept();
            return;
        }
        if ((event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) &&
            (!editorEnabled_ || ReadOnly())) {
            event->accept();
            return;
        }
        const QString typed = event->text();
        if (!typed.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar c = typed.front();
            if (c == u'+') {
                UpClick(1);
                event->accept();
                return;
            }
            // While a fiscal year is still being typed, minus is part of the text: after 6/2023 it
            // is typed, but after the full 6/2023-2024 it steps back.
            if (c == u'-' && !(periodType_ == ptFiscalYearly && text().size() < 9)) {
                DownClick(1);
                event->accept();
                return;
            }
            // Shortcuts come before IsValidChar(), which would refuse their letters on a numeric
            // field.
            if (HandleShortcut(c)) {
                event->accept();
                return;
            }
            if (c == u' ' && text().isEmpty() && IsDateType(periodType_)) {
                if (EnsureEditing())
                    SetValue(PeriodToString(periodType_, QDate::currentDate()));
                event->accept();
                return;
            }
            if ((c.isPrint() || c == u'\b') && !IsValidChar(c)) {
                ShellServices().Beep();
                event->accept();
                return;
            }
        }
        TtvnDBCustomPeriodEdit::keyPressEvent(event);
    } catch (...) {
        event->accept();
        ShellServices().HandleException(std::current_exception());
    }
}

void TtvnDBPeriodSpin::DoExit() {
    const bool wasModified = Modified();
    try {
        const QString value = Value();
        const QString normal = NormalizeValue(value);
        if (normal != value)
            setText(normal);
        FDataLink.WriteRecord();
    } catch (...) {
        selectAll();
        setFocus();
        // NormalizeValue() or the write may have changed the mark before failing; restoring it
        // keeps the person's edit pending for the next try.
        SetModified(wasModified);
        throw;
    }
}

void TtvnDBPeriodSpin::focusOutEvent(QFocusEvent* event) {
    TtvnDBCustomPeriodEdit::focusOutEvent(event);
    try {
        DoExit();
    } catch (...) {
        ShellServices().HandleException(std::current_exception());
    }
}

void TtvnDBPeriodSpin::DataChange() {
    TField* field = Field();
    if (field && OverridePeriodType) {
        const QString current = PeriodTypeToChar(periodType_);
        QString letter = current;
        OverridePeriodType(this, letter);
        // A type change also replaces the picture and clears the bounds, so a hook that switches
        // types leaves the control without limits.
        if (letter != current)
            SetPeriodType(PeriodTypeFromString(letter));
    }
    if (!field)
        setText(QString());
    else if (periodType_ == ptCount)
        setText(field->AsString());
    else
        setText(PeriodToString(periodType_, field->AsDate()));
    SetModified(false);
}

void TtvnDBPeriodSpin::UpdateData() {
    // The picture is enforced while typing; these data sets have no switch asking for another check.
    TField* field = Field();
    // Leaving an unchanged control stores nothing, even though DoExit() asks for a write each
    // time.
    if (ReadOnly() || !field || !Modified() || !FDataLink.Editing())
        return;
    // Emptied text clears the field; date types store the period's last day, so 05/2024 is saved
    // as 31 May 2024.
    const QString stored = GetStoredText();
    if (stored.isEmpty())
        field->Clear();
    else if (periodType_ == ptCount)
        field->SetAsString(stored);
    else
        field->SetAsDate(StringToPeriod(stored, periodType_));
    SetModified(false);
}

bool TtvnDBPeriodSpin::GetShowButton() const {
    // isHidden() is asked rather than isVisible(), which stays false until the parent is shown and
    // would lose the button's room during construction.
    return !FButton->isHidden();
}

void TtvnDBPeriodSpin::SetShowButton(bool show) {
    FButton->setVisible(show);
    PlaceButton();
}

void TtvnDBPeriodSpin::PlaceButton() {
    // In a framed control 100 wide with a 15 wide button, the button starts at 83 and the right
    // text margin is 17. A hidden button takes no margin.
    const int buttonWidth = GetShowButton() ? FButton->width() : 0;
    if (hasFrame())
        FButton->setGeometry(width() - FButton->width() - 2, 2, FButton->width(), height() - 4);
    else {
        const int top = InGrid() ? 0 : 1;
        FButton->setGeometry(width() - FButton->width(), top, FButton->width(), height() - top);
    }
    // The text ends 2 pixels left of the button; without a border it starts 2 pixels in.
    const int inset = hasFrame() ? 0 : 2;
    setTextMargins(inset, inset, buttonWidth ? buttonWidth + 2 : 0, 0);
}

void TtvnDBPeriodSpin::resizeEvent(QResizeEvent* event) {
    TtvnDBCustomPeriodEdit::resizeEvent(event);
    PlaceButton();
}

void TtvnDBPeriodSpin::changeEvent(QEvent* event) {
    TtvnDBCustomPeriodEdit::changeEvent(event);
    // The event also arrives when a parent is enabled or disabled, so the button follows the
    // effective state.
    if (event->type() == QEvent::EnabledChange)
        FButton->setEnabled(isEnabled());
}
