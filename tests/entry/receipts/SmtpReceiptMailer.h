#pragma once
// A receipt mailer for tests that sends through the program's mail component to the tests' own SMTP
// server (tests/support/LocalSmtpServer.h) on 127.0.0.1, with STARTTLS and a login.
#include "comms/mail/EmailAddress.h"
#include "comms/mail/MailMsg.h"
#include "comms/mail/MailTypes.h"
#include "entry/receipts/ReceiptMailer.h"

namespace entry::test {

class SmtpReceiptMailer : public IReceiptMailer {
public:
    SmtpReceiptMailer(int port, QString user, QString password)
        : port_(port), user_(std::move(user)), password_(std::move(password)) {}
    void SendEmailWithAttachment(const QString& to, const QString& from, const QString& subject, const QString& body,
                                 const QString& attachment) override {
        TtvnMailMsg mail;
        mail.SetMailMethod(MailMethods::SmtpServer);
        mail.MailHost = QStringLiteral("127.0.0.1");
        mail.Port = port_;
        mail.UseEncryption = true;
        mail.UserName = user_;
        mail.Password = password_;
        mail.SetFrom(from);
        mail.SetEmailTo(to);
        mail.Subject = subject;
        mail.SetMessageBody(body);
        mail.AttachmentFileList = {attachment};
        mail.MailIt();
    }
    bool EmailAddressIsValid(const QString& address) override { return ::EmailAddressIsValid(address); }

private:
    int port_;
    QString user_, password_;
};

}  // namespace entry::test
