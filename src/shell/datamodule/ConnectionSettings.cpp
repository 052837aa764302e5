#include "shell/datamodule/ConnectionSettings.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

QString DatabasePathOf(const QString& connectionString) {
    const qsizetype colon = connectionString.indexOf(u':');
    return colon < 0 ? connectionString : connectionString.mid(colon + 1);
}

QString ServerOf(const QString& connectionString) {
    qsizetype end = connectionString.size();
    for (QChar stop : {QChar(u':'), QChar(u'/')}) {
        const qsizetype at = connectionString.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return connectionString.left(end);
}

QString OstrivoShareIn(const QString& programFolder) {
    const QString source =
        TIniFile(QDir(programFolder).filePath(QStringLiteral("VerCheck.ini")))
            .ReadString(QStringLiteral("Main"), QStringLiteral("SourcePath"), QString())
            .trimmed();
    if (source.isEmpty())
        return QStringLiteral("OstrivoExp");
    // The folder above the source path: the source path with "..", made whole, names it last.
    QString path = source;
    path.replace(u'\\', u'/');
    if (!path.endsWith(u'/'))
        path += u'/';
    path = QDir::cleanPath(path + QStringLiteral(".."));
    return QFileInfo(path).fileName();
}

QString MainDirFromConnectionString(const QString& dataIniPath, const QString& alias, const QString& share) {
    return MainDirOfConnection(TIniFile(dataIniPath).ReadString(QStringLiteral("Aliases"), alias, QString()), share);
}

QString MainDirOfConnection(const QString& connection, const QString& share) {
    if (connection.isEmpty())
        return {};
    // A database file of the embedded engine has no server: its main directory is the file's folder,
    // not a share of a server without a name.
    const QString server = ServerOf(connection);
    if (server.isEmpty())
        return QFileInfo(connection).absolutePath() + u'/';
    return QStringLiteral("\\\\") + server + u'\\' + share + u'\\';
}

QString TestProgramAlias(const QString& programFileName, const QString& alias) {
    if (!programFileName.startsWith(QLatin1String("TEST_")) || alias.contains(QLatin1String("TEST_")))
        return alias;
    return QStringLiteral("TEST_") + alias;
}
