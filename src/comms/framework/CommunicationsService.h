#pragma once
// The one dispatch object of the program: the registered communication sources, which configured
// channel serves each, and the send of a message through that channel's gateway, recorded as one
// COMMUNICATION_BATCH row and one COMMUNICATION_LOG row per recipient in one transaction.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsGateway.h"
#include "comms/framework/CommunicationsLoggers.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TCommunicationsAdapter;

// Raises ECommunicationsException "<name> has already been registered." for a second registration.
OSTRIVO_COMMS_EXPORT void RegisterCommunicationSource(const QString& name, TCommunicationsChannelTypes channels);
OSTRIVO_COMMS_EXPORT const std::vector<TCommunicationSource>& RegisteredCommunicationSources();
// Appends each registered source once per kind (e-mail, text, push) it allows among `channels`: what
// the service's LoadRegisteredSources gives, for a screen that runs while no service is started.
OSTRIVO_COMMS_EXPORT void LoadRegisteredSources(QStringList& list, TCommunicationsChannelTypes channels);

class OSTRIVO_COMMS_EXPORT TCommunicationsService {
public:
    // Without a logger the service has a plain one, which records nothing, and every send is refused.
    TCommunicationsService(std::unique_ptr<TtvnLogger> logger, QString databaseName);
    ~TCommunicationsService();
    TCommunicationsService(const TCommunicationsService&) = delete;
    TCommunicationsService& operator=(const TCommunicationsService&) = delete;

    TtvnLogger& Logger() const { return *logger_; }
    const QString& DatabaseName() const { return databaseName_; }

    // Appends each registered source once per kind (e-mail, text, push) it allows among `channels`.
    void LoadRegisteredSources(QStringList& list, TCommunicationsChannelTypes channels) const;
    void RefreshChannels();
    // The configuration serving a source (the first mapping row of that name, ignoring case), or empty.
    QString ConfigurationFor(const QString& source) const;

    void Notify(TCommunicationsAdapter& adapter);
    void Notify(TCommunicationsMessage& message, const QString& source);
    // Sends through the gateway and records the send. A send that raises after some recipients got a
    // status is still recorded (the others "Unsent" with the error's text) before the error goes on.
    void Notify(TCommunicationsMessage& message, TCommunicationsGateway& gateway);

    TSendProgressEvent OnSendProgress;
    TNotifyEvent OnSendStart;
    TNotifyEvent OnSendEnd;

private:
    void RecordBatch(TCommunicationsMessage& message, const QString& source);

    std::unique_ptr<TtvnLogger> logger_;
    QString databaseName_;
    std::vector<std::pair<QString, QString>> channels_;
};
