#pragma once
// The role rights of the portal's desktop side: logging in to the portal as an account's owner, and
// accepting the changes members and employers proposed on the portal. Each is a right row of its own
// (TVN_ROLE_DATA, object "OPTION", sub-objects "$WEB_DESKTOP_LOGIN" and "$WEB_ACCEPT_EDITS", FLAGS > 0);
// the administrator role holds both. Without a logged-in role neither is held.
#include "integrations/IntegrationsExport.h"

#include <QString>

class TtvnDatabase;

inline const QString kWebDesktopLoginRight = QStringLiteral("$WEB_DESKTOP_LOGIN");
inline const QString kWebAcceptEditsRight = QStringLiteral("$WEB_ACCEPT_EDITS");

// The session's first application connection, or null.
OSTRIVO_INTEGRATIONS_EXPORT TtvnDatabase* PortalRightsConnection();
OSTRIVO_INTEGRATIONS_EXPORT bool HasPortalRight(TtvnDatabase* connection, const QString& right);
OSTRIVO_INTEGRATIONS_EXPORT bool MayLoginAsWebUser();
OSTRIVO_INTEGRATIONS_EXPORT bool MayAcceptWebEdits();
