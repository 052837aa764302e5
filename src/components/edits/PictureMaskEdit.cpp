#include "components/edits/PictureMaskEdit.h"

#include "framework/forms/ShellServices.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QKeyEvent>

namespace {

// Characters with a meaning of their own in a picture; every other one is a literal.
const QString kPictureSyntax = QStringLiteral("#?&~@!*[]{},;");
// Fill-ins of literals tried between the text and a typed character: blanks, brackets, dashes.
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
    // Only a change that added text; a deletion leaves the rest as the person had it.
    if (picture_.isEmpty() || text().size() <= fittingText_.size())
        return;
    const std::optional<QString> shaped = mask_.Shape(text());
    if (!shaped || *shaped == text())
        return;
    const int cursor = cursorPosition();
    setText(*shaped);
    setCursorPosition(cursor);
}

void TPictureMaskEdit::SetPicture(const QString& picture) {
    picture_ = picture;
    fillCharacters_.clear();
    mask_ = TPictureMask(picture);
    if (picture.isEmpty())
        return;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u';') {
            ++i;  // an escaped character is typed, never filled in
            continue;
        }
        if (!kPictureSyntax.contains(c) && !c.isLetterOrNumber() && !fillCharacters_.contains(c))
            fillCharacters_ += c;
    }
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
        // The whole text is shown as the picture reads it now: a character typed later can settle
        // which alternative an earlier one belongs to.
        setText(picture_.isEmpty() ? changed : mask_.Shape(changed).value_or(changed));
        setCursorPosition(int(head.size() + fill.size() + insert.size()));
        TextTyped();
        return true;
    };
    if (picture_.isEmpty() || Fits(head + insert + tail))
        return apply(QString());
    // Shortest fill first, so "2" after "(212" becomes "(212) 2" and not something longer.
    QStringList fills{QString()};
    for (int length = 1; length <= kMaxFillLength; ++length) {
        QStringList longer;
        for (const QString& f : fills)
            for (QChar c : fillCharacters_) {
                const QString candidate = f + c;
                if (Fits(head + candidate + insert + tail))
                    return apply(candidate);
                longer << candidate;
            }
        fills = longer;
    }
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
