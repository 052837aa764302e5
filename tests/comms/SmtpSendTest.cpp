/*
 * Sends mails to a scripted SMTP server on the local machine and checks both ends: the messages,
 * envelopes and logins the server recorded, and the statuses and exceptions the sender produced. A
 * test starts a server with its options, fills a mail with the server's port and a number of Bcc
 * addresses, calls MailIt and then reads the records. The two methods treat failure differently:
 * SmtpServer tries a failed batch once more, while SmtpServerPerBatch goes on without a refused
 * recipient and raises afterwards. Throughout, logins must stay off unencrypted connections and
 * the password out of statuses, traces and messages.
 */
#include "MailTestSupport.h"

#include "support/SelfSignedCertificate.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kUser = QStringLiteral("clerk");
const QString kPassword = QStringLiteral("pw-4711-secret");

class SmtpSend : public MailTest {};

TEST_F(SmtpSend, LoginOverStartTlsSendsOneMessagePerBccBatch) {
    auto server = Server(Options(kUser, kPassword));
    TtvnMailMsg mail;
    FillWithLogin(mail, MailMethods::SmtpServer, server->Port(), 120, kUser, kPassword);
    mail.Union = QStringLiteral("ORVU");
    mail.ReadRecipient = QStringLiteral("office@local.example.org");
    QStringList statuses;
    CollectStatuses(mail, statuses);
    mail.MailIt();

    const auto mails = server->Mails();
    // Has to stop the test on a mismatch, because the loop below uses the mail's index to read the
    // three expected sizes.
    ASSERT_EQ(mails.size(), 3u);
    // An envelope holds the To address and at most 49 Bcc addresses, so 120 of them split into 49,
    // 49 and 22, which makes 50, 50 and 23 recipients.
    const std::vector<int> sizes{50, 50, 23};
    QStringList bccSeen;
    for (size_t i = 0; i < mails.size(); ++i) {
        const TStoredMail& m = mails[i];
        EXPECT_TRUE(m.tls);
        EXPECT_TRUE(m.authenticated);
        EXPECT_EQ(m.mailFrom, "office@local.example.org");
        EXPECT_EQ(m.recipients.size(), sizes[i]);
        EXPECT_EQ(m.recipients.first(), "steward@local.example.org");
        // Leaves out the To address, which leads every envelope, and keeps the Bcc addresses.
        bccSeen << m.recipients.mid(1);
        EXPECT_EQ(m.Header("To"), "steward@local.example.org");
        EXPECT_EQ(m.HeaderCount("Bcc"), 0) << "Bcc addresses travel in the envelope only";
        EXPECT_EQ(m.HeaderCount("X-TVN-ID"), 1);
        // The batches are copies of one mail and so share one id, the same that EmailGUID()
        // reports after the send.
        EXPECT_EQ(m.Header("X-TVN-ID"), mails[0].Header("X-TVN-ID"));
        EXPECT_EQ(m.Header("X-Mailer"), "Tessaline_Application");
        EXPECT_EQ(m.Header("X-Union-Code"), "ORVU");
        EXPECT_EQ(m.Header("Disposition-Notification-To"), "office@local.example.org");
        EXPECT_EQ(m.Header("Subject"), "Meeting on Thursday");
        EXPECT_TRUE(m.text.contains("The meeting starts at seven.\r\nBring your card."));
    }
    EXPECT_EQ(mail.EmailGUID().toString(), mails[0].Header("X-TVN-ID"));
    // The sizes above add up to 120 Bcc entries; if 120 are left without duplicates, no address
    // was lost or served twice.
    bccSeen.removeDuplicates();
    EXPECT_EQ(bccSeen.size(), 120);
    for (const QString& attempt : server->AuthAttempts())
        EXPECT_TRUE(attempt.contains("tls=1")) << attempt.toStdString();
    for (const QString& status : statuses)
        EXPECT_FALSE(status.contains(kPassword));
    // SMTP logins carry the password in Base64, so a trace could give it away in that form as well
    // as in clear.
    for (const QString& line : mail.TheIDSMTP().Trace())
        EXPECT_FALSE(line.contains(kPassword) || line.contains(kPassword.toUtf8().toBase64()));
}

