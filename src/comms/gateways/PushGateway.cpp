#include "comms/gateways/PushGateway.h"

#include "db/crypto/HashUtils.h"

QString GatewaySendNotInThisBuildText(const QString& friendlyName) {
    return QStringLiteral("Sending through the \"%1\" gateway is not in this build.").arg(friendlyName);
}

QString TTvrPushNotificationGateway::GatewayNotes() const {
    return QStringLiteral("This gateway uses the Ostrivo push notification service. Please contact us to set up an "
                          "account.");
}

const std::vector<TGatewayProperty>& TTvrPushNotificationGateway::PublishedProperties() const {
    using G = TTvrPushNotificationGateway;
    static const std::vector<TGatewayProperty> properties = {
            TextProperty<G>("UserName", &G::UserName), TextProperty<G>("Password", &G::Password),
            TextProperty<G>("MessageSenderId", &G::MessageSenderId), TextProperty<G>("BaseUrl", &G::BaseUrl)};
    return properties;
}

QString TTvrPushNotificationGateway::GetAsXML() const {
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("PUSH"), ClassName(),
                             XmlCDataChild(QStringLiteral("UserName"), UserName) +
                                     XmlCDataChild(QStringLiteral("Password"), EncryptWithAppKey(Password)) +
                                     XmlCDataChild(QStringLiteral("MessageSenderId"), MessageSenderId.trimmed()) +
                                     XmlCDataChild(QStringLiteral("BaseUrl"), BaseUrl.trimmed()));
}

void TTvrPushNotificationGateway::LoadFromXML(const TGatewaySettings& settings) {
    UserName = settings.Text(QStringLiteral("UserName"));
    Password = DecryptWithAppKey(settings.Text(QStringLiteral("Password")));
    MessageSenderId = settings.Text(QStringLiteral("MessageSenderId"));
    BaseUrl = settings.Text(QStringLiteral("BaseUrl"));
}

void TTvrPushNotificationGateway::Send(TCommunicationsMessage&) {
    throw ECommunicationsException(GatewaySendNotInThisBuildText(FriendlyName()));
}
