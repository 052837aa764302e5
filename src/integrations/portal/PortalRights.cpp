/*
 * Finds the application connection among the session's databases and asks its role for a portal
 * right; the two named checks differ only in the right they pass.
 */
#include "integrations/portal/PortalRights.h"

#include "db/access/NoBDESession.h"
#include "db/connection/tvnDatabase.h"

TtvnDatabase* PortalRightsConnection() {
    for (int i = 0; i < Session().DatabaseCount(); ++i)
        if (auto* connection = dynamic_cast<TtvnDatabase*>(Session().Databases(i)))
            return connection;
    return nullptr;
}

bool HasPortalRight(TtvnDatabase* connection, const QString& right) {
    if (!connection)
        return false;
    // Tested before RightsLoaded(), so an administrator needs no right rows.
    if (connection->IsAdminRole())
        return true;
    // Rights that are not loaded yet count as not held.
    return connection->RightsLoaded() && connection->GetRoleProps(QStringLiteral("OPTION"), right) > 0;
}

bool MayLoginAsWebUser() { return HasPortalRight(PortalRightsConnection(), kWebDesktopLoginRight); }
bool MayAcceptWebEdits() { return HasPortalRight(PortalRightsConnection(), kWebAcceptEditsRight); }
