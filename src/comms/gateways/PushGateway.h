#pragma once
// The push-notification gateway's settings (the message hub). Its sending is not part of this build:
// Send refuses plainly.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsGateway.h"
#include "comms/framework/GatewayProperties.h"

class OSTRIVO_COMMS_EXPORT TTvrPushNotificationGateway : public TCommunicationsGateway {
    OSTRIVO_GATEWAY_CLASS(TTvrPushNotificationGateway, "Ostrivo Push Notification", cctPushNotification)
public:
    QString UserName;
    QString Password;  // stored in the protected form
    QString MessageSenderId;
    QString BaseUrl;

    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
    void Send(TCommunicationsMessage& message) override;
};

// The refusal of a gateway whose sending this build does not hold.
OSTRIVO_COMMS_EXPORT QString GatewaySendNotInThisBuildText(const QString& friendlyName);
