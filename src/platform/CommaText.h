#pragma once
// Comma text as the program's lists are written: entries separated by commas, blanks around them
// dropped, an entry in double quotes kept whole ("" inside it is one quote), a trailing comma giving
// an empty last entry.
#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>

OSTRIVO_PLATFORM_EXPORT QStringList SplitCommaText(const QString& text);
