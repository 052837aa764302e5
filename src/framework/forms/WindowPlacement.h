#pragma once
// Where a window of its own first shows: centred over the window the person works in (the main
// window as a rule), kept on the screen. Without it a window that has no parent opens in the top left
// corner of the screen, over the main window's menu bar.
#include "framework/FrameworkExport.h"

class QWidget;

// Moves a top-level window that has not been shown yet; a window already shown, or one inside
// another (an MDI child), stays where it is.
OSTRIVO_FRAMEWORK_EXPORT void PlaceNewWindow(QWidget& window);
