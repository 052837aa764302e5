/*
 * Trims the value and accepts only a single path component, clearing the output first so each
 * refusal leaves it empty.
 */
#include "records/photos/PhotoFileName.h"

bool PhotoFileBaseName(const QString& keyValue, QString& baseName) {
    baseName.clear();
    const QString name = keyValue.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == QChar(0))
            return false;
    baseName = name;
    return true;
}
