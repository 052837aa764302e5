/*
 * Keeps a program path to one running copy with a lock file and a local socket, both named from
 * the path. The constructor only prepares them; Acquire tries the lock and then listens, runs
 * without the server, or knocks on the holder and returns false. The connection itself is the
 * message: the listening side calls OnComeForward for it without reading the bytes, and needs a
 * running event loop to notice it.
 */
#include "shell/startup/SingleInstance.h"

#include "platform/registry/RegistryStore.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

// Local socket names are file names: a long path is shortened to a digest of its name.
QString EndpointName(const QString& instanceName) {
    // An 80-character name is used unchanged; a longer one becomes "ostrivo_" and 40 hexadecimal
    // digits, 48 characters for a path of any length.
    if (instanceName.size() <= 80)
        return instanceName;
    return QStringLiteral("ostrivo_") +
           QString::fromLatin1(QCryptographicHash::hash(instanceName.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString LockFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

const QByteArray kComeForward = "come forward";

}  // namespace

QString InstanceNameOf(const QString& programPath) {
    QString name = programPath;
    // "C:\Apps\a.exe" becomes "C__Apps_a.exe".
    for (QChar separator : {QChar(u'/'), QChar(u'\\'), QChar(u':')})
        name.replace(separator, u'_');
    return name;
}

QString StartupOptionsKey(const QString& programPath) {
    const QString file = QFileInfo(programPath).fileName();
    // "Ostrivo.Express.exe" gives "Ostrivo"; a name without a dot is used whole.
    const qsizetype dot = file.indexOf(u'.');
    return QStringLiteral("Software\\TVN\\Ostrivo\\") + (dot < 0 ? file : file.left(dot)) +
           QStringLiteral("\\Options\\Startup");
}

QString AlreadyRunningText() {
    return QStringLiteral("%1 is already running on this computer: its window has been asked to come to the front.")
        .arg(QApplication::applicationDisplayName());
}

bool MultipleAppsAllowed(const QString& programPath) {
    TRegistry registry;
    if (!registry.OpenKey(StartupOptionsKey(programPath), false))
        return false;
    return registry.ValueExists(QStringLiteral("AllowMultipleApps")) &&
           registry.ReadString(QStringLiteral("AllowMultipleApps")) == QLatin1String("1");
}

TSingleInstanceGuard::TSingleInstanceGuard(const QString& programPath, QObject* parent)
    : QObject(parent), programPath_(programPath), instanceName_(InstanceNameOf(programPath)) {
    lock_ = std::make_unique<QLockFile>(QDir(LockFolder()).filePath(EndpointName(instanceName_) + QStringLiteral(".lock")));
    OnComeForward = [this] { ComeForward(); };
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* knock = server_.nextPendingConnection()) {
            connect(knock, &QLocalSocket::disconnected, knock, &QObject::deleteLater);
            if (OnComeForward)
                OnComeForward();
        }
    });
}

TSingleInstanceGuard::~TSingleInstanceGuard() {
    server_.close();
    if (holdsLock_)
        lock_->unlock();
    instanceName_.clear();
}

bool TSingleInstanceGuard::Acquire() {
    const bool allowed = MultipleAppsAllowed(programPath_);
    // A timeout of zero tries once, so a second copy does not wait for the first to end.
    holdsLock_ = lock_->tryLock(0);
    if (!holdsLock_ && !allowed) {
        Knock();
        return false;
    }
    // Only the lock's holder may remove the server name; an allowed second copy doing so would
    // take it from the running one.
    if (holdsLock_) {
        // A copy that ended without closing its server leaves its name behind.
        QLocalServer::removeServer(EndpointName(instanceName_));
        server_.listen(EndpointName(instanceName_));
    }
    return true;
}

void TSingleInstanceGuard::Knock() {
    QLocalSocket socket;
    socket.connectToServer(EndpointName(instanceName_));
    if (socket.waitForConnected(1000)) {
        socket.write(kComeForward);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
}

void TSingleInstanceGuard::ComeForward() {
    // The window that takes the keys: a modal dialog on the screen, else the active window.
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // No window is active while another program has the focus, so the first visible one is taken.
    if (!window)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) {
                window = top;
                break;
            }
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}
