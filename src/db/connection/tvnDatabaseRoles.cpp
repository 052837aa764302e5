// The role rights of the application connection: loading them at login and handing them to screens
// and menus. Applying them to widgets is the screen library's (SetTableRightsHandlers).
#include "db/connection/tvnDatabase.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QVariantMap>

namespace {

const QString AdminRoleName = QStringLiteral("ADM");
const QString DefaultRoleName = QStringLiteral("DEFAULT");

struct TableRightsHandlers {
    TTableRightsHandler rights;
    TTableMenuResetHandler menuReset;
};

TableRightsHandlers& Handlers() {
    static TableRightsHandlers handlers;
    return handlers;
}

}  // namespace

void SetTableRightsHandlers(TTableRightsHandler rights, TTableMenuResetHandler menuReset) {
    Handlers().rights = std::move(rights);
    Handlers().menuReset = std::move(menuReset);
}

bool TtvnDatabase::HasRightsTable() {
    return SelectOne(DatabaseName, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'TVN_ROLE_DATA'"))
               .toInt() > 0;
}

void TtvnDatabase::LoadRoles(const QString& aRole, QString& aMasterRole) {
    aMasterRole = aRole;
    VerifyApplicationType(DatabaseName);
    QVariantMap params;
    QString typeCondition;
    if (ApplicationType != atUnknown) {
        typeCondition = QStringLiteral(" and (SuperObject_Name=:APPLICATION_TYPE)");
        params.insert(QStringLiteral("APPLICATION_TYPE"), ApplicationTypeString());
    }
    auto withRole = [&params](const QString& role) {
        QVariantMap p = params;
        p.insert(QStringLiteral("ROLE"), role);
        return p;
    };

    fsubRoleSDS.Clear();
    fRoleSDS.Clear();
    fDefaultSDS.Clear();
    // A database without the program's rights table (a bare or foreign database) has no rights to
    // load: the rights stay unloaded, so none are applied.
    if (!HasRightsTable())
        return;
    // A database without SUB_ROLE simply has no sub-roles: its statement fails and is not an error.
    try {
        fsubRoleSDS.Load(DatabaseName, QStringLiteral("Select * from Sub_Role where Sub_Role_name=:ROLE"),
                         {{QStringLiteral("ROLE"), aRole}});
        FHasSubRoleTable = true;
    } catch (const std::exception&) {
        FHasSubRoleTable = false;
        fsubRoleSDS.Clear();
    }
    if (FHasSubRoleTable) {
        aMasterRole = fsubRoleSDS.RowCount() > 0 ? fsubRoleSDS.FirstRowValue(QStringLiteral("ROLE_NAME")) : QString();
        fsubRoleSDS.Load(DatabaseName,
                         QStringLiteral("Select * from TVN_Role_Data where (Role_Name=:ROLE)") + typeCondition,
                         withRole(aRole));
    }
    fRoleSDS.Load(DatabaseName, QStringLiteral("Select * from tvn_Role_Data where (Role_name=:ROLE) ") + typeCondition,
                  withRole(aMasterRole));
    fDefaultSDS.Load(DatabaseName,
                     QStringLiteral("Select * from tvn_Role_Data where (Role_name=:ROLE)") + typeCondition,
                     withRole(DefaultRoleName));
    // A role change loads new rights: the administrator test must follow the current role.
    FIsAdminRole = CurrentRole() == AdminRoleName;
}

bool TtvnDatabase::RightsLoaded() const {
    return fRoleSDS.Loaded() && fDefaultSDS.Loaded() && (!FHasSubRoleTable || fsubRoleSDS.Loaded());
}

int TtvnDatabase::GetRoleProps(const QString& objectName, const QString& subObjectName) const {
    if (FHasSubRoleTable && fsubRoleSDS.RowCount() > 0)
        if (auto flags = fsubRoleSDS.Find(objectName, subObjectName))
            return *flags;
    if (auto flags = fRoleSDS.Find(objectName, subObjectName))
        return *flags;
    if (FIsAdminRole)
        return -1;
    if (auto flags = fDefaultSDS.Find(objectName, subObjectName))
        return *flags;
    return -1;
}

bool TtvnDatabase::IsAdminRole() {
    FIsAdminRole = CurrentRole() == AdminRoleName;
    if (!RightsLoaded())
        return FIsAdminRole;
    if (FIsAdminRole)
        return true;
    const QString object = QStringLiteral("OPTION"), subObject = QStringLiteral("$ADMINOPTION");
    if (fRoleSDS.Find(object, subObject))
        return true;
    return FHasSubRoleTable && fsubRoleSDS.Find(object, subObject).has_value();
}

void TtvnDatabase::SetDataControls(QWidget* aForm, bool clearAll, bool setDatasetsReadOnly) {
    FIsAdminRole = CurrentRole() == AdminRoleName;
    if (FIsAdminRole && !InDebug)
        return;
    if (SecurityType == stCustom) {
        if (OnCustomSetDataControls)
            OnCustomSetDataControls(aForm, clearAll);
        else
            ShowMessage(QStringLiteral("Programmer error: Custom security requires OnCustomSetDataControls event procedure."));
        return;
    }
    if (!aForm || !RightsLoaded())
        return;
    if (Handlers().rights)
        Handlers().rights(*this, aForm, clearAll, setDatasetsReadOnly);
}

void TtvnDatabase::ResetMenu(QObject* menu) {
    if (SecurityType == stCustom) {
        // As for the screens, custom security without its handler is the programmer's mistake.
        if (OnCustomResetMenu)
            OnCustomResetMenu(menu);
        else
            ShowMessage(QStringLiteral("Programmer error: Custom security requires OnCustomResetMenu event procedure."));
        return;
    }
    if (menu && Handlers().menuReset)
        Handlers().menuReset(menu);
}
