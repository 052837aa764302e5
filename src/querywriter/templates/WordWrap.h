#pragma once
// The word wrap of memo texts: each line laid out at a width in a font (breaking at spaces, a word
// longer than the width broken where it passes it), and the height of one line ("Tg").
#include "querywriter/QuerywriterExport.h"

#include <QFont>
#include <QStringList>

OSTRIVO_QUERYWRITER_EXPORT QStringList WrapLines(const QStringList& lines, const QFont& font, int width);
OSTRIVO_QUERYWRITER_EXPORT int TextLineHeight(const QFont& font);
