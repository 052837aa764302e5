#include "AdminFixture.h"

#include "db/login/ServiceAccount.h"
#include "shell/users/SysdbaPassword.h"

QString AdminFixture::UtilitiesFile() { return UtilitiesIniFolder() + u'/' + UtilitiesIniFileName(); }

void ServerAdminFixture::CreateServiceAccount(const QString& password) {
    AsAdministrator({QStringLiteral("create user DIZA password '%1' grant admin role using plugin Srp").arg(password)});
}

TtvnDatabase& ServerAdminFixture::ConnectAsService(const QString& currentUser) {
    return Connect(ServiceUserName(), ServiceUserPassword(), QStringLiteral("SERVED"), currentUser,
                   QStringLiteral("RDB$ADMIN"));
}
