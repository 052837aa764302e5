#pragma once
// The text-message gateways' settings: Plivo and the maker's SMS service. Their sending is not part
// of this build: Send refuses plainly.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsGateway.h"
#include "comms/framework/GatewayProperties.h"

class OSTRIVO_COMMS_EXPORT TPlivoGateway : public TCommunicationsGateway {
    OSTRIVO_GATEWAY_CLASS(TPlivoGateway, "Plivo SMS", cctSMS)
public:
    QString AuthorizationId;
    QString AuthorizationKey;  // stored in the protected form
    QString PlivoPhoneNumber;

    QString FormatPhoneNumber(const QString& number) const override;
    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
    void Send(TCommunicationsMessage& message) override;
};

class OSTRIVO_COMMS_EXPORT TTvnSmsGateway : public TCommunicationsGateway {
    OSTRIVO_GATEWAY_CLASS(TTvnSmsGateway, "Ostrivo SMS", cctSMS)
public:
    QString AuthorizationId;   // both stored in the protected form
    QString AuthorizationKey;
    // Empty selects the older batch protocol.
    QString NumberFrom;

    QString FormatPhoneNumber(const QString& number) const override;
    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
    void Send(TCommunicationsMessage& message) override;
};