TEST_F(SmtpSend, LoginIsNotSentToAServerWithoutStartTls) {
    // With false as the second argument the server does not offer STARTTLS.
    auto server = Server(Options(kUser, kPassword), false);
    TtvnMailMsg mail;
    FillWithLogin(mail, MailMethods::SmtpServer, server->Port(), 0, kUser, kPassword);
    try {
        mail.MailIt();
        // FAIL records the failure and returns from the test; it is not an exception that the
        // handler below would catch.
        FAIL() << "a login went to a server without STARTTLS";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("offers no STARTTLS")) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(kPassword));
    }
    // No attempt at all means that the send stopped before the login, not that the server turned
    // it down.
    EXPECT_TRUE(server->AuthAttempts().isEmpty());
    EXPECT_TRUE(server->Mails().empty());
}

TEST_F(SmtpSend, WithoutLoginTheMailGoesInPlainTextWhenTlsIsNotOffered) {
    auto server = Server({}, false);
    TtvnMailMsg mail;
    Fill(mail, MailMethods::SmtpServer, server->Port(), 0);
    mail.MailIt();
    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_FALSE(mails[0].tls);

    // The user's "Encrypted" choice makes TLS a condition even without a login.
    mail.UseEncryption = true;
    EXPECT_THROW(mail.MailIt(), EtvnMailException);
    // Still the one mail from the first send; the refused second one added nothing.
    EXPECT_EQ(server->Mails().size(), 1u);
}

TEST_F(SmtpSend, AnUntrustedCertificateIsRefused) {
    auto server = Server(Options(kUser, kPassword));
    TSelfSignedCertificate stranger;
    ASSERT_TRUE(stranger.Made());
    // Replaces the trusted authority once the server is running, so the server's own certificate
    // no longer leads to an authority the client knows.
    TSmtpTransport::SetDefaultCertificateAuthorities(stranger.CertificateFile());
    TtvnMailMsg mail;
    FillWithLogin(mail, MailMethods::SmtpServer, server->Port(), 0, kUser, kPassword);
    try {
        mail.MailIt();
        FAIL() << "an untrusted certificate was accepted";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("TLS connection")) << e.Message().toStdString();
    }
    EXPECT_TRUE(server->AuthAttempts().isEmpty());
    EXPECT_TRUE(server->Mails().empty());
}

