#pragma once
// Owner measuring of menu items: a menu can be switched to measure its items itself, and each item
// can carry a handler that proposes its width and height. While a menu measures its items, its style
// asks the item's handler for the size of every item it lays out.
#include "framework/FrameworkExport.h"

#include <QFontMetrics>
#include <functional>

class QAction;
class QWidget;

using TMenuMeasureItemEvent = std::function<void(QAction* item, const QFontMetrics& canvas, int& width, int& height)>;

// The menu (a QMenu or a QMenuBar) measures its items itself when on.
OSTRIVO_FRAMEWORK_EXPORT void SetMenuOwnerDraw(QWidget* menu, bool on);
OSTRIVO_FRAMEWORK_EXPORT bool MenuOwnerDraw(const QWidget* menu);

// The item's measuring handler; an empty handler removes it.
OSTRIVO_FRAMEWORK_EXPORT void SetMenuItemOnMeasureItem(QAction* item, TMenuMeasureItemEvent handler);
OSTRIVO_FRAMEWORK_EXPORT TMenuMeasureItemEvent MenuItemOnMeasureItem(const QAction* item);
