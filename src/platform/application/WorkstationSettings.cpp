/*
 * Holds one folder name for the whole process and builds the settings paths from it, using the
 * user's settings folder while it is empty.
 */
#include "platform/application/WorkstationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& Folder() {
    static QString folder;
    return folder;
}
}  // namespace

void SetWorkstationSettingsFolder(const QString& folder) { Folder() = folder; }

QString WorkstationSettingsFolder() { return Folder(); }

QString WorkstationFilesFolder() {
    QString folder = Folder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // mkpath also succeeds when the folder exists, so this can run on each call.
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

QString WorkstationSettingsBase() {
    return QDir(WorkstationFilesFolder()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}
