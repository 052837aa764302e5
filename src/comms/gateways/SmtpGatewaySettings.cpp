// The settings elements of the e-mail gateways.
#include "comms/gateways/SmtpGateways.h"

#include "db/crypto/HashUtils.h"
#include "shell/support/ServiceEndpoints.h"

namespace {
QString Switch(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
bool SwitchOn(const QString& text) { return text == QStringLiteral("1"); }
QString Protected(const QString& secret) { return secret.isEmpty() ? QString() : EncryptWithAppKey(secret); }
QString Unprotected(const QString& stored) { return DecryptWithAppKeyIfNotEmpty(stored); }
}  // namespace

QString TSMTPGateway::MailSettingsChildren() const {
    return XmlPlainChild(QStringLiteral("DefaultFrom"), DefaultFrom) +
           XmlPlainChild(QStringLiteral("UseHTML"), Switch(UseHTML)) +
           XmlPlainChild(QStringLiteral("ReadReceipt"), Switch(ReadReceipt)) +
           XmlPlainChild(QStringLiteral("DeliveryReceipt"), Switch(DeliveryReceipt)) +
           XmlPlainChild(QStringLiteral("BCCMode"), Switch(BCCMode));
}

void TSMTPGateway::LoadMailSettings(const TGatewaySettings& settings) {
    DefaultFrom = settings.Text(QStringLiteral("DefaultFrom"));
    UseHTML = SwitchOn(settings.Text(QStringLiteral("UseHTML")));
    ReadReceipt = SwitchOn(settings.Text(QStringLiteral("ReadReceipt")));
    DeliveryReceipt = SwitchOn(settings.Text(QStringLiteral("DeliveryReceipt")));
    BCCMode = SwitchOn(settings.Text(QStringLiteral("BCCMode")));
}

// --- Exchange Server: the office's own SMTP server.

QString TExchangeGateway::GatewayNotes() const {
    return QStringLiteral("This gateway uses Microsoft Exchange as an E-Mail handler. ");
}

const std::vector<TGatewayProperty>& TExchangeGateway::PublishedProperties() const {
    static const std::vector<TGatewayProperty> properties = [] {
        auto list = MailProperties();
        list.push_back(TextProperty<TSMTPGateway>("Host", &TSMTPGateway::Host));
        list.push_back(IntegerProperty<TSMTPGateway>("Port", &TSMTPGateway::Port));
        list.push_back(BooleanProperty<TSMTPGateway>("Encryption", &TSMTPGateway::Encryption));
        return list;
    }();
    return properties;
}

QString TExchangeGateway::GetAsXML() const {
    // The mail settings follow the server's five, so that a saved channel keeps its sender.
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("EMail"), ClassName(),
                             XmlCDataChild(QStringLiteral("UserId"), UserId) +
                                     XmlCDataChild(QStringLiteral("Password"), Protected(Password)) +
                                     XmlCDataChild(QStringLiteral("Host"), Host) +
                                     XmlPlainChild(QStringLiteral("Port"), QString::number(Port)) +
                                     XmlPlainChild(QStringLiteral("Encryption"),
                                                   Encryption ? QStringLiteral("True") : QStringLiteral("False")) +
                                     MailSettingsChildren());
}

void TExchangeGateway::LoadFromXML(const TGatewaySettings& settings) {
    UserId = settings.Text(QStringLiteral("UserId"));
    Password = Unprotected(settings.Text(QStringLiteral("Password")));
    Host = settings.Text(QStringLiteral("Host"));
    Port = XmlInteger(settings.Text(QStringLiteral("Port")));
    Encryption = XmlBoolean(settings.Text(QStringLiteral("Encryption")));
    LoadMailSettings(settings);
}

// --- GMail: the provider's server, fixed.

TGMailGateway::TGMailGateway() {
    Host = TServiceEndpoints::Current().GMailSmtpHost;
    Port = 587;
    Encryption = true;
}

QString TGMailGateway::GatewayNotes() const {
    return QStringLiteral("This gateway uses GMail as an SMTP handler. It will automatically use TLS encryption on port 587.");
}

const std::vector<TGatewayProperty>& TGMailGateway::PublishedProperties() const {
    static const std::vector<TGatewayProperty> properties = MailProperties();
    return properties;
}

QString TGMailGateway::GetAsXML() const {
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("EMail"), ClassName(),
                             XmlCDataChild(QStringLiteral("UserId"), UserId) +
                                     XmlCDataChild(QStringLiteral("Password"), Protected(Password)) +
                                     MailSettingsChildren());
}

void TGMailGateway::LoadFromXML(const TGatewaySettings& settings) {
    UserId = settings.Text(QStringLiteral("UserId"));
    Password = Unprotected(settings.Text(QStringLiteral("Password")));
    LoadMailSettings(settings);
    Host = TServiceEndpoints::Current().GMailSmtpHost;
    Port = 587;
    Encryption = true;
}

// --- Tvn Email: the maker's e-mail service, fixed.

TAwsSmtpGateway::TAwsSmtpGateway() {
    Host = TServiceEndpoints::Current().TvnEmailSmtpHost;
    Port = 587;
    Encryption = true;
}

QString TAwsSmtpGateway::GatewayNotes() const {
    return QStringLiteral("This gateway uses the Tessaline EMail service. It will automatically use encryption when sending email");
}

const std::vector<TGatewayProperty>& TAwsSmtpGateway::PublishedProperties() const {
    static const std::vector<TGatewayProperty> properties = [] {
        auto list = MailProperties();
        list.push_back(TextProperty<TSMTPGateway>("ReplyToName", &TSMTPGateway::ReplyToName));
        list.push_back(TextProperty<TSMTPGateway>("ReplyToEMail", &TSMTPGateway::ReplyToEMail));
        return list;
    }();
    return properties;
}

QString TAwsSmtpGateway::GetAsXML() const {
    return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("EMail"), ClassName(),
                             XmlCDataChild(QStringLiteral("UserId"), UserId) +
                                     XmlCDataChild(QStringLiteral("Password"), Password) + MailSettingsChildren() +
                                     XmlPlainChild(QStringLiteral("ReplyToEMail"), ReplyToEMail) +
                                     XmlPlainChild(QStringLiteral("ReplyToName"), ReplyToName));
}

void TAwsSmtpGateway::LoadFromXML(const TGatewaySettings& settings) {
    UserId = settings.Text(QStringLiteral("UserId"));
    Password = settings.Text(QStringLiteral("Password"));
    LoadMailSettings(settings);
    ReplyToEMail = settings.Text(QStringLiteral("ReplyToEMail"));
    ReplyToName = settings.Text(QStringLiteral("ReplyToName"));
    Host = TServiceEndpoints::Current().TvnEmailSmtpHost;
    Port = 587;
    Encryption = true;
}

QString TAwsSmtpGateway::GetPassword() const { return DecryptWithAppKey(Password); }
