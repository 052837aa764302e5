/*
 * Resolves host names and IPv4 addresses through the system's resolver. LocalIPAddress and
 * AddressFromHostName share LastOfFirstAddresses, while HostNameFromAddress goes the other way.
 */
#include "components/utilities/HostLookups.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int kAddressesConsidered = 11;
constexpr std::size_t kHostNameLength = 64;

QString LastOfFirstAddresses(const QString& hostName) {
    if (hostName.isEmpty()) return QString();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once per type, which
    // would use up the count below.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(hostName.toUtf8().constData(), nullptr, &hints, &list) != 0 || !list) return QString();
    // Frees the resolver's list on every return from here on.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(list, &freeaddrinfo);
    QString last;
    int seen = 0;
    // Each hit overwrites the one before: three addresses give the third, thirteen give the
    // eleventh. Skipped entries do not count.
    for (const addrinfo* entry = list; entry && seen < kAddressesConsidered; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) last = QString::fromLatin1(text);
        ++seen;
    }
    return last;
}

}  // namespace

QString LocalIPAddress() {
    // The extra zeroed byte keeps the text terminated even when the name fills the whole length.
    char name[kHostNameLength + 1] = {};
    if (gethostname(name, kHostNameLength) != 0) return QString();
    return LastOfFirstAddresses(QString::fromLocal8Bit(name));
}

QString HostNameFromAddress(const QString& address) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    // inet_pton takes only a full dotted address, so a host name or empty text ends here.
    if (inet_pton(AF_INET, address.trimmed().toLatin1().constData(), &socketAddress.sin_addr) != 1) return QString();
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD makes an address without a name fail; without it the numeric address would come
    // back as the name.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host, sizeof host, nullptr,
                    0, NI_NAMEREQD) != 0)
        return QString();
    return QString::fromLocal8Bit(host);
}

QString AddressFromHostName(const QString& hostName) { return LastOfFirstAddresses(hostName.trimmed()); }
