#pragma once
// The role rows that act at start-up: menu items marked for automatic start are clicked once the
// main window runs, and the idle shut-down is switched off for roles that must never be shut down.
#include "shell/ShellExport.h"

#include <QList>
#include <QStringList>

class QAction;
class TOptionRights;
class TtvnNoFormOptions;

// The bit of a menu item's rights row that starts it automatically.
inline constexpr int kAutoStartBit = 10;
// The "$SHUTDOWN" flags that exempt a role from the idle shut-down.
inline constexpr int kNoShutdownFlags = 128;

// Walks the menu items and their submenus depth-first (re-reading the menu rights first) and
// triggers each item whose most specific rights row has the automatic-start bit. Returns the names of
// the items triggered, in order.
OSTRIVO_SHELL_EXPORT QStringList AutoStart(const QList<QAction*>& mainMenuItems, TOptionRights& rights);

// AutoShutdownMinutes := 0 (for this session) for an administrator role, or when the "$SHUTDOWN" row
// of "DEFAULT" then of the current role has exactly the flags 128.
OSTRIVO_SHELL_EXPORT void ShutdownSetup(TtvnNoFormOptions& options, TOptionRights& rights, bool isAdminRole, const QString& currentRole);
