#include "platform/application/WorkstationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& Folder() {
    static QString folder;
    return folder;
}
}  // namespace

void SetWorkstationSettingsFolder(const QString& folder) { Folder() = folder; }

QString WorkstationSettingsFolder() { return Folder(); }

QString WorkstationSettingsBase() {
    const QString program = QCoreApplication::applicationFilePath();
    if (Folder().isEmpty())
        return program;
    return QDir(Folder()).filePath(QFileInfo(program).fileName());
}
