#pragma once
// How every screen of the program looks, whatever the screen:
// - The screens are designed in "Segoe UI" (9 points; "Segoe UI Semibold" for emphasis), which this
//   system does not ship. Liberation Sans (installed by scripts/install-deps.sh) stands in under those
//   names: its letters are as wide as the design font's or narrower, so texts sized for the design
//   font keep their room, and its lines are no taller.
// - An edit that refuses typing (read-only by its field, by a role right or by the screen) shows the
//   window's colour behind its text, as disabled controls do, so that nobody tries to type there.
// - A spin box or combo box changes on the mouse wheel only while it has the focus; otherwise the
//   wheel scrolls the page under it, so that scrolling a page never changes a value by the way.
#include "platform/PlatformExport.h"

#include <QString>

class QWidget;

// The family the design font's names resolve to.
OSTRIVO_PLATFORM_EXPORT QString UIFontStandIn();
// Whether the control shows the read-only look now.
OSTRIVO_PLATFORM_EXPORT bool ShowsReadOnlyLook(const QWidget* control);

// Maps the design font's names to the stand-in, makes the design font the application's font (so
// that dialogs that set no font of their own look like the screens that do), gives every read-only
// edit its look as it becomes read-only and keeps the wheel off unfocused value controls. Call once,
// after the QApplication exists (the program's main and every test main do).
OSTRIVO_PLATFORM_EXPORT void InstallScreenLook();
