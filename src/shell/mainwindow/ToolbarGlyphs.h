#pragma once
// The pictures of the main window's toolbar buttons. The buttons show their caption under a picture;
// without one they read as a row of bare words. Each button has a glyph of its own, drawn in the
// toolbar's ink, so that none falls back to a picture the style lends and two buttons never look
// alike.
#include "shell/ShellExport.h"

#include <QIcon>
#include <QString>

class QColor;

// The glyph of the toolbar item of that name, drawn in `ink`; a null icon for a name without one.
OSTRIVO_SHELL_EXPORT QIcon ToolbarGlyph(const QString& itemName, const QColor& ink);
