#include "PracticeDatabase.h"

#include "db/access/NoBDEDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/ini/IniFile.h"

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
    const QString alias = QString::fromLatin1(kApplicationAlias);
    QString connection = dataFile.ReadString(section, alias, QString()).trimmed();
    if (connection.isEmpty()) {
        QDir().mkpath(QFileInfo(practicePath).absolutePath());
        connection = practicePath;
        dataFile.WriteString(section, alias, connection);
    }
    // A bare path is a file of the embedded engine. Only the practice database is made here: a missing
    // file elsewhere is an office's database whose share is not reachable, and a fresh sample database
    // in its place would be taken for the office's data. A server's database is never created here.
    const bool local = !connection.contains(u':');
    if (local && !QFileInfo::exists(connection)) {
        if (AbsolutePath(connection) != AbsolutePath(practicePath))
            throw EPracticeDatabaseError(
                QStringLiteral("The database of the alias %1, \"%2\", does not exist.\n\nCheck that the folder "
                               "holding it is reachable (a network share may not be mounted), or correct the "
                               "alias in \"%3\". Only the practice database is created by the program.")
                    .arg(alias, connection, dataFile.FileName()));
        CreatePracticeDatabase(connection);
    }
    return connection;
}

void CreatePracticeDatabase(const QString& path) {
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    RemoveAbandonedBuilds(folder, target.fileName());
    const QString building =
        folder.filePath(BuildingPrefix(target.fileName()) + QString::number(QCoreApplication::applicationPid()));
    QFile::remove(building);
    try {
        TSchemaBuilder().CreateDatabase(building, true);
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
