/*
 * Finds the folder of shipped report files and copies the ones an installation lacks, file by
 * file, so it can be run again at will.
 */
#include "shell/startup/StandardReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ShippedReportsFolder() {
    const QString fromEnvironment = qEnvironmentVariable("OSTRIVO_STANDARD_REPORTS_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral(OSTRIVO_STANDARD_REPORTS_DIR);
}

QStringList InstallStandardReports(const QString& standardFolder, const QString& shippedFolder) {
    QStringList copied;
    const QDir shipped(shippedFolder);
    // A blank target or a missing source gives an empty list, not an error.
    if (standardFolder.trimmed().isEmpty() || !shipped.exists())
        return copied;
    QDir target(standardFolder);
    if (!target.exists() && !QDir().mkpath(standardFolder))
        return copied;
    for (const QString& name : shipped.entryList(QDir::Files, QDir::Name)) {
        const QString destination = target.filePath(name);
        // QFileInfo::exists follows links, so a link whose target is gone needs the second test to
        // count as present.
        if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
            continue;
        if (!QFile::copy(shipped.filePath(name), destination))
            continue;
        // The copy is the office's to edit, whatever the shipped file's permissions were.
        QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
        copied << name;
    }
    return copied;
}
