#include "comms/gateways/SmsGateways.h"

#include "comms/gateways/PushGateway.h"
#include "db/crypto/HashUtils.h"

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

void TPlivoGateway::Send(TCommunicationsMessage&) {
    throw ECommunicationsException(GatewaySendNotInThisBuildText(FriendlyName()));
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
