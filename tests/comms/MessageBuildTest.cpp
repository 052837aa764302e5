#include "comms/mail/MailMsg.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray HeaderBlock(const QByteArray& text) { return text.left(text.indexOf("\r\n\r\n") + 2); }

TEST(MessageBuild, CarriesTheProgramsHeadersAndReplyTo) {
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("a@x.org, b@x.org");
    mail.SetCC("c@x.org");
    mail.SetBCC("hidden@x.org");
    mail.SetReplyToEmail("reply@local.example.org");
    mail.ReplyToName = "Local 12 Office";
    mail.SenderEmail = "sender@local.example.org";
    mail.TVNData = "batch=7";
    mail.LocalNum = "12";
    mail.AppAgent = "Ostrivo";
    mail.Subject = "Dues notice";
    mail.SetMessageBody("Line one\nLine two");
    mail.PrepSendMailSMTP();
    const QByteArray text = mail.MailMessage().Render();
    const QByteArray head = HeaderBlock(text);
    EXPECT_TRUE(head.contains("From: \"Local 12 Office\" <office@local.example.org>\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("Reply-To: \"Local 12 Office\" <reply@local.example.org>\r\n"));
    EXPECT_TRUE(head.contains("Sender: sender@local.example.org\r\n"));
    EXPECT_TRUE(head.contains("To: a@x.org, b@x.org\r\n"));
    EXPECT_TRUE(head.contains("Cc: c@x.org\r\n"));
    EXPECT_FALSE(head.contains("hidden@x.org"));
    EXPECT_TRUE(head.contains("X-TVN-Data: batch=7\r\n"));
    EXPECT_TRUE(head.contains("X-Local-Num: 12\r\n"));
    EXPECT_FALSE(head.contains("X-Union-Code"));
    EXPECT_TRUE(head.contains("X-Mailer: Ostrivo\r\n"));
    EXPECT_TRUE(head.contains("X-TVN-ID: " + mail.EmailGUID().toString().toLatin1() + "\r\n"));
    EXPECT_TRUE(text.endsWith("Line one\r\nLine two\r\n"));
    EXPECT_EQ(mail.MailMessage().EnvelopeRecipients(), (QStringList{"a@x.org", "b@x.org", "c@x.org", "hidden@x.org"}));
}

TEST(MessageBuild, AttachmentsMakeItMultipartWithTheBodyFirst) {
    QTemporaryDir dir;
    QFile file(dir.filePath("minutes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("minutes of the meeting");
    file.close();
    TtvnMailMsg mail;
    mail.SetMailMethod(MailMethods::SmtpServer);
    mail.SetFrom("office@local.example.org");
    mail.SetEmailTo("a@x.org");
    mail.SetMessageBody("See the attachments.");
    mail.AttachmentFileList << file.fileName();
    const QByteArray card = QByteArray("\x00\x01\x02", 3) + "card";
    mail.AddStreamAttachment("card.bin", &card);
    mail.PrepSendMailSMTP();
    const QByteArray text = mail.MailMessage().Render();
    EXPECT_TRUE(text.contains("Content-Type: multipart/mixed; boundary="));
    const qsizetype body = text.indexOf("See the attachments.");
    const qsizetype first = text.indexOf("filename=\"minutes.txt\"");
    const qsizetype second = text.indexOf("filename=\"card.bin\"");
    EXPECT_GT(body, 0);
    EXPECT_GT(first, body);
    EXPECT_GT(second, first);
    EXPECT_TRUE(text.contains(QByteArray("minutes of the meeting").toBase64()));
    EXPECT_TRUE(text.contains(card.toBase64()));

    // A missing file is said by name, not left out.
    mail.AttachmentFileList << dir.filePath("gone.pdf");
    mail.PrepSendMailSMTP();
    EXPECT_THROW(mail.MailMessage().Render(), EtvnMailException);
}

TEST(MessageBuild, NonAsciiTextIsEncodedAndALineBreakNeverStartsAHeader) {
    TMailMessage message;
    message.from = "office@local.example.org";
    message.to = {"a@x.org"};
    message.subject = "Réunion\r\nBcc: evil@y.org";
    message.body = "Café";
    const QByteArray text = message.Render();
    EXPECT_FALSE(text.contains("\r\nBcc:"));
    EXPECT_TRUE(text.contains("Subject: =?UTF-8?B?"));
    EXPECT_TRUE(text.contains("Content-Transfer-Encoding: base64"));
}

}  // namespace
