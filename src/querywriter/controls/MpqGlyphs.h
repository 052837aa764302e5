#pragma once
// The writer's button glyphs, drawn by the program under their resource names ("MPQ_TOOLBAR_OPEN",
// "MPQ_CONTROLS_SPINUP", ...). An unknown name gives an empty picture.
#include "querywriter/QueryWriterExport.h"

#include <QPixmap>
#include <QString>

OSTRIVO_QUERYWRITER_EXPORT QPixmap MpqGlyph(const QString& name);
