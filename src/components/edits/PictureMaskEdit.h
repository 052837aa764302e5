#pragma once
// A line edit with a picture mask: a typed character is taken only when the text can still grow into
// something the picture accepts. Literal characters of the picture (brackets, blanks, dashes) that
// stand between the text and the typed character are filled in, so the person types only the digits
// and letters; a picture with letter places ("&") shows letters in upper case. Without a picture the
// edit takes every key.
#include <QLineEdit>
#include <QRegularExpression>
#include <QString>

class TPictureMaskEdit : public QLineEdit {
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // After a person changed the text through the keyboard.
    virtual void TextTyped() {}

private:
    bool Fits(const QString& text) const;
    QString picture_;
    QRegularExpression expression_;
    QString fillCharacters_;
    bool upperLetters_ = false;
};
