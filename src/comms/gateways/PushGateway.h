#pragma once
// The push-notification gateway: a send logs in to the message hub and hands it the message, one
// contact per recipient by entity id.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsGateway.h"
#include "comms/framework/GatewayProperties.h"

class OSTRIVO_COMMS_EXPORT TTvrPushNotificationGateway : public TCommunicationsGateway {
    OSTRIVO_GATEWAY_CLASS(TTvrPushNotificationGateway, "Ostrivo Push Notification", cctPushNotification)
public:
    QString UserName;
    QString Password;  // stored in the protected form
    QString MessageSenderId;
    QString BaseUrl;  // empty: the hub address of the [Services] settings
    bool IsSilent = false;

    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
    void Send(TCommunicationsMessage& message) override;
};

// The refusal of a gateway whose sending this build does not hold.
OSTRIVO_COMMS_EXPORT QString GatewaySendNotInThisBuildText(const QString& friendlyName);
