#pragma once
// Picture masks of the masked edits: "#" a digit, "?" or "&" a letter, "@" or "!" any character,
// "[...]" an optional part, "{a,b}" a choice among comma-separated alternatives, "*" followed by an
// optional count and one item a repetition, ";" makes the next character literal; every other
// character stands for itself. Letters match in either case.
#include "framework/FrameworkExport.h"

#include <QRegularExpression>
#include <QString>

// The whole-text regular expression of a picture (case-insensitive).
OSTRIVO_FRAMEWORK_EXPORT QRegularExpression PictureMaskExpression(const QString& picture);
// True when the whole text fits the picture.
OSTRIVO_FRAMEWORK_EXPORT bool PictureMaskMatches(const QString& picture, const QString& text);
