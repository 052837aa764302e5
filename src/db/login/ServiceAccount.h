#pragma once
// The database accounts the login works with. Every ordinary user's connection runs under the service
// account "DIZA"; only the database administrator "SYSDBA" connects as themselves. Their passwords are
// settings of the secrets file (TSecretSettings), never part of the program.
#include "db/DbExport.h"

#include <QString>

class TDatabase;

// "DIZA"
OSTRIVO_DB_EXPORT QString ServiceUserName();
// The service account's password (setting "ServiceUserPassword").
OSTRIVO_DB_EXPORT QString ServiceUserPassword();
// "SYSDBA"
OSTRIVO_DB_EXPORT QString DatabaseAdminUserName();
// True when `userName` names the database administrator. The server knows its users by name in any
// letter case (a login typed "sysdba" is the administrator), and a name read from a padded column or
// a parameter line may carry blanks: the name is compared trimmed, without regard to letter case.
OSTRIVO_DB_EXPORT bool IsDatabaseAdminUser(const QString& userName);
// The database administrator's password as the installation configured it (setting
// "DatabaseAdminPassword"). The embedded engine checks no passwords, so there the login compares an
// administrator's typed password with this one.
OSTRIVO_DB_EXPORT QString DatabaseAdminPassword();
// The name of that setting.
OSTRIVO_DB_EXPORT QString DatabaseAdminSettingName();

// True when the connection reaches its database through the embedded engine (its connection string
// names a local file rather than host:path), where an open connection proves no password.
OSTRIVO_DB_EXPORT bool IsEmbeddedConnection(const TDatabase& database);
