#pragma once
// Menus, toolbars and their items by the user's security levels. Items are the actions of the main
// window's menu bar and toolbars, found by their object names at any depth; an item whose Tag is 1 was
// hidden at design time and is never shown by rights.
#include "shell/ShellExport.h"

#include <QString>

class QAction;
class QObject;
class QWidget;
class TStaffSecurity;
class TShellContext;
enum class TSecurityArea;

enum class TLevelMode { ViewOrFull, FullOnly };

// Marks with Tag 1 every item of the menu, at every depth, that is not visible.
OSTRIVO_SHELL_EXPORT void InitializeMenu(QWidget* Menu);
// Marks with Tag 1 every item of the toolbar that is not visible.
OSTRIVO_SHELL_EXPORT void InitializeToolbar(QWidget* Toolbar);

// The one visibility rule: an item is shown when its Tag is not 1 and the level is 1 or 2 (view or
// full) or 2 (full only).
OSTRIVO_SHELL_EXPORT void ShowByLevel(QAction* Item, int level, TLevelMode Mode);

// The menu rights of one user on the main window's menu (and the toolbars of the window it belongs
// to). SYSDBA sees every item but those hidden at design time, and always the directory and the
// advanced query; with table-based security also the temporary security and the menu designer.
class OSTRIVO_SHELL_EXPORT TMenuRights {
public:
    TMenuRights(TShellContext& context, TStaffSecurity& security);

    void OVXDatabaseOVCustomResetMenu(QObject* Menu);
    void ResetMenuForSYSDBA(QWidget* MainMenu, bool tableSecurity);
    // Runs last; nothing in this edition.
    virtual void AfterCustomResetMenu(QObject* /*Menu*/) {}
    virtual ~TMenuRights() = default;

private:
    TShellContext& context_;
    TStaffSecurity& security_;
};

// The item of that name in the menu (at any depth) or among the actions of the menu's window; null
// when there is none.
OSTRIVO_SHELL_EXPORT QAction* FindMenuItem(QWidget* menu, const QString& name);
