// The e-receipt over SMTP: the edition screen's E-Receipt hands the PDF to the mail component, which
// sends it to the tests' own server with STARTTLS and a login, the server's certificate checked
// against the test's authority file. A server the authority does not vouch for is refused, saying
// so, and nothing is sent; the private folder goes either way.
#include "EReceiptFixture.h"

#include "platform/http/SmtpTransport.h"
#include "support/LocalSmtpServer.h"
#include "support/SelfSignedCertificate.h"
#include "../receipts/SmtpReceiptMailer.h"

#include <QDir>

namespace entry::test {
namespace {

const QString kUser = QStringLiteral("office");
const QString kPassword = QStringLiteral("Receipt-Mail-5512");

class EReceiptSmtp : public EReceiptFixture {
protected:
    void SetUp() override {
        EReceiptFixture::SetUp();
        ASSERT_TRUE(certificate_.Made()) << certificate_.Error().toStdString();
        TSmtpServerOptions serverOptions;
        serverOptions.certificate = &certificate_;
        serverOptions.user = kUser;
        serverOptions.password = kPassword;
        server_ = std::make_unique<TLocalSmtpServer>(serverOptions);
        ASSERT_TRUE(server_->Started()) << server_->Error().toStdString();
        InstallReceiptMailer(std::make_shared<SmtpReceiptMailer>(server_->Port(), kUser, kPassword));
    }
    void TearDown() override {
        TSmtpTransport::SetDefaultCertificateAuthorities({});
        server_.reset();
        EReceiptFixture::TearDown();
    }

    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalSmtpServer> server_;
};

TEST_F(EReceiptSmtp, OneMailWithItsSubjectAndThePdfGoesOverStartTls) {
    TSmtpTransport::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
    PayDuesAndSendEReceipt();
    const auto mails = server_->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u) << NewMessages().toStdString();
    const TStoredMail& mail = mails[0];
    EXPECT_TRUE(mail.tls);
    EXPECT_TRUE(mail.authenticated);
    EXPECT_EQ(mail.recipients, QStringList{"kane@members.example.org"});
    EXPECT_EQ(mail.Header("Subject"), "Dues Payment Receipt");
    EXPECT_TRUE(mail.text.contains("BA_Receipt.pdf"));
    // The attachment's part decodes to the PDF.
    const qsizetype part = mail.text.indexOf("name=\"BA_Receipt.pdf\"");
    ASSERT_GE(part, 0);
    const qsizetype start = mail.text.indexOf("\r\n\r\n", part);
    const qsizetype end = mail.text.indexOf("--=_", start);
    ASSERT_GT(start, 0);
    const QByteArray pdf = QByteArray::fromBase64(mail.text.mid(start, end - start).simplified().replace(' ', ""));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    EXPECT_TRUE(mail.text.contains("A payment receipt is attached."));
    ASSERT_FALSE(form->LastEReceiptFolder.isEmpty());
    EXPECT_FALSE(QDir(form->LastEReceiptFolder).exists());
    EXPECT_FALSE(NewMessages().contains(kPassword));
}

TEST_F(EReceiptSmtp, AnUntrustedServerCertificateIsRefusedSayingSo) {
    TSelfSignedCertificate stranger;
    ASSERT_TRUE(stranger.Made());
    TSmtpTransport::SetDefaultCertificateAuthorities(stranger.CertificateFile());
    PayDuesAndSendEReceipt();
    const QString said = NewMessages();
    EXPECT_TRUE(said.contains("TLS connection")) << said.toStdString();
    EXPECT_FALSE(said.contains(kPassword));
    EXPECT_TRUE(server_->Mails().empty());
    EXPECT_TRUE(server_->AuthAttempts().isEmpty());
    ASSERT_FALSE(form->LastEReceiptFolder.isEmpty());
    EXPECT_FALSE(QDir(form->LastEReceiptFolder).exists());
}

}  // namespace
}  // namespace entry::test
