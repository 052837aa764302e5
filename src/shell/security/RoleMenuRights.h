#pragma once
// The menu rights of a role (TVN_ROLE_DATA rows with object "TMainForm", the menu item's name as
// sub-object): whether each item of the main window's menu is enabled and whether it starts by
// itself. A role inherits an item's state from its parent role (when it is a sub-role and the parent
// has a row), else from "DEFAULT", else the item is enabled without auto start; the role keeps a row
// of its own only while its state differs from what it inherits.
//
// FLAGS of a menu right: 1 (bit 0) the item is not enabled, 1024 (bit 10) it starts automatically;
// auto start wins. An enabled item without auto start is stored as NULL when an existing row is
// rewritten and as 0 when a row is inserted.
#include "shell/ShellExport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMenuBar;
class TDatabase;

struct OSTRIVO_SHELL_EXPORT TMenuItemState {
    bool enabled = true;
    bool autoStart = false;
    bool operator==(const TMenuItemState&) const = default;
};

OSTRIVO_SHELL_EXPORT TMenuItemState MenuStateOfFlags(const QVariant& flags);
// 1024 for auto start, 1 for not enabled, 0 otherwise.
OSTRIVO_SHELL_EXPORT int MenuFlagsOfState(const TMenuItemState& state);

// One row of the copy of the main window's menu.
struct OSTRIVO_SHELL_EXPORT TMenuCopyRow {
    QString itemCaption;   // without its first "&" and its first "..."
    int sortOrder = 0;     // depth-first position from 0
    QString itemName;
    QString parentName;    // "MainMenu" for a top-level item
    TMenuItemState state;
};

// The caption as the copy shows it.
OSTRIVO_SHELL_EXPORT QString MenuCopyCaption(const QString& caption);
// The menu walked depth first: every item with an object name (separators are no items).
OSTRIVO_SHELL_EXPORT QList<TMenuCopyRow> CopyMenu(const QMenuBar& menu);

class OSTRIVO_SHELL_EXPORT TRoleMenuRights {
public:
    // `applicationType` is the type's text, empty for an unknown type.
    TRoleMenuRights(TDatabase& database, const QString& applicationType);

    // "DEFAULT" first, then the roles of the type (every database role for an unknown type).
    QStringList Roles();
    // Reads the rows of the role, of its parent when it is a sub-role, and of "DEFAULT".
    void Load(const QString& role);
    const QString& Role() const { return role_; }
    const QString& Parent() const { return parent_; }
    // "Note: This role is a sub-role of role "PARENT"", or empty.
    QString ParentNote() const;

    // The state the role has now (its own row, else the inherited one).
    TMenuItemState StateOf(const QString& itemName) const;
    // What the role inherits.
    TMenuItemState BaselineOf(const QString& itemName) const;
    bool HasOwnRow(const QString& itemName) const;

    // Writes the states in one transaction, by the rules above, deciding on the rows as the database
    // has them then; "DEFAULT" rows are never deleted. Reloads the rows afterwards.
    void Save(const QList<TMenuCopyRow>& items);

    // The role bypasses menu security: "ADM", or a role (or the parent of a sub-role) with the
    // administrator option.
    bool BypassesMenuSecurity(const QString& role);

private:
    QHash<QString, QVariant> ReadRows(const QString& role);

    TDatabase& database_;
    QString applicationType_;
    QString role_, parent_;
    QHash<QString, QVariant> own_, parentRows_, defaults_;
};
