#include "shell/startup/PracticeDatabase.h"

#include "db/access/NoBDE.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/ini/IniFile.h"
#include "platform/settings/SecretSettings.h"
#include "shell/maintenance/MaintenanceRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <signal.h>

namespace {

QString AbsolutePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// ".practice.fdb.building-<process id>": hidden, and never taken for a database by a person.
QString BuildingPrefix(const QString& fileName) { return u'.' + fileName + QStringLiteral(".building-"); }

bool ProcessIsAlive(qint64 pid) { return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno != ESRCH); }

// Files left by creations whose process is gone (killed, or the machine went down).
void RemoveAbandonedBuilds(const QDir& folder, const QString& fileName) {
    const QString prefix = BuildingPrefix(fileName);
    const QStringList leftovers = folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden);
    for (const QString& name : leftovers) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
        if (ok && !ProcessIsAlive(pid))
            QFile::remove(folder.filePath(name));
    }
}

// The default staff user, with full rights, so that a new installation can be entered at all.
TSchemaSeedRow DefaultStaffUser() {
    const QString user = TSecretSettings::Value(QStringLiteral("DefaultStaffUserName")).toUpper();
    const QString password = StaffPasswordDigest(TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword")));
    return {QStringLiteral(
                "insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME, LOGIN_PASSWORD, MEMBER_SECURITY_LEVEL, "
                "REFERRAL_SECURITY_LEVEL, GRIEVANCE_SECURITY_LEVEL, ACTIVITY_SECURITY_LEVEL, "
                "EMPLOYER_SECURITY_LEVEL, CODE_SECURITY_LEVEL, SYSTEM_SECURITY_LEVEL, REPORTS_SECURITY_LEVEL, "
                "COMMUNICATIONS_SECURITY_LEVEL, BALANCE_SECURITY_LEVEL, UNRESTRICTEDSSN) "
                "values (?, ?, ?, ?, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 'F')"),
            {user, QStringLiteral("Default user"), user, password}};
}

}  // namespace

QString PracticeDatabasePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/practice.fdb");
}

QString EnsurePracticeDatabase() {
    TIniFile data(TDatabase::DataFilePath());
    return EnsurePracticeDatabase(data, PracticeDatabasePath());
}

QString EnsurePracticeDatabase(TIniFile& dataFile, const QString& practicePath) {
    const QString section = QStringLiteral("Aliases");
    const QString practiceAlias = QString::fromLatin1(kPracticeAlias);
    const QString alias = QString::fromLatin1(kApplicationAlias);
    const QString namedPractice = dataFile.ReadString(section, practiceAlias, QString()).trimmed();
    const QString namedConnection = dataFile.ReadString(section, alias, QString()).trimmed();
    const QString practice = namedPractice.isEmpty() ? practicePath : namedPractice;
    const QString connection = namedConnection.isEmpty() ? practice : namedConnection;

    // A bare path is a file of the embedded engine. Only the practice database is made here: a missing
    // file elsewhere is an office's database whose share is not reachable, and a fresh sample database
    // in its place would be taken for the office's data. A server's database is never created here.
    // Nothing is written or made before both are known to be sound.
    const auto missing = [](const QString& path) { return !path.contains(u':') && !QFileInfo::exists(path); };
    for (const auto& [name, path] : {std::pair{practiceAlias, practice}, std::pair{alias, connection}})
        if (missing(path) && AbsolutePath(path) != AbsolutePath(practicePath))
            throw EPracticeDatabaseError(
                QStringLiteral("The database of the alias %1, \"%2\", does not exist.\n\nCheck that the folder "
                               "holding it is reachable (a network share may not be mounted), or correct the "
                               "alias in \"%3\". Only the practice database is created by the program.")
                    .arg(name, path, dataFile.FileName()));

    if (namedPractice.isEmpty())
        dataFile.WriteString(section, practiceAlias, practice);
    if (namedConnection.isEmpty())
        dataFile.WriteString(section, alias, connection);
    if (missing(practice)) {
        QDir().mkpath(QFileInfo(practice).absolutePath());
        CreatePracticeDatabase(practice);
    }
    return connection;
}

bool ApplicationAliasIsPracticeDatabase() {
    const QString dataFile = TDatabase::DataFilePath();
    if (dataFile.isEmpty() || !QFileInfo::exists(dataFile))
        return false;
    try {
        TIniFile data(dataFile);
        const QString section = QStringLiteral("Aliases");
        const QString practice = data.ReadString(section, QString::fromLatin1(kPracticeAlias), QString()).trimmed();
        const QString application = data.ReadString(section, QString::fromLatin1(kApplicationAlias), QString()).trimmed();
        if (practice.isEmpty() || application.isEmpty())
            return false;
        if (practice.contains(u':') || application.contains(u':'))
            return practice.compare(application, Qt::CaseInsensitive) == 0;
        return AbsolutePath(practice) == AbsolutePath(application);
    } catch (const std::exception&) {
        return false;
    }
}

void CreatePracticeDatabase(const QString& path) {
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    RemoveAbandonedBuilds(folder, target.fileName());
    const QString building =
        folder.filePath(BuildingPrefix(target.fileName()) + QString::number(QCoreApplication::applicationPid()));
    QFile::remove(building);
    try {
        TSchemaBuilder builder;
        // A database made from this release's schema needs none of the release's modifications.
        builder.SetSeedRows({DefaultStaffUser(),
                             {QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('DBVersion', ?)"),
                              {QString::number(RequiredDatabaseVersion(), 'f', 2)}}});
        builder.CreateDatabase(building, true);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // Another start of the program that finished first keeps its database; this one's goes.
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        if (!QFileInfo::exists(path))
            throw EPracticeDatabaseError(
                QStringLiteral("The practice database could not be stored as \"%1\".").arg(path));
    }
}
