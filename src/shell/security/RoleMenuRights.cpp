/*
 * Works out the state of each main menu item for a role and stores what differs from the inherited
 * state. CopyMenu flattens a live menu bar into rows, and Load reads the rows of the role, its
 * parent and DEFAULT into three maps. StateOf looks in them in that order. For roles other than
 * DEFAULT, Save keeps a row only where the wanted state departs from the inherited one. Load must
 * run before Save, because it sets the role and the parent that Save works with.
 * BypassesMenuSecurity uses none of these maps and asks the database directly.
 */
#include "shell/security/RoleMenuRights.h"

#include "db/access/NoBDE.h"
#include "shell/administration/AdminSql.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace {

const QString kDefault = QStringLiteral("DEFAULT");
// Menu rights share TVN_ROLE_DATA with the other rights, and this object name picks them out.
const QString kMainForm = QStringLiteral("TMainForm");

// The map keys and the upper(SUBOBJECT_NAME) condition in Save must fold names alike, or a row
// that was read could not be updated or deleted.
QString Key(const QString& itemName) { return itemName.trimmed().toUpper(); }

}  // namespace

TMenuItemState MenuStateOfFlags(const QVariant& flags) {
    const int value = flags.isValid() && !flags.isNull() ? flags.toInt() : 0;
    // Bit 0 disables the item and bit 10 (1024) starts it automatically. So 0 or NULL means
    // enabled, 1 disabled, and 1025 disabled with auto start.
    return TMenuItemState{(value & 1) == 0, (value & 1024) != 0};
}

int MenuFlagsOfState(const TMenuItemState& state) {
    // At most one bit is written: auto start gives 1024 whatever `enabled` says, so 1025 can be
    // read but is never stored by this code.
    if (state.autoStart)
        return 1024;
    return state.enabled ? 0 : 1;
}

QString MenuCopyCaption(const QString& caption) {
    // Removes only the first ampersand and the first "...", so "&Open..." becomes "Open".
    QString text = caption;
    const qsizetype amp = text.indexOf(u'&');
    if (amp >= 0)
        text.remove(amp, 1);
    const qsizetype dots = text.indexOf(QStringLiteral("..."));
    if (dots >= 0)
        text.remove(dots, 3);
    return text;
}

QList<TMenuCopyRow> CopyMenu(const QMenuBar& menu) {
    QList<TMenuCopyRow> rows;
    std::function<void(const QList<QAction*>&, const QString&)> walk = [&](const QList<QAction*>& actions,
                                                                           const QString& parent) {
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            // The action of a submenu often has no object name of its own, so the name of its menu
            // stands in.
            const QString name = action->menu() && action->objectName().isEmpty() ? action->menu()->objectName()
                                                                                  : action->objectName();
            // An unnamed item could not be matched to a rights row. Skipping it here also skips
            // everything below it, since the descent comes later in the loop.
            if (name.isEmpty())
                continue;
            TMenuCopyRow row;
            row.itemCaption = MenuCopyCaption(action->text());
            // The number of rows so far, which numbers the items depth first: File, its Open and
            // Exit, then Help get 0, 1, 2 and 3.
            row.sortOrder = int(rows.size());
            row.itemName = name;
            row.parentName = parent;
            rows << row;
            if (action->menu())
                walk(action->menu()->actions(), name);
        }
    };
    walk(menu.actions(), QStringLiteral("MainMenu"));
    return rows;
}

TRoleMenuRights::TRoleMenuRights(TDatabase& database, const QString& applicationType)
    : database_(database), applicationType_(applicationType) {}

QStringList TRoleMenuRights::Roles() {
    QStringList roles{kDefault};
    if (applicationType_.isEmpty())
        roles << SelectTexts(database_, QStringLiteral("SELECT RDB$ROLE_NAME FROM RDB$ROLES \nORDER BY RDB$Role_Name"));
    else
        roles << SelectTexts(database_, QStringLiteral("SELECT ROLE_NAME FROM TVN_APP_ROLE \nWHERE APPLICATION_TYPE = :TYPE\n"
                                                       "ORDER BY Role_Name"),
                             {{QStringLiteral("TYPE"), applicationType_}});
    return roles;
}

