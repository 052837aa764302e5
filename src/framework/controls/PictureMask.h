#pragma once
// Picture masks of the masked edits: "#" a digit, "?" a letter as typed, "&" a letter shown in upper
// case, "~" a letter shown in lower case, "@" any character as typed, "!" any character shown in upper
// case, "[...]" an optional part, "{a,b}" a choice among comma-separated alternatives, "*" followed by
// an optional count and one item a repetition, ";" makes the next character literal; every other
// character stands for itself. Whether a text fits never depends on letter case: a literal letter
// matches in either case and is shown as the picture writes it.
#include "framework/FrameworkExport.h"

#include <QRegularExpression>
#include <QString>

#include <memory>
#include <optional>

// One picture, read once: whether a text fits it, and how the picture shows a text.
class OSTRIVO_FRAMEWORK_EXPORT TPictureMask {
public:
    explicit TPictureMask(const QString& picture = QString());
    ~TPictureMask();
    TPictureMask(const TPictureMask& other);
    TPictureMask& operator=(const TPictureMask& other);

    const QString& Picture() const { return picture_; }
    // The whole-text regular expression (case-insensitive).
    const QRegularExpression& Expression() const { return expression_; }
    // True when the whole text fits the picture.
    bool Matches(const QString& text) const;
    // The text in the letter case of the picture's places, for the first reading of the picture that
    // takes the whole text (a complete reading before one the text could still grow into); optional
    // parts and repetitions take as much as they can, alternatives are tried in order. Nothing when
    // no reading takes the text. Only letter case changes: the result is as long as the text.
    std::optional<QString> Shape(const QString& text) const;
    // The same for text a person has just typed at `from` (`length` characters): only those, and the
    // letters literals of the picture took, are shown in the picture's case; the rest stays as it was,
    // so typing one letter into "12 MAIN ST" does not re-case the street.
    std::optional<QString> ShapeTyped(const QString& text, qsizetype from, qsizetype length) const;
    // The literal characters every reading that takes the text must take next, as the picture writes
    // them ("(212" gives ") " for "(###) ###-####"), at most `most` of them; empty when the next
    // character has a choice. A reading that may end after the text does not count.
    QString ForcedLiterals(const QString& text, int most) const;

private:
    struct TProgram;
    QString picture_;
    QRegularExpression expression_;
    std::unique_ptr<TProgram> program_;
};

// The whole-text regular expression of a picture (case-insensitive).
OSTRIVO_FRAMEWORK_EXPORT QRegularExpression PictureMaskExpression(const QString& picture);
// True when the whole text fits the picture.
OSTRIVO_FRAMEWORK_EXPORT bool PictureMaskMatches(const QString& picture, const QString& text);
// The text as the picture shows it (see TPictureMask::Shape).
OSTRIVO_FRAMEWORK_EXPORT std::optional<QString> PictureMaskShape(const QString& picture, const QString& text);
