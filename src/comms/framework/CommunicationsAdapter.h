#pragma once
// An adapter turns data a screen already holds into a ready message for the communications service:
// the message of the channel's kind, its recipients and its content.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"

#include <memory>

class OSTRIVO_COMMS_EXPORT TCommunicationsAdapter {
public:
    TCommunicationsAdapter(TCommunicationsChannelType channel, QString databaseName);
    virtual ~TCommunicationsAdapter();
    TCommunicationsAdapter(const TCommunicationsAdapter&) = delete;
    TCommunicationsAdapter& operator=(const TCommunicationsAdapter&) = delete;

    virtual void FillRecipients(TCommunicationsMessage& message) = 0;
    virtual void FillMessageContent(TCommunicationsMessage& message) = 0;
    virtual std::unique_ptr<TCommunicationsMessage> CreateMessage() const;
    virtual QString CommunicationSource() const { return source_; }
    // CreateMessage, the adapter's source, FillRecipients, FillMessageContent.
    std::unique_ptr<TCommunicationsMessage> GetMessage();

    TCommunicationsChannelType ChannelType() const { return channel_; }
    const QString& DatabaseName() const { return databaseName_; }

protected:
    QString source_;

private:
    TCommunicationsChannelType channel_;
    QString databaseName_;
};