// The program names no authority of its own: the system's usual settings decide, as for its other
// programs. A bundle in SSL_CERT_FILE or a hashed folder in SSL_CERT_DIR that holds the server's
// certificate makes it trusted; without either the certificate is refused, never waved through.
TEST_F(SmtpSend, TheSystemsCertificateSettingsAreHonoured) {
    // Takes away the authority named for the tests, so that only the environment variables set
    // below can make the certificate trusted.
    TSmtpTransport::SetDefaultCertificateAuthorities({});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess hash;
    // OpenSSL finds a certificate in such a folder by file name: the hash of its subject followed
    // by a number that tells equal hashes apart, here .0. The command prints the hash with a line
    // end, which trimmed() removes.
    hash.start(QStringLiteral("openssl"), {"x509", "-hash", "-noout", "-in", certificate_->CertificateFile()});
    ASSERT_TRUE(hash.waitForFinished(30000));
    const QString hashed = folder.filePath(QString::fromLatin1(hash.readAllStandardOutput().trimmed()) + ".0");
    ASSERT_TRUE(QFile::copy(certificate_->CertificateFile(), hashed));

    // Puts a variable back when the test ends, also when an assertion returns early, so that the
    // changes do not leak into later tests of the process.
    struct TEnvironment {
        const char* name;
        QByteArray before;
        bool had;
        // qgetenv gives an empty value both for an unset and for an empty variable; had keeps the
        // two apart for the destructor.
        TEnvironment(const char* n) : name(n), before(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {}
        ~TEnvironment() { had ? qputenv(name, before) : qunsetenv(name); }
    } file("SSL_CERT_FILE"), dir("SSL_CERT_DIR");
    const struct {
        const char* what;
        QString certFile, certDir;
        bool sent;
    } cases[] = {
        {"neither setting", {}, {}, false},
        {"SSL_CERT_FILE", certificate_->CertificateFile(), {}, true},
        {"SSL_CERT_DIR", {}, folder.path(), true},
    };
    TSmtpServerOptions relay = Options(kUser, kPassword);
    relay.loginRequired = true;
    auto server = Server(relay);
    // The server keeps its mails across the cases, so the expected number is a running total: 0,
    // then 1, then 2.
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.certFile.isEmpty() ? qunsetenv("SSL_CERT_FILE") : qputenv("SSL_CERT_FILE", QFile::encodeName(c.certFile));
        c.certDir.isEmpty() ? qunsetenv("SSL_CERT_DIR") : qputenv("SSL_CERT_DIR", QFile::encodeName(c.certDir));
        // A new object for each case, so no connection or setting from the previous one can decide
        // the outcome.
        TtvnMailMsg mail;
        FillWithLogin(mail, MailMethods::SmtpServer, server->Port(), 0, kUser, kPassword);
        if (c.sent) {
            EXPECT_NO_THROW(mail.MailIt());
            ++expected;
        } else {
            try {
                mail.MailIt();
                // Unlike FAIL this does not return, so the remaining cases still run.
                ADD_FAILURE() << "a certificate no authority signed was accepted";
            } catch (const EtvnMailException& e) {
                EXPECT_TRUE(e.Message().contains("certificate")) << e.Message().toStdString();
            }
        }
        EXPECT_EQ(server->Mails().size(), expected);
    }
    for (const QString& attempt : server->AuthAttempts())
        EXPECT_TRUE(attempt.contains("tls=1")) << attempt.toStdString();
}

TEST_F(SmtpSend, AFailedBatchIsSentOnceMoreAndTheEarlierOnesAreNotRepeated) {
    // The first address of the second batch: its message is refused once.
    auto server = Server([] {
        TSmtpServerOptions options;
        // Batches take 49 Bcc addresses: bcc000 to bcc048 go in the first, and bcc049 opens the
        // second.
        options.failDataOnceFor = QStringLiteral("bcc049@members.example.org");
        return options;
    }());
    TtvnMailMsg mail;
    Fill(mail, MailMethods::SmtpServer, server->Port(), 120);
    QStringList statuses;
    CollectStatuses(mail, statuses);
    mail.MailIt();
    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 3u);
    int firstBatch = 0;
    // Counts the mails that hold an address of the first batch. Exactly one shows that the retry
    // repeated the failed batch alone and did not start over.
    for (const TStoredMail& m : mails)
        firstBatch += m.recipients.contains("bcc000@members.example.org") ? 1 : 0;
    EXPECT_EQ(firstBatch, 1);
    EXPECT_TRUE(statuses.contains("TtvnMailMsg.MailWithExternalSMTP(): Retry"));
    EXPECT_TRUE(statuses.filter("(detail: 4.3.0)").size() == 1) << statuses.join('\n').toStdString();
}

TEST_F(SmtpSend, ASecondFailureGoesToTheHandlerWithoutThePassword) {
    // The To address is refused whenever it is offered, so the second try fails like the first.
    auto server = Server(Refusing({}, {QStringLiteral("steward@local.example.org")}, kUser, kPassword));
    TtvnMailMsg mail;
    FillWithLogin(mail, MailMethods::SmtpServer, server->Port(), 0, kUser, kPassword);
    mail.RecipientName = QStringLiteral("Pat Steward");
    QStringList reports;
    mail.OnMailStatus = [&](const QString& address, const QString&, const QString& status, const QString& name) {
        reports << address + u'|' + status + u'|' + name;
    };
    // With a handler set, the failure is reported there and MailIt returns normally; an exception
    // would fail this test. Two tries still give a single report.
    mail.MailIt();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("steward@local.example.org|"));
    EXPECT_TRUE(reports[0].contains("  Host: 127.0.0.1; Login as: clerk; Port: "));
    EXPECT_TRUE(reports[0].contains(" Recipient Name: Pat Steward"));
    EXPECT_FALSE(reports[0].contains(kPassword));
}

