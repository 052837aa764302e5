/*
 * Reads the server out of a connection string and tests whether its port accepts a TCP connection.
 * ProbeServer resolves the host and tries the found addresses in turn until one answers. The
 * sockets are non-blocking, so that poll can limit the wait.
 */
#include "db/connection/ServerProbe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

std::optional<TServerAddress> ServerAddressOf(const QString& connectionString) {
    // The first colon ends the server part: "host/3051:path" gives host "host" and port 3051.
    qsizetype colon = connectionString.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    TServerAddress address;
    address.Host = connectionString.left(colon);
    qsizetype slash = address.Host.indexOf(u'/');
    if (slash >= 0) {
        bool ok = false;
        int port = address.Host.mid(slash + 1).toInt(&ok);
        // Numbers outside 1 to 65535 leave the default port, just as text does.
        if (ok && port > 0 && port < 65536)
            address.Port = port;
        // The slash part is cut off even when its port was not usable.
        address.Host = address.Host.left(slash);
    }
    return address;
}

namespace {

// Closes the socket on every way out of a loop pass, whether by continue, return or the end of the
// body.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

void ProbeServer(const TServerAddress& address, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    QByteArray host = address.Host.toUtf8();
    QByteArray port = QByteArray::number(address.Port);
    int rc = ::getaddrinfo(host.constData(), port.constData(), &hints, &found);
    if (rc != 0)
        throw std::runtime_error(std::string("Host not found: ") + gai_strerror(rc));
    // Each failure overwrites this text, so the error thrown at the end names the last address
    // tried.
    std::string lastError = "Connection failed";
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        FdCloser sock{::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol)};
        if (sock.fd < 0) {
            lastError = std::strerror(errno);
            continue;
        }
        if (::connect(sock.fd, ai->ai_addr, ai->ai_addrlen) == 0) {
            ::freeaddrinfo(found);
            return;
        }
        // EINPROGRESS is the normal answer of a non-blocking connect; other codes mean that this
        // address has already failed.
        if (errno != EINPROGRESS) {
            lastError = std::strerror(errno);
            continue;
        }
        pollfd pfd{sock.fd, POLLOUT, 0};
        // The limit holds for each address: two silent ones at 8000 ms take up to 16 seconds.
        int ready = ::poll(&pfd, 1, timeoutMs);
        if (ready == 0) {
            lastError = "Connection timed out";
            continue;
        }
        int error = 0;
        socklen_t len = sizeof error;
        // poll also reports a socket as ready when its connect failed, so SO_ERROR must be read to
        // learn the outcome.
        if (ready < 0)
            error = errno;
        else
            ::getsockopt(sock.fd, SOL_SOCKET, SO_ERROR, &error, &len);
        if (error == 0) {
            ::freeaddrinfo(found);
            return;
        }
        lastError = std::strerror(error);
    }
    ::freeaddrinfo(found);
    throw std::runtime_error(lastError);
}

QString ServerUnreachableText(const TServerAddress& address, const QString& connectionString) {
    return QStringLiteral("Could not connect to the database server at: '%1' on port %2.\r"
                          "Please verify no firewalls are blocking this connection and the server is "
                          "available on the network via TCP/IP.\r(Admin info: connection string = '")
               .arg(address.Host)
               .arg(address.Port) +
           connectionString + QStringLiteral("'.)");
}
