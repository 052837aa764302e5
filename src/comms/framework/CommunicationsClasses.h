#pragma once
// The value classes of the communications framework: a message for one channel kind with the
// recipients it owns, the registered communication sources, and the framework's exceptions. No
// database or network code lives here: adapters fill messages, gateways send them and write a status
// into each recipient, and the service records exactly these fields.
#include "comms/CommsExport.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

enum class TCommunicationsChannelType { cctEmail, cctSMS, cctPushNotification };

// One bit per kind: 1 e-mail, 2 text, 4 push.
using TCommunicationsChannelTypes = unsigned;
constexpr TCommunicationsChannelTypes ChannelBit(TCommunicationsChannelType type) {
    return 1u << static_cast<unsigned>(type);
}

enum class TRecipientType { rtMember, rtEmployer, rtUnspecified };

// "Email", "SMS" or "PUSH" (what COMMUNICATION_CHANNEL_TYPE and COMMUNICATION_LOG store); "Generic"
// for any other value.
OSTRIVO_COMMS_EXPORT QString CommunicationChannelTypeToText(TCommunicationsChannelType type);

class OSTRIVO_COMMS_EXPORT ECommunicationsException : public std::runtime_error {
public:
    explicit ECommunicationsException(const QString& message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// A failed HTTP call of a text-message provider.
class OSTRIVO_COMMS_EXPORT ESMSCommunicationsException : public ECommunicationsException {
public:
    using ECommunicationsException::ECommunicationsException;
};

// A send the person declined before anything went out: the service records nothing and returns.
class OSTRIVO_COMMS_EXPORT ECommunicationsCancelled : public ECommunicationsException {
public:
    using ECommunicationsException::ECommunicationsException;
};

class OSTRIVO_COMMS_EXPORT TCommunicationSource {
public:
    TCommunicationSource(QString sourceName, TCommunicationsChannelTypes channels)
        : SourceName(std::move(sourceName)), Channels(channels) {}
    QString SourceName;
    TCommunicationsChannelTypes Channels;
    bool AllowEmail() const { return Channels & ChannelBit(TCommunicationsChannelType::cctEmail); }
    bool AllowSMS() const { return Channels & ChannelBit(TCommunicationsChannelType::cctSMS); }
};

class OSTRIVO_COMMS_EXPORT TCommunicationsRecipient {
public:
    TCommunicationsRecipient(QString anId, TRecipientType aType);
    static std::unique_ptr<TCommunicationsRecipient> createWithEmail(const QString& anId, TRecipientType aType,
                                                                     const QString& anEmail);
    static std::unique_ptr<TCommunicationsRecipient> createWithPhoneNumber(const QString& anId, TRecipientType aType,
                                                                           const QString& aPhoneNumber);
    static std::unique_ptr<TCommunicationsRecipient> createWithEntityId(const QString& anId, TRecipientType aType,
                                                                        const QString& aEntityId);
    TCommunicationsRecipient(const TCommunicationsRecipient&) = delete;
    TCommunicationsRecipient& operator=(const TCommunicationsRecipient&) = delete;

    const QString& Id() const { return id_; }
    TRecipientType RecipientType() const { return type_; }
    QString Identifier;

    const QString& EmailAddress() const { return email_; }
    // A value without an at sign stores the empty text; any other is stored unchanged.
    void SetEmailAddress(const QString& value);
    const QString& SMSPhoneNumber() const { return phone_; }
    // "-", " ", "(" and ")" removed; kept only when exactly ten characters remain.
    void SetSMSPhoneNumber(const QString& value);
    // The three provider texts lose every double quote (JSON values arrive quoted).
    const QString& ReturnedKey() const { return returnedKey_; }
    void SetReturnedKey(const QString& value);
    const QString& Status() const { return status_; }
    void SetStatus(const QString& value);
    const QString& StatusMessage() const { return statusMessage_; }
    void SetStatusMessage(const QString& value);
    QString EntityId;

private:
    QString id_;
    TRecipientType type_;
    QString email_;
    QString phone_;
    QString returnedKey_;
    QString status_;
    QString statusMessage_;
};

class OSTRIVO_COMMS_EXPORT TCommunicationsMessage {
public:
    TCommunicationsMessage();
    virtual ~TCommunicationsMessage();
    TCommunicationsMessage(const TCommunicationsMessage&) = delete;
    TCommunicationsMessage& operator=(const TCommunicationsMessage&) = delete;

    bool IsSilent = false;
    QString Source;
    TCommunicationsChannelType CommunicationChannelType() const { return channel_; }
    QString CommunicationSource;
    // The prefix of the debug text.
    QString DebugMessagePrefix;
    int Batch = 0;

    virtual void SetMessageBody(const QString& body) { body_ = body; }
    virtual QString MessageBody() const { return body_; }
    virtual void SetMessageSubject(const QString& subject) { subject_ = subject; }
    const QString& MessageSubject() const { return subject_; }
    // "mm/dd/yyyy hh:mm:ss", the prefix, then RecipientCommaText.
    virtual QString DebugMessage() const;
    // Each class's address of every recipient joined with "," (empty items kept); the base joins none.
    virtual QString RecipientCommaText() const;
    QString RecipientKeyFieldCommaText() const;

    QString CommunicationsTemplate;
    QString QueryFile;
    QString QuerySQL;
    QString User;

    // The message owns its recipients: a recipient handed over belongs to this message alone.
    TCommunicationsRecipient& AddRecipient(std::unique_ptr<TCommunicationsRecipient> recipient);
    void ClearRecipients() { recipients_.clear(); }
    int RecipientCount() const { return static_cast<int>(recipients_.size()); }
    TCommunicationsRecipient& Recipient(int index) const { return *recipients_.at(static_cast<size_t>(index)); }

protected:
    TCommunicationsMessage(TCommunicationsChannelType channel, QString debugPrefix);
    QString JoinRecipients(QString (*value)(const TCommunicationsRecipient&)) const;

private:
    TCommunicationsChannelType channel_;
    QString body_;
    QString subject_;
    std::vector<std::unique_ptr<TCommunicationsRecipient>> recipients_;
};

class OSTRIVO_COMMS_EXPORT TSMSCommunicationsMessage : public TCommunicationsMessage {
public:
    TSMSCommunicationsMessage();
    QString RecipientCommaText() const override;
};

class OSTRIVO_COMMS_EXPORT TPushCommunicationsMessage : public TCommunicationsMessage {
public:
    TPushCommunicationsMessage();
};
