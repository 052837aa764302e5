#pragma once
// The text-message gateways: Plivo, and the maker's SMS service (through its relay when a sending
// number is set, else through its older login-based batch protocol, which writes a CSV log per batch).
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsGateway.h"
#include "comms/framework/GatewayProperties.h"

#include <functional>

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
    // Where the older protocol writes each batch's CSV log; empty is "sms_log" under the user's data
    // folder (the program's folder is read-only).
    QString LogFolder;
    // The waits between attempts (5000 ms) and after each batch (500 ms); tests make them instant.
    std::function<void(int milliseconds)> Pause;
    bool IsSilent = false;

    QString FormatPhoneNumber(const QString& number) const override;
    QString GatewayNotes() const override;
    const std::vector<TGatewayProperty>& PublishedProperties() const override;
    void LoadFromXML(const TGatewaySettings& settings) override;
    QString GetAsXML() const override;
    void Send(TCommunicationsMessage& message) override;

private:
    void SendInBatches(TCommunicationsMessage& message, const QString& root);
    void Login(const QString& root);
    void Logout(const QString& root);
    // Raises for an attempt that failed; a reply that was read, whatever it said, completes it.
    void Transmit(TCommunicationsMessage& message, int first, int end, const QString& url, const QByteArray& body,
                  QString& resultText);
    void WriteBatchLog(const TCommunicationsMessage& message, int batch, int first, int end, const QString& resultText,
                       const QString& debugText, const QString& outcome) const;
    void Wait(int milliseconds) const;

    QString sid_;
};
