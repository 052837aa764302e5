/*
 * Finds files by probing folders in order and works on path texts in both Windows and native form.
 * The help lookup builds on that search: it finds the settings file, reads a folder from it and
 * joins the bare file name to that folder, giving back its input when a step yields nothing.
 */
#include "querywriter/vocabulary/SystemFiles.h"

#include "platform/ini/IniFile.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString FindSystemFile(const QString& name) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString there = QDir(folder).filePath(name);
        if (QFileInfo::exists(there))
            return there;
    }
    return name;
}

QString HelpFilePath(const QString& helpFile) {
    const QString settings = FindSystemFile(QStringLiteral("MARLOX.INI"));
    // A result equal to the bare name means the search found nothing; without this test a file of
    // that name in the current folder would be taken.
    if (settings == u"MARLOX.INI" || !QFileInfo::exists(settings))
        return helpFile;
    const QString folder = TIniFile(settings).ReadString(QStringLiteral("Settings"), QStringLiteral("HELP"), QString());
    if (folder.isEmpty())
        return helpFile;
    // Backslashes become slashes so that fileName() can cut the folder from a Windows path too:
    // "C:\help\query.hlp" leaves "query.hlp".
    return QDir(folder).filePath(QFileInfo(QString(helpFile).replace(u'\\', u'/')).fileName());
}

bool IsPathName(const QString& text) {
    return text.mid(1, 2) == u":\\" || text.startsWith(u"\\\\") || QDir::isAbsolutePath(text);
}

QString AddPathBackslash(const QString& text) {
    if (!IsPathName(text) || text.endsWith(u'/') || text.endsWith(u'\\'))
        return text;
    return text + (text.contains(u'\\') ? u'\\' : u'/');
}

QString HelpNotAvailableText() { return NotAvailableText(QStringLiteral("The query writer's help files are")); }
