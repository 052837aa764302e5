#include "shell/startup/PracticeDatabase.h"

#include "db/access/NoBDE.h"
#include "db/crypto/HashUtils.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/ini/IniFile.h"
#include "platform/settings/SecretSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The default staff user, with full rights, so that a new installation can be entered at all.
void AddDefaultStaffUser() {
    TDatabase database;
    database.AliasName = QString::fromLatin1(kPracticeAlias);
    database.DatabaseName = QStringLiteral("OstrivoPracticeSetUp");
    database.Open();
    TQuery insert;
    insert.SetDatabaseName(database.DatabaseName);
    insert.SetSQLText(QStringLiteral(
        "insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME, LOGIN_PASSWORD, MEMBER_SECURITY_LEVEL, "
        "REFERRAL_SECURITY_LEVEL, GRIEVANCE_SECURITY_LEVEL, ACTIVITY_SECURITY_LEVEL, EMPLOYER_SECURITY_LEVEL, "
        "CODE_SECURITY_LEVEL, SYSTEM_SECURITY_LEVEL, REPORTS_SECURITY_LEVEL, COMMUNICATIONS_SECURITY_LEVEL, "
        "BALANCE_SECURITY_LEVEL, UNRESTRICTEDSSN) values (:CODE, :NAME, :CODE, :PASSWORD, 2, 2, 2, 2, 2, 2, 2, 2, "
        "2, 2, 'F')"));
    const QString user = TSecretSettings::Value(QStringLiteral("DefaultStaffUserName")).toUpper();
    insert.ParamByName(QStringLiteral("CODE")).SetAsString(user);
    insert.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Default user"));
    insert.ParamByName(QStringLiteral("PASSWORD"))
        .SetAsString(EncryptWithAppKey(TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword"))));
    insert.ExecSQL();
    database.Close();
}

}  // namespace

QString EnsurePracticeDatabase() {
    TIniFile data(TDatabase::DataFilePath());
    const QString practiceAlias = QString::fromLatin1(kPracticeAlias);
    QString practice = data.ReadString(QStringLiteral("Aliases"), practiceAlias, QString()).trimmed();
    if (practice.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QDir().mkpath(folder);
        practice = folder + QStringLiteral("/practice.fdb");
        data.WriteString(QStringLiteral("Aliases"), practiceAlias, practice);
    }
    const QString alias = QString::fromLatin1(kApplicationAlias);
    QString connection = data.ReadString(QStringLiteral("Aliases"), alias, QString()).trimmed();
    if (connection.isEmpty()) {
        connection = practice;
        data.WriteString(QStringLiteral("Aliases"), alias, connection);
    }
    // A bare path is a file of the embedded engine; make it when it is missing. A server's database
    // is the office's own and is never created here.
    const bool local = !practice.contains(u':');
    if (local && !QFileInfo::exists(practice)) {
        TSchemaBuilder().CreateDatabase(practice, true);
        AddDefaultStaffUser();
    }
    return connection;
}
