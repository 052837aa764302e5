#include "comms/gateways/SmtpGateways.h"

#include "comms/gateways/PushGateway.h"

void TSMTPGateway::Send(TCommunicationsMessage&) {
    throw ECommunicationsException(GatewaySendNotInThisBuildText(FriendlyName()));
}
