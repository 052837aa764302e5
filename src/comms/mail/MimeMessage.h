#pragma once
// The outgoing message as the mail paths build it, and its rendering as an Internet message (CR LF
// lines, MIME parts for attachments). Bcc addresses go to the envelope only, never into the text.
#include "comms/CommsExport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct OSTRIVO_COMMS_EXPORT TMailPart {
    QString fileName;
    QString contentType;  // empty: application/octet-stream
    QByteArray data;
    bool isText = false;  // the body moved into a part of its own
};

struct OSTRIVO_COMMS_EXPORT TMailMessage {
    QString from;
    QString fromName;
    QStringList to, cc, bcc;
    QString subject;
    QString body;
    QDateTime date;
    QString readReceiptTo;
    QString contentType = QStringLiteral("text/plain");
    QString sender;
    QString replyTo, replyToName;
    QString mailer;
    QList<QPair<QString, QString>> extraHeaders;
    QStringList attachmentFiles;
    QList<TMailPart> parts;

    void Clear() { *this = TMailMessage(); }
    // The value of an extra header, empty when absent.
    QString ExtraHeader(const QString& name) const;
    // To, then Cc, then Bcc.
    QStringList EnvelopeRecipients() const;
    // The message text; raises EtvnMailException for an attachment file that cannot be read.
    QByteArray Render() const;
};
