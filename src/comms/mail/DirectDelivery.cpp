// Mail method 16: one copy per recipient, straight to the first of the recipient domain's mail
// exchangers that takes a connection, by preference.
#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailMsg.h"
#include "comms/mail/MxResolver.h"
#include "platform/http/HttpClient.h"

#include <QMutex>
#include <algorithm>

namespace {

QMutex& SettingsMutex() {
    static QMutex mutex;
    return mutex;
}
QString& DnsServerSetting() {
    static QString value;
    return value;
}
QString& AddressPageSetting() {
    static QString value;
    return value;
}

}  // namespace

QString TtvnMailMsg::PublicDnsServer() {
    QMutexLocker lock(&SettingsMutex());
    return DnsServerSetting();
}
void TtvnMailMsg::SetPublicDnsServer(const QString& address) {
    QMutexLocker lock(&SettingsMutex());
    DnsServerSetting() = address;
}
QString TtvnMailMsg::WhatIsMyAddressUrl() {
    QMutexLocker lock(&SettingsMutex());
    return AddressPageSetting();
}
void TtvnMailMsg::SetWhatIsMyAddressUrl(const QString& url) {
    QMutexLocker lock(&SettingsMutex());
    AddressPageSetting() = url;
}

IMxResolver& TtvnMailMsg::Resolver() {
    if (!resolver_)
        resolver_ = std::make_shared<TDnsMxResolver>();
    return *resolver_;
}

void TtvnMailMsg::GetMXDNS(const QString& dns, const QString& domain, QStringList* servers) {
    if (!servers)
        return;
    QList<TMxRecord> records = Resolver().LookupMx(dns, domain);
    std::stable_sort(records.begin(), records.end(),
                     [](const TMxRecord& a, const TMxRecord& b) { return a.preference < b.preference; });
    servers->clear();
    for (const TMxRecord& record : records)
        servers->append(QString::number(record.preference) + u'=' + record.host);
}

QString TtvnMailMsg::GetMyInternetDNS() {
    QString address;
    try {
        const QString url = WhatIsMyAddressUrl();
        if (url.isEmpty())
            return {};
        THttpClient client;
        client.SetTimeoutSeconds(10);
        const THttpReply reply = client.Get(url);
        if (reply.status != 200)
            return {};
        const QStringList lines = reply.Lines();
        address = lines.isEmpty() ? QString() : lines.first().trimmed();
    } catch (const EHttpError&) {
        return {};
    }
    if (address.isEmpty())
        return {};
    try {
        const QString name = Resolver().LookupPtr(PublicDnsServer(), address);
        return name.isEmpty() ? address : name;
    } catch (const EDnsError&) {
        return address;
    }
}

void TtvnMailMsg::MailDirect() {
    if (UseThread()) {
        StartThread(bcc_, true);
        return;
    }
    PrepSendMailSMTP();
    QStringList failures;
    const auto deliver = [&](const QString& recipient) {
        try {
            DoMailDirect(recipient);
        } catch (const std::exception& e) {
            failures << recipient + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    };
    for (const QString& recipient : message_.to + message_.bcc + message_.cc)
        deliver(recipient);
    // Without a handler the failures are not passed over in silence.
    if (!failures.isEmpty() && !OnMailStatus)
        throw EtvnMailException(QStringLiteral("The mail did not reach every recipient:\r\n") + failures.join(QStringLiteral("\r\n")));
}

void TtvnMailMsg::DoMailDirect(const QString& recipient) {
    QString entry;
    try {
        const QString domain = AddressPart(recipient).section(u'@', 1).left(100);
        QStringList servers;
        try {
            GetMXDNS(PublicDnsServer(), domain, &servers);
        } catch (const EDnsError& e) {
            throw EtvnMailException(QStringLiteral("Could not find mail server address through DNS. (%1)").arg(e.Message()));
        }
        if (servers.isEmpty())
            throw EtvnMailException(QStringLiteral("No mail server found in DNS search."));
        const QByteArray text = message_.Render();
        for (qsizetype i = 0; i < servers.size(); ++i) {
            entry = servers[i];
            TSmtpSettings settings;
            settings.host = entry.section(u'=', 1).left(128);
            settings.port = directPort_;
            settings.heloName = HeloName;
            settings.timeoutSeconds = 12;
            TSmtpTransport client;
            client.Configure(settings);
            EmailStatus(QStringLiteral("TtvnMailMsg.DoMailDirect(): trying ") + entry, elcBeforeSend, ltInfo);
            try {
                client.Send(AddressPart(message_.from), {AddressPart(recipient)}, text);
                EmailStatus(QStringLiteral("TtvnMailMsg.DoMailDirect(): sent to ") + recipient, elcSend, ltInfo);
                return;
            } catch (const ESmtpError& e) {
                // An exchanger that takes no connection gives way to the next one.
                if (e.Kind() != ESmtpError::skConnect || i + 1 == servers.size())
                    throw EtvnMailException(e.Message());
            }
        }
    } catch (const EtvnMailException& e) {
        const QString status = e.Message() + QStringLiteral("  Host: ") + entry + u' ' + UserName + u' ';
        EmailStatus(QStringLiteral("TtvnMailMsg.DoMailDirect(): ") + status, elcSend, ltError);
        if (!OnMailStatus)
            throw;
        MailStatus(recipient, Body(), status, RecipientName);
    }
}
