#pragma once
// The writer's button glyphs: the library's image resources of those names ("MPQ_TOOLBAR_OPEN",
// "MPQ_CONTROLS_SPINUP", ...). An unknown name gives an empty picture.
#include "querywriter/QuerywriterExport.h"

#include <QPixmap>
#include <QString>

OSTRIVO_QUERYWRITER_EXPORT QPixmap MpqGlyph(const QString& name);
