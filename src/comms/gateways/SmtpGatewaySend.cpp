// Sending a bulk e-mail through the mail component.
#include "comms/gateways/SmtpGateways.h"

#include "comms/framework/EmailCommunicationsMessage.h"
#include "comms/mail/MailMsg.h"
#include "comms/mail/MailTypes.h"

#include <QFile>
#include <QFileInfo>

void TSMTPGateway::FillMail(TtvnMailMsg& mail, const TEmailCommunicationsMessage& message) const {
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.MailHost = Host;
    mail.UserName = UserId;
    mail.Password = GetPassword();
    mail.Port = Port;
    mail.SetUseThread(false);
    mail.UseEncryption = Encryption;
    mail.SetMessageBody(message.MessageBody());
    mail.Subject = message.Subject();
    mail.SetFrom(DefaultFrom);
    mail.SetEmailTo(message.RecipientCommaText());
    mail.SetReplyToEmail(ReplyToEMail);
    mail.ReplyToName = ReplyToName;
    mail.ContentType = UseHTML ? ctHTML : ctText;
    if (UseHTML) {
        for (const QString& path : message.AttachmentFileList) {
            if (path.isEmpty())
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw ECommunicationsException(
                        QStringLiteral("The attachment %1 could not be read: %2").arg(path, file.errorString()));
            const QByteArray bytes = file.readAll();
            mail.AddStreamAttachment(QFileInfo(path).fileName(), &bytes);
        }
    } else {
        mail.AttachmentFileList << message.AttachmentFileList;
    }
    if (BCCMode && message.RecipientCount() > 1) {
        mail.SetBCC(mail.EmailTo());
        mail.SetEmailTo(DefaultFrom.isEmpty() ? mail.From() : DefaultFrom);
    } else {
        mail.SetBCC(message.BCC);
    }
    mail.ReadRecipient = ReadReceipt ? DefaultFrom : QString();
    mail.DeliveryReceipt = DeliveryReceipt;
}

void TSMTPGateway::Send(TCommunicationsMessage& message) {
    auto* email = dynamic_cast<TEmailCommunicationsMessage*>(&message);
    if (!email)
        throw ECommunicationsException(
                QStringLiteral("The \"%1\" gateway sends e-mail messages only.").arg(FriendlyName()));
    TtvnMailMsg mail;
    FillMail(mail, *email);
    mail.MailIt();
}
