#pragma once
// What the mail tests share: a certificate for 127.0.0.1 that the mail clients trust for the test's
// length (a test-only authority file, never a switch that turns checking off), the tests' SMTP server,
// and a mail component filled with one To and a number of Bcc addresses.
#include "comms/mail/MailMsg.h"
#include "support/LocalSmtpServer.h"
#include "support/SelfSignedCertificate.h"

#include <gtest/gtest.h>
#include <memory>

class MailTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!certificate_)
            certificate_ = new TSelfSignedCertificate;
    }
    void SetUp() override {
        ASSERT_TRUE(certificate_->Made()) << certificate_->Error().toStdString();
        TSmtpTransport::SetDefaultCertificateAuthorities(certificate_->CertificateFile());
    }
    void TearDown() override { TSmtpTransport::SetDefaultCertificateAuthorities({}); }

    std::unique_ptr<TLocalSmtpServer> Server(TSmtpServerOptions options, bool tls = true) {
        if (tls)
            options.certificate = certificate_;
        auto server = std::make_unique<TLocalSmtpServer>(options);
        EXPECT_TRUE(server->Started()) << server->Error().toStdString();
        return server;
    }

    static TSmtpServerOptions Options(const QString& user = {}, const QString& password = {}) {
        TSmtpServerOptions options;
        options.user = user;
        options.password = password;
        return options;
    }
    static TSmtpServerOptions Refusing(const QStringList& senders, const QStringList& recipients,
                                       const QString& user = {}, const QString& password = {}) {
        TSmtpServerOptions options = Options(user, password);
        options.refuseSenders = senders;
        options.refuseRecipients = recipients;
        return options;
    }

    static QString Bcc(int count, int from = 0) {
        QStringList list;
        for (int i = from; i < from + count; ++i)
            list << QStringLiteral("bcc%1@members.example.org").arg(i, 3, 10, QChar(u'0'));
        return list.join(u',');
    }

    // Method and server first: the addresses are cleaned up for the method in force.
    static void Fill(TtvnMailMsg& mail, int method, int port, int bccCount) {
        mail.SetMailMethod(method);
        mail.MailHost = QStringLiteral("127.0.0.1");
        mail.Port = port;
        mail.SetFrom(QStringLiteral("office@local.example.org"));
        mail.SetEmailTo(QStringLiteral("steward@local.example.org"));
        mail.SetBCC(Bcc(bccCount));
        mail.Subject = QStringLiteral("Meeting on Thursday");
        mail.SetMessageBody(QStringLiteral("The meeting starts at seven.\nBring your card."));
        mail.RateLimit = 100;
    }

    static void FillWithLogin(TtvnMailMsg& mail, int method, int port, int bccCount, const QString& user,
                              const QString& password) {
        Fill(mail, method, port, bccCount);
        mail.UserName = user;
        mail.Password = password;
    }

    // Every status text of the component lands in `into`.
    static void CollectStatuses(TtvnMailMsg& mail, QStringList& into) {
        mail.OnEmailStatus = [&into](TtvnMailMsg*, const TMailMessage&, const QString& status, TEmailLifeCycle, TLogType) {
            into << status;
        };
    }

    static inline TSelfSignedCertificate* certificate_ = nullptr;
};
