/*
 * GetMessage fixes the sequence and leaves the two fill steps to derived classes; the caller
 * receives sole ownership of the finished message.
 */
#include "comms/framework/CommunicationsAdapter.h"

TCommunicationsAdapter::TCommunicationsAdapter(TCommunicationsChannelType channel, QString databaseName)
    : channel_(channel), databaseName_(std::move(databaseName)) {}

TCommunicationsAdapter::~TCommunicationsAdapter() = default;

std::unique_ptr<TCommunicationsMessage> TCommunicationsAdapter::CreateMessage() const {
    return std::make_unique<TCommunicationsMessage>();
}

std::unique_ptr<TCommunicationsMessage> TCommunicationsAdapter::GetMessage() {
    auto message = CreateMessage();
    // Set before the fill steps, so either of them can read or replace it.
    message->CommunicationSource = CommunicationSource();
    FillRecipients(*message);
    FillMessageContent(*message);
    return message;
}
