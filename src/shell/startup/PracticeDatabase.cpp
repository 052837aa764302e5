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
#include <tuple>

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

namespace {

// The aliases that decide which database a start opens, as this user's data file and the shared data
// file beside the program name them.
struct TStartAliases {
    QString practice;     // the practice database this user works on
    QString production;   // the office's database; empty when none is named
    bool practiceNamed = false;  // a file names the practice database (nothing is to be written)
};

bool IsServerConnection(const QString& connection) { return connection.contains(u':'); }

bool SameConnection(const QString& a, const QString& b) {
    if (IsServerConnection(a) || IsServerConnection(b))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return AbsolutePath(a) == AbsolutePath(b);
}

TStartAliases ReadStartAliases(const TIniFile& dataFile, const TIniFile& userFile, const QString& practicePath) {
    const QString section = QStringLiteral("Aliases");
    const auto read = [&section](const TIniFile& file, const char* alias) {
        return file.ReadString(section, QString::fromLatin1(alias), QString()).trimmed();
    };
    const QString userPractice = read(userFile, kPracticeAlias);
    const QString sharedPractice = read(dataFile, kPracticeAlias);
    const QString userApplication = read(userFile, kApplicationAlias);
    const QString sharedApplication = read(dataFile, kApplicationAlias);

    TStartAliases aliases;
    // A practice database on a server is the office's to share. A file path in the shared file is the
    // practice database of whichever user started first (earlier starts wrote it there): another
    // user's, never this one's.
    const QString officePractice = IsServerConnection(sharedPractice) ? sharedPractice : QString();
    aliases.practiceNamed = !userPractice.isEmpty() || !officePractice.isEmpty();
    aliases.practice = !userPractice.isEmpty() ? userPractice : !officePractice.isEmpty() ? officePractice : practicePath;
    aliases.production = userApplication;
    // An application alias that names the shared file's own practice file was written with it by such
    // a start: that workstation had no production database.
    if (aliases.production.isEmpty() && !sharedApplication.isEmpty() &&
        !(!sharedPractice.isEmpty() && !IsServerConnection(sharedPractice) && SameConnection(sharedApplication, sharedPractice)))
        aliases.production = sharedApplication;
    if (!aliases.production.isEmpty() && SameConnection(aliases.production, aliases.practice))
        aliases.production.clear();
    return aliases;
}

}  // namespace

QString EnsurePracticeDatabase() {
    TIniFile data(TDatabase::DataFilePath());
    TIniFile user(TDatabase::UserDataFilePath());
    return EnsurePracticeDatabase(data, user, PracticeDatabasePath());
}

QString EnsurePracticeDatabase(TIniFile& dataFile, TIniFile& userFile, const QString& practicePath) {
    const QString practiceAlias = QString::fromLatin1(kPracticeAlias);
    const QString alias = QString::fromLatin1(kApplicationAlias);
    const TStartAliases aliases = ReadStartAliases(dataFile, userFile, practicePath);
    const QString& practice = aliases.practice;
    const QString connection = aliases.production.isEmpty() ? practice : aliases.production;

    // A bare path is a file of the embedded engine. Only the practice database is made here: a missing
    // file elsewhere is an office's database whose share is not reachable, and a fresh sample database
    // in its place would be taken for the office's data. A server's database is never created here.
    // Nothing is written or made before both are known to be sound.
    const auto missing = [](const QString& path) { return !IsServerConnection(path) && !QFileInfo::exists(path); };
    for (const auto& [name, path, file] : {std::tuple{practiceAlias, practice, &userFile}, std::tuple{alias, connection, &dataFile}})
        if (missing(path) && AbsolutePath(path) != AbsolutePath(practicePath))
            throw EPracticeDatabaseError(
                QStringLiteral("The database of the alias %1, \"%2\", does not exist.\n\nCheck that the folder "
                               "holding it is reachable (a network share may not be mounted), or correct the "
                               "alias in \"%3\". Only the practice database is created by the program.")
                    .arg(name, path, name == practiceAlias ? userFile.FileName() : dataFile.FileName()));

    // The practice database's path is this user's: it goes to the user's own data file, never to the
    // shared one (which another user, or a user who cannot write the program's folder, shares).
    if (!aliases.practiceNamed) {
        QDir().mkpath(QFileInfo(userFile.FileName()).absolutePath());
        userFile.WriteString(QStringLiteral("Aliases"), practiceAlias, practice);
    }
    if (missing(practice)) {
        QDir().mkpath(QFileInfo(practice).absolutePath());
        CreatePracticeDatabase(practice);
    }
    return connection;
}

bool ApplicationAliasIsPracticeDatabase() {
    try {
        const TIniFile data(TDatabase::DataFilePath());
        const TIniFile user(TDatabase::UserDataFilePath());
        // A practice database that no file names yet is the one the first start makes.
        QString practice = TDatabase::AliasConnectionString(QString::fromLatin1(kPracticeAlias));
        if (practice.isEmpty())
            practice = PracticeDatabasePath();
        const TStartAliases aliases = ReadStartAliases(data, user, practice);
        return aliases.production.isEmpty();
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
