/*
 * Sends a message through the push hub and converts the gateway's settings to and from XML. A send
 * logs in and posts over one client, reports each step through OnSendProgress, and marks the
 * recipients only after the hub call returns.
 */
#include "comms/gateways/PushGateway.h"

#include "comms/hub/MessageHubRestClient.h"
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
    // Built once and shared by all instances, which works because the entries hold member pointers
    // and no gateway.
    static const std::vector<TGatewayProperty> properties = {
            TextProperty<G>("UserName", &G::UserName), TextProperty<G>("Password", &G::Password),
            TextProperty<G>("MessageSenderId", &G::MessageSenderId), TextProperty<G>("BaseUrl", &G::BaseUrl)};
    return properties;
}

// The child names must match those LoadFromXML reads, and the password must be encrypted here
// because loading decrypts it.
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

void TTvrPushNotificationGateway::Send(TCommunicationsMessage& message) {
    IsSilent = message.IsSilent;
    // The client lives for this one send, so the login and the message go through the same object.
    TMessageHubRestClient client(BaseUrl);
    const auto progress = [this](const QString& text) {
        // The callback is optional, and calling an empty std::function would throw. Both steps
        // report as 1 of 1 because the message goes out in one call, not in batches.
        if (OnSendProgress)
            OnSendProgress(this, 1, 1, text);
    };
    progress(QStringLiteral("Authenticating..."));
    client.login(UserName, Password);
    progress(QStringLiteral("Sending message..."));
    // An exception from the login or from this call leaves Send at once, so the recipients keep
    // their earlier status and the closing notice isn't shown.
    client.SendMessage(MessageSenderId, message);
    // The hub took the message for every recipient; the log shows them as queued like the other channels.
    for (int i = 0; i < message.RecipientCount(); ++i)
        message.Recipient(i).SetStatus(QStringLiteral("Queued"));
    if (!IsSilent)
        Inform(QStringLiteral("Your push notifications were queued with the message hub."));
}
