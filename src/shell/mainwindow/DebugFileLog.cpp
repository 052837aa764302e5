/*
 * Appends messages to a text file that is opened and closed again for each one, so no handle is
 * held between calls. A failed opening changes the object's state for later calls: first the path
 * moves, then logging ends for good.
 */
#include "shell/mainwindow/DebugFileLog.h"

#include "framework/genutil/GenUtilFiles.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

TDebugFileLog::TDebugFileLog(const QString& programFolder)
    : FileName(QDir(programFolder).filePath(QStringLiteral("TVN_Debug_Log.txt"))), programFolder_(programFolder) {}

QString TDebugFileLog::LineText(const QString& message, const QString& userName) {
    return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + QStringLiteral(" User name: ") +
           (userName.isEmpty() ? QStringLiteral("Not specified") : userName) + QStringLiteral(" ") +
           QStringLiteral("; Machine: ") + GetComputerNameText() + u' ' + message;
}

void TDebugFileLog::LogMessage(const QString& message, const QString& userName, bool overrideDebug) {
    if ((!GlobalDebug && !overrideDebug) || stopped_)
        return;
    QFile file(FileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        QTextStream(&file) << LineText(message, userName) << '\n';
        return;
    }
    // The message that met the failure is not written again; the fallback serves from the next
    // call on.
    const QString fallback = QDir(programFolder_).filePath(QStringLiteral("TVN_Debug_Log.txt"));
    const bool wasFallback = QFileInfo(FileName).absoluteFilePath() == QFileInfo(fallback).absoluteFilePath();
    // An exception from the message box is swallowed, so the switch below still happens and
    // logging does not break its caller.
    try {
        ShowMessage(QStringLiteral("Problem writing debug information to filepath: ") + FileName);
    } catch (...) {
    }
    if (wasFallback)
        stopped_ = true;
    else
        FileName = fallback;
}
