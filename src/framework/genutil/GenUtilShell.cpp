#include "framework/genutil/GenUtilShell.h"

#include "framework/genutil/GenUtilFiles.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;
constexpr int kPrintTimeoutMs = 60000;

// Copies in chunks so that a long copy can show its progress and be cancelled.
bool CopyWithProgress(const QString& source, const QString& target, const QString& title) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString partial = target + QStringLiteral(".part");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;

    std::unique_ptr<QProgressDialog> progress;
    const qint64 size = in.size();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progress = std::make_unique<QProgressDialog>(QFileInfo(source).fileName(), QStringLiteral("Cancel"), 0, 1000);
        progress->setWindowTitle(title);
        progress->setWindowModality(Qt::ApplicationModal);
    }
    qint64 done = 0;
    bool ok = true;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            ok = false;
            break;
        }
        if (out.write(chunk) != chunk.size()) {
            ok = false;
            break;
        }
        done += chunk.size();
        if (progress) {
            progress->setValue(size > 0 ? int(done * 1000 / size) : 1000);
            if (progress->wasCanceled()) {
                ok = false;
                break;
            }
        }
    }
    out.close();
    if (ok) {
        out.setPermissions(in.permissions());
        QFile::remove(target);
        ok = QFile::rename(partial, target);
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}

bool MoveFile(const QString& source, const QString& target, const QString& title) {
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return true;
    QFile::remove(target);
    if (QFile::rename(source, target))
        return true;
    // Across file systems a move is a copy and a delete.
    return CopyWithProgress(source, target, title) && QFile::remove(source);
}

}  // namespace

bool ShellFileOperation(const QString& source, const QString& target, int operation, bool /*animate*/,
                        const QString& progressTitle) {
    if (operation != fopCopy && operation != fopMove && operation != fopRename)
        return false;
    const QFileInfo from(source);
    if (!from.isFile() || target.isEmpty())
        return false;
    QString to = target;
    if (operation != fopRename && QFileInfo(target).isDir())
        to = QDir(target).filePath(from.fileName());
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    if (operation == fopCopy) {
        if (from.absoluteFilePath() == QFileInfo(to).absoluteFilePath())
            return false;
        return CopyWithProgress(source, to, progressTitle);
    }
    return MoveFile(source, to, progressTitle);
}

bool CopyFileWithProgress(const QString& source, const QString& target, const QString& progressTitle, bool animate) {
    return ShellFileOperation(source, target, fopCopy, animate, progressTitle);
}

int ShellExecuteAndWait(QWidget* /*owner*/, const QString& file, const QStringList& parameters, const QString& folder,
                        int /*showCommand*/, bool wait) {
    if (file.isEmpty())
        return -1;
    if (!wait) {
        qint64 pid = 0;
        QProcess::startDetached(file, parameters, folder, &pid);
        return -1;
    }
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(file, parameters);
    if (!process.waitForStarted(-1))
        return -1;
    while (process.state() != QProcess::NotRunning) {
        if (QCoreApplication::closingDown())
            return kStillActive;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        process.waitForFinished(1);
    }
    if (process.exitStatus() == QProcess::CrashExit)
        throw std::range_error("Range check error");
    return process.exitCode();
}

QString ShellResultText(int code) {
    switch (code) {
    case seOutOfResources: return QStringLiteral("System is out of resources");
    case seFileNotFound: return QStringLiteral("The specified file was not found.");
    case sePathNotFound: return QStringLiteral("The specified path was not found.");
    case seAccessDenied: return QStringLiteral("\tThe operating system denied access to the specified file.");
    case seOutOfMemory: return QStringLiteral("There was not enough memory to complete the operation.");
    case seBadFormat: return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)");
    case seAssocIncomplete: return QStringLiteral("The filename association is incomplete or invalid.");
    case seNoAssociation: return QStringLiteral("There is no application associated with the given filename extension.");
    default: return QString();
    }
}

int ShellRunDocumentAction(const QString& file, const QString& action, const QString& printerInfo, QString* detail) {
    const QFileInfo info(file);
    if (!info.exists())
        return info.absoluteDir().exists() ? seFileNotFound : sePathNotFound;
    if (!info.isReadable())
        return seAccessDenied;
    if (action.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? seOK : seNoAssociation;
    if (action.compare(QLatin1String("PRINT"), Qt::CaseInsensitive) != 0)
        return seNoAssociation;

    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return seNoAssociation;
    QStringList arguments;
    if (!printerInfo.trimmed().isEmpty())
        arguments << QStringLiteral("-d") << printerInfo.trimmed();
    arguments << info.absoluteFilePath();  // absolute, so never read as an option
    QProcess printing;
    printing.start(lp, arguments);
    if (!printing.waitForStarted(-1))
        return seNoAssociation;
    if (!printing.waitForFinished(kPrintTimeoutMs)) {
        printing.kill();
        printing.waitForFinished(-1);
        if (detail)
            *detail = QStringLiteral("The print spooler did not answer.");
        return seFailed;
    }
    if (printing.exitStatus() != QProcess::NormalExit || printing.exitCode() != 0) {
        if (detail) {
            *detail = QString::fromLocal8Bit(printing.readAllStandardError()).trimmed();
            if (detail->isEmpty())
                *detail = QStringLiteral("The print spooler refused the file.");
        }
        return seFailed;
    }
    return seOK;
}

void TGenUtilsFiles::OpenOrPrintFile(const QString& reportPathAndName, const QString& action,
                                     const QString& printerInfo) {
    try {
        const QString verb =
            action.compare(QLatin1String("OPEN"), Qt::CaseInsensitive) == 0 ? QString() : action;
        QString detail;
        const int code = ShellRunDocumentAction(reportPathAndName, verb, printerInfo, &detail);
        const QString text = code == seFailed ? detail : code < 33 ? ShellResultText(code) : QString();
        if (!text.isEmpty())
            MessageDlg(QStringLiteral("Error executing ") + reportPathAndName + QStringLiteral(": ") + u'\r' +
                           QStringLiteral("  ") + text,
                       mtError, mbOK);
    } catch (const std::exception& e) {
        throw std::runtime_error("Error:  " + std::string(e.what()));
    }
}

bool IsWordInstalled() {
    for (const char* program : {"soffice", "libreoffice", "lowriter"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return true;
    MessageDlg(QStringLiteral("To use this feature, you must have Microsoft Word installed on your computer."),
               mtWarning, mbOK);
    return false;
}