TEST_F(SmtpSend, ClientPerBatchSendsToTheOthersAndNamesTheRefusedRecipient) {
    auto server = Server(Refusing({}, {QStringLiteral("bcc005@members.example.org")}, kUser, kPassword));
    TtvnMailMsg mail;
    FillWithLogin(mail, MailMethods::SmtpServerPerBatch, server->Port(), 10, kUser, kPassword);
    mail.Verbose = true;
    QStringList statuses;
    CollectStatuses(mail, statuses);
    try {
        mail.MailIt();
        FAIL() << "a refused recipient was passed over";
    } catch (const EtvnMailException& e) {
        // The exception comes although the mail went out to the others, so a caller must not take
        // it to mean that nothing was sent.
        EXPECT_EQ(e.Message(),
                  "TtvnMailMsg.MailWithSynapse(): The following recipients were rejected [bcc005@members.example.org]");
    }
    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 1u);
    // One To and ten Bcc addresses make 11 recipients; without the refused one, 10 remain.
    EXPECT_EQ(mails[0].recipients.size(), 10);
    EXPECT_FALSE(mails[0].recipients.contains("bcc005@members.example.org"));
    EXPECT_TRUE(mail.BadAddresses().contains("Rejected by SMTP server: bcc005@members.example.org"));
    // The protocol trace shows the dialogue, never the login.
    EXPECT_FALSE(statuses.filter("SynapseMonitor() : > AUTH LOGIN").isEmpty()) << statuses.join('\n').toStdString();
    EXPECT_TRUE(statuses.contains("TtvnMailMsg.MailWithSynapse(): SMTP.MailTo(bcc005@members.example.org) rejected"));
    // The login command was just found in the statuses, so the trace does cover the login, and a
    // missing password is not due to a missing trace.
    for (const QString& status : statuses) {
        EXPECT_FALSE(status.contains(kPassword));
        EXPECT_FALSE(status.contains(QString::fromLatin1(kPassword.toUtf8().toBase64())));
    }
}

TEST_F(SmtpSend, ClientPerBatchRaisesOnARefusedSender) {
    auto server = Server(Refusing({QStringLiteral("office@local.example.org")}, {}));
    TtvnMailMsg mail;
    Fill(mail, MailMethods::SmtpServerPerBatch, server->Port(), 0);
    try {
        mail.MailIt();
        FAIL() << "a refused sender ended the send in silence";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("office@local.example.org")) << e.Message().toStdString();
        // The server's own status code has to reach the message, so that the user learns the
        // reason for the refusal.
        EXPECT_TRUE(e.Message().contains("5.7.1")) << e.Message().toStdString();
    }
    EXPECT_TRUE(server->Mails().empty());
}

TEST_F(SmtpSend, AKeptConnectionCarriesSeveralMails) {
    auto server = Server(Options(kUser, kPassword));
    TtvnMailMsg mail;
    FillWithLogin(mail, MailMethods::SmtpServer, server->Port(), 0, kUser, kPassword);
    // The argument true leaves the connection open after the send, and the next MailIt uses it
    // again. It stays open until Disconnect() is called.
    mail.MailIt(true);
    mail.Subject = QStringLiteral("Second");
    mail.MailIt(true);
    EXPECT_TRUE(mail.TheIDSMTP().Connected());
    mail.Disconnect();
    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1].Header("Subject"), "Second");
    EXPECT_EQ(server->AuthAttempts().size(), 1) << "one login for the kept connection";
}

}  // namespace
