#include "comms/mail/MimeMessage.h"

#include "comms/mail/MailHeaderText.h"
#include "comms/mail/MailTypes.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace {

bool IsPlainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != u'\t'))
            return false;
    return true;
}

// A program header's name: printable ASCII without blanks or colons.
QByteArray FieldName(const QString& name) {
    QByteArray out;
    for (QChar c : name)
        if (c.unicode() > 32 && c.unicode() < 127 && c != u':')
            out += char(c.unicode());
    return out.isEmpty() ? QByteArray("X-Unnamed") : out;
}

QByteArray Base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray WithCrLf(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normal.toUtf8().replace("\n", "\r\n");
}

// A text body: as it stands when it is short-lined ASCII, otherwise base64 of its UTF-8.
QByteArray TextBody(const QString& text, QByteArray& encoding) {
    const QByteArray lines = WithCrLf(text);
    bool plain = IsPlainAscii(QString(text).remove(u'\r').remove(u'\n'));
    for (const QByteArray& line : lines.split('\n'))
        plain = plain && line.size() <= 900;
    if (plain) {
        encoding = "7bit";
        return lines.endsWith("\r\n") || lines.isEmpty() ? lines : lines + "\r\n";
    }
    encoding = "base64";
    return Base64Lines(text.toUtf8());
}

QByteArray RfcDate(const QDateTime& when) {
    const QDateTime local = when.isValid() ? when : QDateTime::currentDateTime();
    const int offset = local.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? u'-' : u'+')
                             .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
                             .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
    return (QLocale::c().toString(local, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray PartHeaderText(const TMailPart& part, const QByteArray& contentType) {
    QByteArray value = contentType;
    if (!part.fileName.isEmpty() && !part.isText)
        value += MailHeaderText::Parameter("name", part.fileName);
    return MailHeaderText::Field("Content-Type", value);
}

}  // namespace

QString TMailMessage::ExtraHeader(const QString& name) const {
    for (const auto& [key, value] : extraHeaders)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QStringList TMailMessage::EnvelopeRecipients() const { return QStringList() << to << cc << bcc; }

QByteArray TMailMessage::Render() const {
    QByteArray text;
    using namespace MailHeaderText;
    const auto header = [&text](const QByteArray& name, const QByteArray& value) { text += Field(name, value); };
    header("From", Mailbox(fromName, from));
    if (!sender.isEmpty())
        header("Sender", Mailbox(QString(), sender));
    if (!replyTo.isEmpty())
        header("Reply-To", Mailbox(replyToName, replyTo));
    if (!to.isEmpty())
        header("To", AddressList(to));
    if (!cc.isEmpty())
        header("Cc", AddressList(cc));
    header("Subject", Unstructured(subject));
    header("Date", RfcDate(date));
    const QString domain = from.section(u'@', 1).isEmpty() ? QStringLiteral("localhost") : from.section(u'@', 1);
    header("Message-ID", ('<' + QUuid::createUuid().toString(QUuid::WithoutBraces) + '@' + domain + '>').toLatin1());
    if (!readReceiptTo.isEmpty())
        header("Disposition-Notification-To", Mailbox(QString(), readReceiptTo));
    if (!mailer.isEmpty())
        header("X-Mailer", Unstructured(mailer));
    for (const auto& [name, value] : extraHeaders)
        header(FieldName(name), Unstructured(value));
    header("MIME-Version", "1.0");

    // The body's own part first, then the files, then the streams.
    QList<TMailPart> allParts;
    for (const TMailPart& part : parts)
        if (part.isText)
            allParts.append(part);
    for (const QString& path : attachmentFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EtvnMailException(QStringLiteral("The attachment \"%1\" cannot be read.").arg(path));
        allParts.append({QFileInfo(path).fileName(), {}, file.readAll(), false});
    }
    for (const TMailPart& part : parts)
        if (!part.isText)
            allParts.append(part);
    const bool multipart = contentType.startsWith(QLatin1String("multipart/")) || !allParts.isEmpty();
    if (!multipart) {
        QByteArray encoding;
        const QByteArray bodyText = TextBody(body, encoding);
        header("Content-Type", contentType.toLatin1() + "; charset=utf-8");
        header("Content-Transfer-Encoding", encoding);
        return text + "\r\n" + bodyText;
    }
    // 96 random bits: the field that names it keeps to one line.
    const QByteArray boundary = "=_ostrivo_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1().left(24);
    header("Content-Type", "multipart/mixed; boundary=\"" + boundary + '"');
    text += "\r\nThis is a multi-part message in MIME format.\r\n";
    // The body comes first as a text part of its own, unless it moved into one already.
    bool bodyShown = false;
    for (const TMailPart& part : allParts)
        bodyShown = bodyShown || part.isText;
    if (!bodyShown && !body.isEmpty()) {
        QByteArray encoding;
        const QByteArray bodyText = TextBody(body, encoding);
        const QByteArray type = contentType.startsWith(QLatin1String("multipart/")) ? "text/plain" : contentType.toLatin1();
        text += "--" + boundary + "\r\nContent-Type: " + type + "; charset=utf-8\r\nContent-Transfer-Encoding: " +
                encoding + "\r\n\r\n" + bodyText;
    }
    for (const TMailPart& part : allParts) {
        text += "--" + boundary + "\r\n";
        if (part.isText) {
            QByteArray encoding;
            const QByteArray bodyText = TextBody(QString::fromUtf8(part.data), encoding);
            text += PartHeaderText(part, part.contentType.toLatin1() + "; charset=utf-8") +
                    "Content-Transfer-Encoding: " + encoding + "\r\n\r\n" + bodyText;
            continue;
        }
        const QByteArray type = part.contentType.isEmpty() ? QByteArray("application/octet-stream") : part.contentType.toLatin1();
        text += PartHeaderText(part, type) + "Content-Transfer-Encoding: base64\r\n" +
                Field("Content-Disposition", "attachment" + Parameter("filename", part.fileName)) + "\r\n" +
                Base64Lines(part.data);
    }
    text += "--" + boundary + "--\r\n";
    return text;
}
