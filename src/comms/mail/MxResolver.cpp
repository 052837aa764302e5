#include "comms/mail/MxResolver.h"

#include <QDnsLookup>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

namespace {

// One question to the DNS server (the system's resolver when none is named), 4000 ms at most.
void Ask(QDnsLookup& lookup, const QString& dnsServer) {
    if (!dnsServer.trimmed().isEmpty()) {
        const QHostAddress server(dnsServer.trimmed());
        if (server.isNull())
            throw EDnsError(QStringLiteral("The DNS server \"%1\" is no address.").arg(dnsServer));
        lookup.setNameserver(server);
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&lookup, &QDnsLookup::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(4000);
    lookup.lookup();
    if (!lookup.isFinished())
        loop.exec();
    if (!lookup.isFinished()) {
        lookup.abort();
        throw EDnsError(QStringLiteral("The DNS server gave no answer within 4000 ms."));
    }
}

}  // namespace

QList<TMxRecord> TDnsMxResolver::LookupMx(const QString& dnsServer, const QString& domain) {
    QDnsLookup lookup(QDnsLookup::MX, domain);
    Ask(lookup, dnsServer);
    if (lookup.error() == QDnsLookup::NotFoundError)
        return {};
    if (lookup.error() != QDnsLookup::NoError)
        throw EDnsError(lookup.errorString());
    QList<TMxRecord> records;
    for (const QDnsMailExchangeRecord& record : lookup.mailExchangeRecords())
        records.append({int(record.preference()), record.exchange()});
    return records;
}

QString TDnsMxResolver::LookupPtr(const QString& dnsServer, const QString& address) {
    const QHostAddress host(address);
    if (host.isNull() || host.protocol() != QAbstractSocket::IPv4Protocol)
        throw EDnsError(QStringLiteral("\"%1\" is no IPv4 address.").arg(address));
    const QStringList parts = address.split(u'.');
    QString reversed;
    for (auto it = parts.crbegin(); it != parts.crend(); ++it)
        reversed += *it + u'.';
    QDnsLookup lookup(QDnsLookup::PTR, reversed + QStringLiteral("in-addr.arpa"));
    Ask(lookup, dnsServer);
    if (lookup.error() != QDnsLookup::NoError)
        throw EDnsError(lookup.errorString());
    const auto records = lookup.pointerRecords();
    return records.isEmpty() ? QString() : records.first().value();
}
