/*
 * Loads the named XPM picture from the Qt resource system.
 */
#include "querywriter/controls/MpqGlyphs.h"

QPixmap MpqGlyph(const QString& name) {
    return QPixmap(QStringLiteral(":/querywriter/glyphs/%1.xpm").arg(name));
}
