#pragma once
// The e-mail message of the communications framework: the mail fields a gateway hands to the mail
// component, the attachment files and the in-memory attachment copies.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsClasses.h"

#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

class QIODevice;

enum class TEmailContentType { ctText, ctRTF, ctHTML };

class OSTRIVO_COMMS_EXPORT TEmailCommunicationsMessage : public TCommunicationsMessage {
public:
    TEmailCommunicationsMessage();

    QString BCC;
    QString CC;
    QString EmailTo;
    QString RecipientName;
    // File paths to attach (a list assigned replaces the message's own).
    QStringList AttachmentFileList;
    // The body as a stream the caller keeps (not owned); when set, it is the body.
    QIODevice* MessageBodyStream = nullptr;
    TEmailContentType ContentType = TEmailContentType::ctText;
    QString From;

    QString MessageBody() const override;
    QString RecipientCommaText() const override;
    const QString& Subject() const { return MessageSubject(); }
    void SetSubject(const QString& subject) { SetMessageSubject(subject); }

    // Keeps a copy of the whole stream, from its start, under the name; a null stream adds nothing.
    void AddStreamAttachment(const QString& aFileName, QIODevice* aStream);
    const std::vector<std::pair<QString, QByteArray>>& AttachmentStreams() const { return attachmentStreams_; }
    void ClearAttachmentStreamList() { attachmentStreams_.clear(); }
    // Empties EmailTo, BCC, CC, From, subject, body and RecipientName, and the attachment files.
    void ClearEmailData();

private:
    std::vector<std::pair<QString, QByteArray>> attachmentStreams_;
};
