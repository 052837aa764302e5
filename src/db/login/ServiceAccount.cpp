/*
 * Supplies the names and configured passwords of the database accounts and tells from a
 * connection's parameters whether it uses the embedded engine.
 */
#include "db/login/ServiceAccount.h"

#include "db/access/NoBDEDatabase.h"
#include "db/connection/ServerProbe.h"
#include "platform/StringListValues.h"
#include "platform/settings/SecretSettings.h"

QString ServiceUserName() { return QStringLiteral("DIZA"); }

QString ServiceUserPassword() { return TSecretSettings::Value(QStringLiteral("ServiceUserPassword")); }

QString DatabaseAdminUserName() { return QStringLiteral("SYSDBA"); }

bool IsDatabaseAdminUser(const QString& userName) {
    return userName.trimmed().compare(DatabaseAdminUserName(), Qt::CaseInsensitive) == 0;
}

QString DatabaseAdminSettingName() { return QStringLiteral("DatabaseAdminPassword"); }

QString DatabaseAdminPassword() { return TSecretSettings::Value(DatabaseAdminSettingName()); }

bool IsEmbeddedConnection(const TDatabase& database) {
    // Looks at the Database parameter alone, so the connection need not be open. A host:path value
    // yields a server address and gives false.
    return !ServerAddressOf(ValueOfName(database.Params, QStringLiteral("Database")).trimmed()).has_value();
}
