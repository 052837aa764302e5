#include "components/edits/PictureMaskEdit.h"

#include "framework/forms/ShellServices.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// The most literals filled in between the text and a typed character.
constexpr int kMaxFillLength = 3;

}  // namespace

TPictureMaskEdit::TPictureMaskEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited comes before textChanged: the fitting text is still the one before the change.
    connect(this, &QLineEdit::textEdited, this, [this] {
        CheckEditedLength();
        ShapeEditedText();
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!TooLong(text().size())) {
            fittingText_ = text();
            fittingCursor_ = cursorPosition();
        }
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (text() == fittingText_)
            fittingCursor_ = now;
    });
}

void TPictureMaskEdit::SetLengthLimit(int limit, const QString& name) {
    lengthLimit_ = limit > 0 ? limit : 0;
    limitName_ = name;
}

void TPictureMaskEdit::RefuseTooLong(qsizetype length) const {
    MessageDlg(TextTooLongMessage(limitName_, length, lengthLimit_), mtError, mbOK);
}

void TPictureMaskEdit::CheckEditedLength() {
    const qsizetype length = text().size();
    if (!TooLong(length))
        return;
    const QString before = fittingText_;
    const int cursor = fittingCursor_;
    setText(before);
    setCursorPosition(cursor);
    RefuseTooLong(length);
}

void TPictureMaskEdit::ShapeEditedText() {
    if (picture_.isEmpty())
        return;
    // The added stretch: what is left between the parts the old and the new text begin and end with.
    const QString now = text();
    const QString before = fittingText_;
    const qsizetype common = std::min(now.size(), before.size());
    qsizetype start = 0;
    while (start < common && now[start] == before[start])
        ++start;
    qsizetype end = 0;
    while (end < common - start && now[now.size() - 1 - end] == before[before.size() - 1 - end])
        ++end;
    const qsizetype added = now.size() - end - start;
    if (added <= 0)
        return;  // a deletion leaves the rest as the person had it
    const std::optional<QString> shaped = mask_.ShapeTyped(now, start, added);
    if (!shaped || *shaped == now)
        return;
    const int cursor = cursorPosition();
    setText(*shaped);
    setCursorPosition(cursor);
}

void TPictureMaskEdit::SetPicture(const QString& picture) {
    picture_ = picture;
    mask_ = TPictureMask(picture);
}

bool TPictureMaskEdit::IsValidPicture() const {
    return picture_.isEmpty() || mask_.Matches(text());
}

bool TPictureMaskEdit::IsBlank() const {
    return text().isEmpty() || selectedText() == text();
}

bool TPictureMaskEdit::Fits(const QString& candidate) const { return mask_.Shape(candidate).has_value(); }

bool TPictureMaskEdit::TypeText(const QString& typed) {
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int removed = hasSelectedText() ? int(selectedText().size()) : 0;
    const QString head = current.left(start);
    const QString tail = current.mid(start + removed);
    const QString& insert = typed;

    auto apply = [&](const QString& fill) {
        const qsizetype length = head.size() + fill.size() + insert.size() + tail.size();
        if (TooLong(length)) {
            RefuseTooLong(length);
            return false;
        }
        const QString changed = head + fill + insert + tail;
        setText(picture_.isEmpty() ? changed
                                   : mask_.ShapeTyped(changed, head.size(), fill.size() + insert.size()).value_or(changed));
        setCursorPosition(int(head.size() + fill.size() + insert.size()));
        TextTyped();
        return true;
    };
    if (picture_.isEmpty() || Fits(head + insert + tail))
        return apply(QString());
    // Only literals every reading must take next are filled in, shortest first, so "2" after "(212"
    // becomes "(212) 2", while a character with a choice of places is never pushed behind a literal.
    QString forced = mask_.ForcedLiterals(head, kMaxFillLength);
    // Blanks, brackets and dashes only: letters and digits are the person's to type.
    for (qsizetype i = 0; i < forced.size(); ++i)
        if (forced[i].isLetterOrNumber()) {
            forced.truncate(i);
            break;
        }
    for (qsizetype length = 1; length <= forced.size(); ++length)
        if (Fits(head + forced.left(length) + insert + tail))
            return apply(forced.left(length));
    return false;
}

void TPictureMaskEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable || isReadOnly()) {
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        if (text() != before)
            TextTyped();
        return;
    }
    event->accept();
    if (!TypeText(typed))
        ShellServices().Beep();
}
