#include "comms/gateways/SmsGateways.h"

#include "comms/gateways/PushGateway.h"
#include "comms/gateways/OrderedJson.h"
#include "components/json/JsonUtils.h"
#include "db/crypto/HashUtils.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"

#include <QJsonArray>
#include <QUrl>
#include <algorithm>

namespace {
QString Protected(const QString& secret) { return secret.isEmpty() ? QString() : EncryptWithAppKey(secret); }
}  // namespace

// --- Plivo

QString TPlivoGateway::FormatPhoneNumber(const QString& number) const {
    return number.isEmpty() ? QString() : QStringLiteral("+1") + number;
}

QString TPlivoGateway::GatewayNotes() const {
    return QStringLiteral("Plivo is an SMS provider. You need a Plivo account to get an Authorization Id and an "
                          "Authorization Key for this gateway.");
}

const std::vector<TGatewayProperty>& TPlivoGateway::PublishedProperties() const {
    static const std::vector<TGatewayProperty> properties = {
            TextProperty<TPlivoGateway>("AuthorizationId", &TPlivoGateway::AuthorizationId),
            TextProperty<TPlivoGateway>("AuthorizationKey", &TPlivoGateway::AuthorizationKey),
            TextProperty<TPlivoGateway>("PlivoPhoneNumber", &TPlivoGateway::PlivoPhoneNumber)};
    return properties;
}

QString TPlivoGateway::GetAsXML() const {
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("SMS"), ClassName(),
                             XmlCDataChild(QStringLiteral("AuthId"), AuthorizationId) +
                                     XmlCDataChild(QStringLiteral("AuthKey"), Protected(AuthorizationKey)) +
                                     XmlCDataChild(QStringLiteral("SourcePhone"), PlivoPhoneNumber));
}

void TPlivoGateway::LoadFromXML(const TGatewaySettings& settings) {
    AuthorizationId = settings.Text(QStringLiteral("AuthId"));
    AuthorizationKey = DecryptWithAppKeyIfNotEmpty(settings.Text(QStringLiteral("AuthKey")));
    PlivoPhoneNumber = settings.Text(QStringLiteral("SourcePhone"));
}

