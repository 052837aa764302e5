#pragma once
// The bulk e-mail gateways over the mail component: an SMTP account of the office's own ("Exchange
// Server"), a GMail account and the maker's e-mail service ("Tvn Email"). Each keeps its settings as
// one element; passwords of the first two are stored in the program's protected form.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsGateway.h"
#include "comms/framework/GatewayProperties.h"

class TEmailCommunicationsMessage;
class TtvnMailMsg;

class OSTRIVO_COMMS_EXPORT TSMTPGateway : public TCommunicationsGateway {
public:
    QString UserId;
    QString Password;
    QString DefaultFrom;
    bool UseHTML = false;
    bool ReadReceipt = false;
    bool DeliveryReceipt = false;
    bool BCCMode = false;
    QString Host;
    int Port = 0;
    bool Encryption = false;
    QString ReplyToName;
    QString ReplyToEMail;

    // The password handed to the mail component.
    virtual QString GetPassword() const { return Password; }
    virtual QString GetTvnData() const { return QString(); }

    // One e-mail to every recipient through the mail component's SMTP method; a failure of the
    // component passes through unchanged and the recipients keep no status.
    void Send(TCommunicationsMessage& message) override;
    // Fills the mail component from the settings and the message (Send then mails it).
    void FillMail(TtvnMailMsg& mail, const TEmailCommunicationsMessage& message) const;

protected:
    // The seven settings every e-mail gateway publishes.
    static std::vector<TGatewayProperty> MailProperties() {
        return {TextProperty<TSMTPGateway>("UserId", &TSMTPGateway::UserId),
                TextProperty<TSMTPGateway>("Password", &TSMTPGateway::Password),
                TextProperty<TSMTPGateway>("DefaultFrom", &TSMTPGateway::DefaultFrom),
                BooleanProperty<TSMTPGateway>("UseHTML", &TSMTPGateway::UseHTML),
                BooleanProperty<TSMTPGateway>("ReadReceipt", &TSMTPGateway::ReadReceipt),
                BooleanProperty<TSMTPGateway>("DeliveryReceipt", &TSMTPGateway::DeliveryReceipt),
                BooleanProperty<TSMTPGateway>("BCCMode", &TSMTPGateway::BCCMode)};
    }
    // DefaultFrom and the four switches as plain children ("1"/"0"), and back (true exactly for "1").
    QString MailSettingsChildren() const;
    void LoadMailSettings(const TGatewaySettings& settings);
};

class OSTRIVO_COMMS_EXPORT TExchangeGateway : public TSMTPGateway {
    OSTRIVO_GATEWAY_CLASS(TExchangeGateway, "Exchange Server", cctEmail)
public:
    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
};

class OSTRIVO_COMMS_EXPORT TGMailGateway : public TSMTPGateway {
    OSTRIVO_GATEWAY_CLASS(TGMailGateway, "GMail", cctEmail)
public:
    TGMailGateway();
    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
};

class OSTRIVO_COMMS_EXPORT TAwsSmtpGateway : public TSMTPGateway {
    OSTRIVO_GATEWAY_CLASS(TAwsSmtpGateway, "Tvn Email", cctEmail)
public:
    TAwsSmtpGateway();
    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
    // Entered already enciphered for the account: deciphered only for the send.
    QString GetPassword() const override;
};
