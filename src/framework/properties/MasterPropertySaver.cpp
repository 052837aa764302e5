/*
 * Works out which ini file holds the properties of each saver type and opens it. User settings
 * live in the network folder under the program's name, while both machine types build on the
 * workstation settings path. The user ID and network folder can come from handlers on the shared
 * TMasterProperties object, so these must be set before a file name is asked for.
 */
#include "framework/properties/MasterPropertySaver.h"

#include "platform/application/WorkstationSettings.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TMasterProperties& MasterProperties() {
    static TMasterProperties master;
    return master;
}

QString RunningProgramPath() {
    return QCoreApplication::applicationFilePath();
}

// Only the file name is searched for a dot, so "/a.b/tool" with "_x.ini" gives "/a.b/tool_x.ini".
// A name whose only dot comes first, such as ".tool", is kept whole.
QString ReplaceFileExt(const QString& path, const QString& extension) {
    QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString folder = path.left(path.size() - name.size());
    return folder + stem + extension;
}

QString TMasterProperties::CurrentUserID() {
    QString user;
    if (OnGetCurrentUserID)
        OnGetCurrentUserID(nullptr, user);
    return user;
}

QString TMasterProperties::NetworkFolder() {
    // The handler receives the configured path and may leave it as it is; at design time it is not
    // asked.
    QString folder = NetworkIniFilePath;
    if (!Designing && OnGetNetworkIniFilePath)
        OnGetNetworkIniFilePath(nullptr, folder);
    // Stopping at one character keeps a bare "/" from becoming an empty path.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    // Asking for the folder can create it, parents included; an empty path skips this step.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw EPropertySaverError(QStringLiteral("Unable to find or create directory \"%1\"").arg(folder));
    return folder;
}

namespace {
[[noreturn]] void Unsupported(int saverType, const char* routine) {
    throw EPropertySaverError(QStringLiteral("Unsupported property saver type \"%1\" in TMasterProperties.%2")
                                  .arg(saverType)
                                  .arg(QString::fromLatin1(routine)));
}
}  // namespace

QString TMasterProperties::IniFileName(int saverType) {
    switch (saverType) {
    case pstUser: {
        // The program's own folder is dropped here: "tool.exe" and user "AB" give "tool_AB.ini" in
        // the network folder.
        const QString program = QFileInfo(RunningProgramPath()).fileName();
        return NetworkFolder() + u'/' + ReplaceFileExt(program, u'_' + CurrentUserID() + QStringLiteral(".ini"));
    }
    case pstMachine:
        return ReplaceFileExt(WorkstationSettingsBase(), QStringLiteral("_local.ini"));
    case pstUserMachine:
        return ReplaceFileExt(WorkstationSettingsBase(), QStringLiteral("_local_") + CurrentUserID() + QStringLiteral(".ini"));
    default:
        Unsupported(saverType, "IniFileName()");
    }
}

std::unique_ptr<TIniFile> TMasterProperties::IniFile(int saverType) {
    // Checked here too, so that the error names this routine rather than IniFileName.
    if (saverType < pstUser || saverType > pstUserMachine)
        Unsupported(saverType, "IniFile()");
    return std::make_unique<TIniFile>(IniFileName(saverType));
}