QHash<QString, QVariant> TRoleMenuRights::ReadRows(const QString& role) {
    QString sql = QStringLiteral("SELECT SUBOBJECT_NAME, FLAGS FROM TVN_Role_Data\nWHERE (Role_Name = :RoleName )\n"
                                 "AND (Object_Name = :ObjectName)");
    TSqlParamValues values{{QStringLiteral("RoleName"), role}, {QStringLiteral("ObjectName"), kMainForm}};
    if (!applicationType_.isEmpty()) {
        sql += QStringLiteral("\nAND (SUPEROBJECT_NAME = :TYPE)");
        values.emplace_back(QStringLiteral("TYPE"), applicationType_);
    }
    QHash<QString, QVariant> rows;
    for (const QVariantMap& row : SelectRows(database_, sql, values)) {
        const QString key = Key(row.value(QStringLiteral("SUBOBJECT_NAME")).toString());
        // Names that differ only in case or outer blanks share a key, and the first row read wins.
        // A row with NULL flags is kept too, because its mere presence overrides what would be
        // inherited.
        if (!rows.contains(key))
            rows.insert(key, row.value(QStringLiteral("FLAGS")));
    }
    return rows;
}

void TRoleMenuRights::Load(const QString& role) {
    role_ = role.trimmed();
    const QStringList parents = SelectTexts(database_, QStringLiteral("Select Role_Name from Sub_role where Sub_Role_Name=:Sub_Role_Name"),
                                            {{QStringLiteral("Sub_Role_Name"), role_}});
    // A parent counts only when there is exactly one; otherwise the role inherits from DEFAULT
    // alone. The parent's rows are emptied in that case so that none remain from a role loaded
    // earlier.
    parent_ = parents.size() == 1 ? parents.front() : QString();
    parentRows_ = parent_.isEmpty() ? QHash<QString, QVariant>() : ReadRows(parent_);
    own_ = ReadRows(role_);
    defaults_ = ReadRows(kDefault);
}

QString TRoleMenuRights::ParentNote() const {
    return parent_.isEmpty() ? QString() : QStringLiteral("Note: This role is a sub-role of role \"") + parent_ + u'"';
}

TMenuItemState TRoleMenuRights::BaselineOf(const QString& itemName) const {
    const QString key = Key(itemName);
    // The parent's row hides the DEFAULT row completely; the two are not merged bit by bit.
    if (!parent_.isEmpty() && parentRows_.contains(key))
        return MenuStateOfFlags(parentRows_.value(key));
    if (defaults_.contains(key))
        return MenuStateOfFlags(defaults_.value(key));
    return {};
}

TMenuItemState TRoleMenuRights::StateOf(const QString& itemName) const {
    const QString key = Key(itemName);
    if (own_.contains(key))
        return MenuStateOfFlags(own_.value(key));
    return BaselineOf(itemName);
}

bool TRoleMenuRights::HasOwnRow(const QString& itemName) const { return own_.contains(Key(itemName)); }

