/*
 * Supplies the folder test and the ping that the library calls through its two hooks, set by
 * InstallOptionStoreServices. PingHost resolves the name once and then tries the probe up to three
 * times, using SystemPingProbe unless SetPingProbe has put another in place. UNCDirectoryExists
 * combines both for network paths.
 */
#include "components/utilities/OptionStoreServices.h"

#include "framework/genutil/tvnLibUtils.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace {

constexpr int kPingTimeoutMs = 500;
constexpr int kPingTries = 3;

// The static is created on first use, so a probe can be set however early the call comes.
TPingProbe& Probe() {
    static TPingProbe probe;
    return probe;
}

// Gives -1 when the path has no separator, so callers adding 1 start at position 0.
qsizetype LastSeparator(const QString& path) { return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')); }

// The path up to and including its last separator; a path without an extension is a folder first.
QString FolderPart(const QString& path) {
    // "/data/reports" gives "/data/reports/", "/data/a.txt" gives "/data/", and a bare "a.txt"
    // gives empty text.
    QString p = path.trimmed();
    const QString last = p.mid(LastSeparator(p) + 1);
    if (!last.contains(u'.') && !p.endsWith(u'/') && !p.endsWith(u'\\'))
        p += u'/';
    return p.left(LastSeparator(p) + 1);
}

// The first IPv4 address of the name; empty when it has none.
QString ResolveIPv4(const QString& host) {
    if (host.trimmed().isEmpty())
        return QString();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_RAW;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.trimmed().toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return QString();
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    // The address points into the resolver's list, so it must be turned into text before the list
    // is freed.
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return QString::fromLatin1(text);
}

}  // namespace

bool DirectoryExistsTest(const QString& path) {
    // Tested on the whole path first, because FolderPart would cut "/data/v1.2" down to "/data/".
    if (!path.trimmed().isEmpty() && QFileInfo(path.trimmed()).isDir())
        return true;  // a folder whose name has a dot
    const QString folder = FolderPart(path);
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    return info.exists() && info.isDir();
}

bool SystemPingProbe(const QString& ipv4, int timeoutMs) {
    QProcess ping;
    // Sends one request with numeric output; the timeout is passed in seconds, so 500 ms becomes
    // "0.5".
    ping.start(QStringLiteral("ping"), {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"),
                                        QStringLiteral("-W"), QString::number(timeoutMs / 1000.0, 'f', 1), ipv4});
    if (!ping.waitForStarted(timeoutMs))
        return false;
    // The extra second lets ping reach its own timeout and exit before it is killed. The short
    // wait after the kill lets the process end before the QProcess is destroyed.
    if (!ping.waitForFinished(timeoutMs + 1000)) {
        ping.kill();
        ping.waitForFinished(200);
        return false;
    }
    return ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
}

void SetPingProbe(TPingProbe probe) { Probe() = std::move(probe); }

bool PingHost(const QString& host) {
    const QString address = ResolveIPv4(host);
    if (address.isEmpty())
        return false;
    // The first answer ends the loop, so only a silent host costs all three tries.
    for (int i = 0; i < kPingTries; ++i) {
        const bool answered = Probe() ? Probe()(address, kPingTimeoutMs) : SystemPingProbe(address, kPingTimeoutMs);
        if (answered)
            return true;
    }
    return false;
}

bool UNCDirectoryExists(const QString& path) {
    const QString folder = FolderPart(path);
    QString host;
    if (folder.contains(QLatin1String("\\\\")) || folder.startsWith(QLatin1String("//"))) {
        // For "//srv/share" the folder is "//srv/share/", the rest "srv/share/" and the host
        // "srv". Without a host the answer is false, even if the folder exists locally.
        const QString rest = folder.mid(2, 100);
        const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[\\\\/]")));
        host = end < 0 ? rest : rest.left(end);
    }
    if (host.isEmpty())
        return false;
    PingHost(host);  // the answer does not matter: the folder is tested either way
    return DirectoryExistsTest(folder);
}

void InstallOptionStoreServices() {
    OnLibDirectoryExists = [](const QString& folder) { return DirectoryExistsTest(folder); };
    OnLibPingHost = [](const QString& host) { return PingHost(host); };
}
