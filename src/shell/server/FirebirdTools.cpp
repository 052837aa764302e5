/*
 * Finds Firebird's command-line tools and runs one as a child process, giving back its exit code
 * and its output. LocateFirebirdTools supplies the paths, and a caller checks for an empty one
 * before passing it to RunFirebirdTool, which blocks until the tool ends or its time is up.
 */
#include "shell/server/FirebirdTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString Find(const QString& name, const QString& programFolder) {
    const QString beside = QDir(programFolder).filePath(name);
    if (QFileInfo(beside).isExecutable())
        return beside;
    QString found = QStandardPaths::findExecutable(name);
    // PATH may lack Firebird's own folder, so two usual places are tried last.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/opt/firebird/bin")});
    return found;
}

}  // namespace

TFirebirdTools LocateFirebirdTools(const QString& programFolder) {
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return TFirebirdTools{Find(QStringLiteral("gbak"), folder), Find(QStringLiteral("gfix"), folder)};
}

QString FirebirdToolsMissingMessage() {
    return QStringLiteral("This function is not available. ") + QStringLiteral("Firebird utility files are not available.");
}

int RunFirebirdTool(const QString& program, const QStringList& arguments, const TToolLogin& login, QString& output,
                    int timeoutMs) {
    QStringList args = arguments;
    if (!login.user.isEmpty())
        args << QStringLiteral("-user") << login.user;
    if (!login.role.isEmpty())
        args << QStringLiteral("-role") << login.role;
    if (!login.password.isEmpty())
        args << QStringLiteral("-fetch_password") << QStringLiteral("stdin");
    QProcess process;
    // Errors and normal messages arrive in one stream, in the order read.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        output = process.errorString();
        return -1;
    }
    if (!login.password.isEmpty())
        process.write(login.password.toUtf8() + '\n');
    // Closing the input gives the tool an end of file, so it cannot wait for more.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(timeoutMs);
    output = QString::fromLocal8Bit(process.readAll());
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    // A crashed process has no valid exit code, so it counts as -1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