void TRoleMenuRights::Save(const QList<TMenuCopyRow>& items) {
    const bool isDefault = role_.compare(kDefault, Qt::CaseInsensitive) == 0;
    const QString role = isDefault ? kDefault : role_;
    QString where = QStringLiteral(" where ROLE_NAME = :ROLE and OBJECT_NAME = :OBJECT and upper(SUBOBJECT_NAME) = :ITEM");
    if (!applicationType_.isEmpty())
        where += QStringLiteral(" and SUPEROBJECT_NAME = :TYPE");
    auto values = [&](const TMenuCopyRow& item) {
        TSqlParamValues v{{QStringLiteral("ROLE"), role},
                          {QStringLiteral("OBJECT"), kMainForm},
                          {QStringLiteral("ITEM"), Key(item.itemName)}};
        if (!applicationType_.isEmpty())
            v.emplace_back(QStringLiteral("TYPE"), applicationType_);
        return v;
    };
    auto rewrite = [&](const TMenuCopyRow& item) {
        TSqlParamValues v = values(item);
        const int flags = MenuFlagsOfState(item.state);
        // An update stores a zero as NULL, which MenuStateOfFlags reads back as 0.
        v.emplace_back(QStringLiteral("FLAGS"), flags == 0 ? QVariant() : QVariant(flags));
        ExecOne(database_, QStringLiteral("update TVN_ROLE_DATA set FLAGS = :FLAGS") + where, v);
    };
    auto insert = [&](const TMenuCopyRow& item) {
        // The item name is stored in its own spelling, which is why every lookup folds case.
        ExecOne(database_,
                QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS, SUPEROBJECT_NAME) "
                               "values (:ROLE, :OBJECT, :ITEM, :FLAGS, :TYPE)"),
                {{QStringLiteral("ROLE"), role},
                 {QStringLiteral("OBJECT"), kMainForm},
                 {QStringLiteral("ITEM"), item.itemName},
                 {QStringLiteral("FLAGS"), MenuFlagsOfState(item.state)},
                 {QStringLiteral("TYPE"), applicationType_.isEmpty() ? QVariant() : QVariant(applicationType_)}});
    };

    TTransactionScope scope(database_);
    // Decide on the rows as they are now: another administrator may have saved since they were read.
    own_ = ReadRows(role);
    if (!parent_.isEmpty())
        parentRows_ = ReadRows(parent_);
    defaults_ = isDefault ? own_ : ReadRows(kDefault);
    for (const TMenuCopyRow& item : items) {
        const bool hasRow = HasOwnRow(item.itemName);
        // DEFAULT has nothing to inherit from. It gets a new row only for a disabled or auto-start
        // item, and a row it already has is rewritten when the state changes, never deleted.
        if (isDefault) {
            if (hasRow) {
                if (StateOf(item.itemName) != item.state)
                    rewrite(item);
            } else if (!item.state.enabled || item.state.autoStart) {
                insert(item);
            }
            continue;
        }
        // If DEFAULT disables an item and this role should have it enabled, a row with FLAGS 0 is
        // inserted. When the role is later saved with the item disabled, the state equals the
        // baseline again and the row is deleted.
        if (item.state != BaselineOf(item.itemName)) {
            if (hasRow) {
                // Compares decoded states, so a stored NULL and a wanted 0 count as equal and
                // cause no update.
                if (MenuStateOfFlags(own_.value(Key(item.itemName))) != item.state)
                    rewrite(item);
            } else {
                insert(item);
            }
        } else if (hasRow) {
            // The row would only repeat the inherited state. Without it, later changes to the
            // parent or DEFAULT reach this role.
            ExecOne(database_, QStringLiteral("delete from TVN_ROLE_DATA") + where, values(item));
        }
    }
    scope.Commit();
    // The maps still hold the rows from before the writes, so they are read again for StateOf and
    // HasOwnRow.
    Load(role_);
}

bool TRoleMenuRights::BypassesMenuSecurity(const QString& role) {
    const QString name = role.trimmed();
    if (name.toUpper() == QStringLiteral("ADM"))
        return true;
    auto hasAdminOption = [this](const QString& r) {
        // Only the presence of the row counts; its FLAGS are not looked at.
        return SelectOne(database_, QStringLiteral("select first 1 1 from TVN_ROLE_DATA where ROLE_NAME = :ROLE and "
                                                   "OBJECT_NAME = 'OPTION' and SUBOBJECT_NAME = '$ADMINOPTION'"),
                         {{QStringLiteral("ROLE"), r}})
            .isValid();
    };
    if (hasAdminOption(name))
        return true;
    // The parent query below needs this table, so a database without it ends the search here.
    if (!TableExistsIn(database_, QStringLiteral("SUB_ROLE")))
        return false;
    const QStringList parents = SelectTexts(database_, QStringLiteral("Select Role_Name from Sub_role where Sub_Role_Name=:Sub_Role_Name"),
                                            {{QStringLiteral("Sub_Role_Name"), name}});
    // One parent with the option is enough, even among several, whereas Load ignores the parents
    // unless there is exactly one.
    for (const QString& parent : parents)
        if (hasAdminOption(parent))
            return true;
    return false;
}
