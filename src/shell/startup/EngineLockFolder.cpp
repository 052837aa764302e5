#include "shell/startup/EngineLockFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>

QString UseOwnEngineLockFolder() {
    const QString named = qEnvironmentVariable("FIREBIRD_LOCK");
    if (!named.isEmpty())
        return named;
    // The user's runtime folder is private to the user and emptied at log-out, as lock files should be.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/ostrivo-firebird");
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QStringLiteral("The folder for the database engine's lock files, \"%1\", cannot be made.")
                .arg(folder)
                .toStdString());
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    return folder;
}