void TPlivoGateway::Send(TCommunicationsMessage& message) {
    constexpr int kBatchSize = 100;
    message.DebugMessagePrefix = QStringLiteral(" SMS message sent via Plivo to: ");
    const QString root = TServiceEndpoints::Current().PlivoApiRoot;
    if (root.isEmpty())
        throw ESMSCommunicationsException(EndpointNotConfiguredText(QStringLiteral("PlivoApiRoot")));
    // The id travels in the path: encoded, so that it can only ever name the account.
    const QString url = root + QStringLiteral("/v1/Account/") +
                        QString::fromLatin1(QUrl::toPercentEncoding(AuthorizationId)) + QStringLiteral("/Message/");
    int queued = 0;
    QString problems;
    const int count = message.RecipientCount();
    for (int start = 0; start < count; start += kBatchSize) {
        const int end = std::min(start + kBatchSize, count);
        std::vector<TCommunicationsRecipient*> sent;
        QStringList numbers;
        for (int i = start; i < end; ++i) {
            auto& recipient = message.Recipient(i);
            if (!recipient.Status().isEmpty())
                continue;
            if (recipient.SMSPhoneNumber().isEmpty()) {
                recipient.SetStatus(QStringLiteral("Unsent"));
                recipient.SetStatusMessage(QStringLiteral("No Mobile Phone Number found."));
                continue;
            }
            numbers << FormatPhoneNumber(recipient.SMSPhoneNumber());
            sent.push_back(&recipient);
        }
        if (numbers.isEmpty()) {
            problems += QStringLiteral("\r\nNo recipients found - if this seems incorrect, check the log to see the "
                                       "status of unsent recipients.");
            continue;
        }
        const QByteArray body = TOrderedJsonObject()
                                        .Add(QStringLiteral("src"), PlivoPhoneNumber)
                                        .Add(QStringLiteral("dst"), numbers.join(u'<'))
                                        .Add(QStringLiteral("text"), message.MessageSubject())
                                        .Bytes();
        THttpReply reply;
        try {
            THttpClient client;
            client.SetBasicAuthentication(AuthorizationId, AuthorizationKey);
            reply = client.Post(url, body, QStringLiteral("application/json;charset=UTF-8"));
        } catch (const EHttpError& e) {
            throw ESMSCommunicationsException(e.Message());
        }
        const QString text = QString::fromUtf8(reply.body);
        const QJsonObject answer = StrToJsonObject(text);
        const QStringList names = JsonMemberNamesInOrder(text);
        const QString second = names.size() > 1 ? names.at(1) : QString();
        const QJsonValue value = answer.value(second);
        const QString note = JsonToStr(value);
        if (second != QStringLiteral("error")) {
            const QJsonArray keys = answer.value(QStringLiteral("message_uuid")).toArray();
            for (size_t i = 0; i < sent.size() && i < static_cast<size_t>(keys.size()); ++i) {
                sent[i]->SetReturnedKey(keys.at(static_cast<qsizetype>(i)).toVariant().toString());
                sent[i]->SetStatus(QStringLiteral("Queued"));
            }
        } else {
            for (auto* recipient : sent) {
                recipient->SetStatusMessage(value.isString() ? value.toString() : note);
                recipient->SetStatus(QStringLiteral("Error"));
            }
        }
        // Only the numbers this batch actually sent count as queued, not the recipients it skipped.
        if (second != QStringLiteral("error") && note.contains(QStringLiteral("QUEUED"), Qt::CaseInsensitive))
            queued += static_cast<int>(sent.size());
        else
            problems += QStringLiteral("\r\n%1(%2-%3)").arg(note).arg(start).arg(end);
    }
    const QString sentText = QStringLiteral("%1 message(s) sent through Plivo.").arg(queued);
    Inform(problems.isEmpty() ? sentText : QStringLiteral("Problems were encountered:\r\n") + problems + QStringLiteral("\r\n") + sentText);
}

// --- the maker's SMS service

QString TTvnSmsGateway::FormatPhoneNumber(const QString& number) const {
    QString digits;
    for (QChar c : number)
        if (c.isDigit())
            digits += c;
    return digits.size() == 10 ? QStringLiteral("+1") + digits : QString();
}

QString TTvnSmsGateway::GatewayNotes() const {
    return QStringLiteral("This gateway uses the Ostrivo SMS service. Please contact us to set up an SMS account.");
}

const std::vector<TGatewayProperty>& TTvnSmsGateway::PublishedProperties() const {
    static const std::vector<TGatewayProperty> properties = {
            TextProperty<TTvnSmsGateway>("AuthorizationId", &TTvnSmsGateway::AuthorizationId),
            TextProperty<TTvnSmsGateway>("AuthorizationKey", &TTvnSmsGateway::AuthorizationKey),
            TextProperty<TTvnSmsGateway>("NumberFrom", &TTvnSmsGateway::NumberFrom)};
    return properties;
}

QString TTvnSmsGateway::GetAsXML() const {
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("SMS"), ClassName(),
                             XmlCDataChild(QStringLiteral("AuthId"), EncryptWithAppKey(AuthorizationId)) +
                                     XmlCDataChild(QStringLiteral("AuthKey"), EncryptWithAppKey(AuthorizationKey)) +
                                     XmlCDataChild(QStringLiteral("NumberFrom"), NumberFrom.trimmed()));
}

void TTvnSmsGateway::LoadFromXML(const TGatewaySettings& settings) {
    AuthorizationId = DecryptWithAppKey(settings.Text(QStringLiteral("AuthId")));
    AuthorizationKey = DecryptWithAppKey(settings.Text(QStringLiteral("AuthKey")));
    NumberFrom = settings.Has(QStringLiteral("NumberFrom")) ? settings.Text(QStringLiteral("NumberFrom")).trimmed()
                                                            : QString();
}

void TTvnSmsGateway::Send(TCommunicationsMessage&) {
    throw ECommunicationsException(GatewaySendNotInThisBuildText(FriendlyName()));
}
