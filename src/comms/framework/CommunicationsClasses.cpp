/*
 * Holds message and recipient data, normalises it as it is stored, and turns it back into text for
 * logs. A message gets its channel and debug prefix at construction and keeps that channel for
 * life. Recipients are built one at a time and handed to AddRecipient, which takes ownership.
 * DebugMessage obtains its address list from the virtual RecipientCommaText, so a derived class
 * changes the log text by overriding that one method.
 */
#include "comms/framework/CommunicationsClasses.h"

#include <QDateTime>
#include <QStringList>

QString CommunicationChannelTypeToText(TCommunicationsChannelType type) {
    switch (type) {
    case TCommunicationsChannelType::cctEmail: return QStringLiteral("Email");
    case TCommunicationsChannelType::cctSMS: return QStringLiteral("SMS");
    case TCommunicationsChannelType::cctPushNotification: return QStringLiteral("PUSH");
    }
    // Reached by a value cast from outside the enum; a new enumerator would also read "Generic"
    // until it gets a case.
    return QStringLiteral("Generic");
}

// toStdString encodes as UTF-8 and Message() decodes as UTF-8, so non-ASCII text survives the trip
// through what().
ECommunicationsException::ECommunicationsException(const QString& message)
    : std::runtime_error(message.toStdString()) {}

namespace {
QString WithoutDoubleQuotes(QString value) {
    value.remove(u'"');
    return value;
}
}  // namespace

TCommunicationsRecipient::TCommunicationsRecipient(QString anId, TRecipientType aType)
    : id_(std::move(anId)), type_(aType) {}

std::unique_ptr<TCommunicationsRecipient> TCommunicationsRecipient::createWithEmail(const QString& anId,
                                                                                    TRecipientType aType,
                                                                                    const QString& anEmail) {
    auto recipient = std::make_unique<TCommunicationsRecipient>(anId, aType);
    // The setter may refuse the text, so the caller can receive a recipient whose address is
    // empty; no exception is raised.
    recipient->SetEmailAddress(anEmail);
    return recipient;
}

std::unique_ptr<TCommunicationsRecipient> TCommunicationsRecipient::createWithPhoneNumber(const QString& anId,
                                                                                          TRecipientType aType,
                                                                                          const QString& aPhoneNumber) {
    auto recipient = std::make_unique<TCommunicationsRecipient>(anId, aType);
    recipient->SetSMSPhoneNumber(aPhoneNumber);
    return recipient;
}

std::unique_ptr<TCommunicationsRecipient> TCommunicationsRecipient::createWithEntityId(const QString& anId,
                                                                                       TRecipientType aType,
                                                                                       const QString& aEntityId) {
    auto recipient = std::make_unique<TCommunicationsRecipient>(anId, aType);
    // Stored exactly as given; unlike the e-mail and phone factories, no setter filters it.
    recipient->EntityId = aEntityId;
    return recipient;
}

void TCommunicationsRecipient::SetEmailAddress(const QString& value) {
    // A refused value also clears an address stored earlier.
    email_ = value.contains(u'@') ? value : QString();
}

void TCommunicationsRecipient::SetSMSPhoneNumber(const QString& value) {
    QString digits = value;
    for (QChar c : {u'-', u' ', u'(', u')'})
        digits.remove(c);
    // "(555) 010-0199" becomes "5550100199" and is kept; "+1 555 010 0199" leaves twelve
    // characters, so the number becomes empty.
    phone_ = digits.size() == 10 ? digits : QString();
}

void TCommunicationsRecipient::SetReturnedKey(const QString& value) { returnedKey_ = WithoutDoubleQuotes(value); }
void TCommunicationsRecipient::SetStatus(const QString& value) { status_ = WithoutDoubleQuotes(value); }
void TCommunicationsRecipient::SetStatusMessage(const QString& value) { statusMessage_ = WithoutDoubleQuotes(value); }

// A plain message is of the e-mail kind.
TCommunicationsMessage::TCommunicationsMessage()
    : TCommunicationsMessage(TCommunicationsChannelType::cctEmail, QStringLiteral(" External message sent to: ")) {}

TCommunicationsMessage::TCommunicationsMessage(TCommunicationsChannelType channel, QString debugPrefix)
    : DebugMessagePrefix(std::move(debugPrefix)), channel_(channel) {}

TCommunicationsMessage::~TCommunicationsMessage() = default;

QString TCommunicationsMessage::DebugMessage() const {
    return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + DebugMessagePrefix +
           RecipientCommaText();
}

QString TCommunicationsMessage::RecipientCommaText() const { return QString(); }

// Takes a plain function pointer, so callers can pass only lambdas without captures. Empty values
// keep their place: three recipients, the second without a value, give "a,,c".
QString TCommunicationsMessage::JoinRecipients(QString (*value)(const TCommunicationsRecipient&)) const {
    QStringList items;
    for (const auto& recipient : recipients_)
        items << value(*recipient);
    return items.join(u',');
}

QString TCommunicationsMessage::RecipientKeyFieldCommaText() const {
    return JoinRecipients([](const TCommunicationsRecipient& r) { return r.Id(); });
}

TCommunicationsRecipient& TCommunicationsMessage::AddRecipient(std::unique_ptr<TCommunicationsRecipient> recipient) {
    // Refusing null here lets JoinRecipients and Recipient dereference every entry without a
    // check.
    if (!recipient)
        throw ECommunicationsException(QStringLiteral("A message cannot take an empty recipient."));
    recipients_.push_back(std::move(recipient));
    // The reference stays valid when later additions grow the vector, because only the owning
    // pointers move; ClearRecipients ends it.
    return *recipients_.back();
}

TSMSCommunicationsMessage::TSMSCommunicationsMessage()
    : TCommunicationsMessage(TCommunicationsChannelType::cctSMS, QStringLiteral(" SMS message sent to: ")) {}

QString TSMSCommunicationsMessage::RecipientCommaText() const {
    return JoinRecipients([](const TCommunicationsRecipient& r) { return r.SMSPhoneNumber(); });
}

// RecipientCommaText is not overridden, so the debug text ends after this prefix.
TPushCommunicationsMessage::TPushCommunicationsMessage()
    : TCommunicationsMessage(TCommunicationsChannelType::cctPushNotification,
                             QStringLiteral(" Push Notification message sent to: ")) {}
