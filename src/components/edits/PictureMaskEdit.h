#pragma once
// A line edit with a picture mask: a typed character is taken only when the text can still grow into
// something the picture accepts. Literal characters of the picture (brackets, blanks, dashes) that
// must stand between the text and the typed character are filled in, so the person types only the
// digits and letters. What a person types or pastes is shown in the letter case its places in the
// picture ask for ("&" and "!" upper case, "~" lower case, a literal as the picture writes it); the
// letters already there keep theirs, and a paste that does not fit the picture is left as pasted.
// Without a picture the edit takes every key. With a length limit, a paste or a key that would make
// the text longer is refused with a message naming the limit's owner; nothing is ever cut.
#include "components/ComponentsExport.h"
#include "framework/controls/PictureMask.h"

#include <QLineEdit>
#include <QString>

class OSTRIVO_COMPONENTS_EXPORT TPictureMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPictureMaskEdit(QWidget* parent = nullptr);

    const QString& Picture() const { return picture_; }
    void SetPicture(const QString& picture);
    // True when the whole text fits the picture (always without one).
    bool IsValidPicture() const;
    // True when the text is empty or entirely selected.
    bool IsBlank() const;

    // Types `typed` at the caret (over the selection) as a person would; false when the picture
    // refuses it (nothing changes then).
    bool TypeText(const QString& typed);

    // The most characters the text may hold (0: no limit) and the name the refusal gives.
    int LengthLimit() const { return lengthLimit_; }
    void SetLengthLimit(int limit, const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // After a person changed the text through the keyboard.
    virtual void TextTyped() {}

private:
    bool Fits(const QString& text) const;
    bool TooLong(qsizetype length) const { return lengthLimit_ > 0 && length > lengthLimit_; }
    void RefuseTooLong(qsizetype length) const;
    // A change that did not come through TypeText (a paste, a drop, an input method).
    void CheckEditedLength();
    // Shows text that such a change added in the picture's letter case.
    void ShapeEditedText();
    int lengthLimit_ = 0;
    QString limitName_;
    // The text before the last change, put back when a change goes past the limit.
    QString fittingText_;
    int fittingCursor_ = 0;
    QString picture_;
    TPictureMask mask_;
};
