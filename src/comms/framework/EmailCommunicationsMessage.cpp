/*
 * Supplies the e-mail message's body, recipient list, attachment copies and reset, reading streams
 * whole without moving the caller's position.
 */
#include "comms/framework/EmailCommunicationsMessage.h"

#include <QIODevice>

TEmailCommunicationsMessage::TEmailCommunicationsMessage()
    : TCommunicationsMessage(TCommunicationsChannelType::cctEmail, QStringLiteral(" Email message sent to: ")) {}

namespace {
// Needs a seekable stream: it reads from the start wherever the caller stood, then puts the
// position back.
QByteArray WholeStream(QIODevice& stream) {
    const qint64 was = stream.pos();
    stream.seek(0);
    QByteArray bytes = stream.readAll();
    stream.seek(was);
    return bytes;
}
}  // namespace

QString TEmailCommunicationsMessage::MessageBody() const {
    // The stream wins over stored body text and is read afresh on each call, as UTF-8.
    if (MessageBodyStream)
        return QString::fromUtf8(WholeStream(*MessageBodyStream));
    return TCommunicationsMessage::MessageBody();
}

QString TEmailCommunicationsMessage::RecipientCommaText() const {
    return JoinRecipients([](const TCommunicationsRecipient& r) { return r.EmailAddress(); });
}

void TEmailCommunicationsMessage::AddStreamAttachment(const QString& aFileName, QIODevice* aStream) {
    if (!aStream)
        return;
    attachmentStreams_.emplace_back(aFileName, WholeStream(*aStream));
}

// Drops the body stream without deleting it, as the caller owns it. The in-memory attachments and
// ContentType stay; ClearAttachmentStreamList empties the former.
void TEmailCommunicationsMessage::ClearEmailData() {
    EmailTo.clear();
    BCC.clear();
    CC.clear();
    From.clear();
    SetMessageSubject(QString());
    SetMessageBody(QString());
    MessageBodyStream = nullptr;
    RecipientName.clear();
    AttachmentFileList.clear();
}
