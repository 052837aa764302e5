/*
 * Checks mail delivery by the curl program at two levels. The first tests look only at the command
 * line and standard input built for a request and at the version query, with no server involved.
 * The fixture tests then send through a whole mail component, either to the local SMTP server or
 * against a missing or hanging program. The program path is one setting shared by the process, so
 * whatever replaces it has to put back "curl" before the next test runs.
 */
#include "MailTestSupport.h"

#include "comms/mail/CurlProgram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

const QString kUser = QStringLiteral("clerk");
const QString kPassword = QStringLiteral("pw-curl-0815");

class CurlDelivery : public MailTest {
protected:
    // Puts the real program back even when a test ended early on an ASSERT or FAIL, since both
    // return from the test body but not past TearDown.
    void TearDown() override {
        SetCurlProgram(QStringLiteral("curl"));
        MailTest::TearDown();
    }
};

struct TCommandCase {
    QString user, password;
    QStringList recipients;
    QByteArray expectedInput;
};

TEST(CurlCommand, TheLoginGoesOnStandardInputAndEachRecipientOnce) {
    // The second row traces the escaping: quote"back\slash must arrive as quote\"back\\slash
    // inside the quoted user line. The third has no login and expects empty input.
    const std::vector<TCommandCase> cases{
        {kUser, kPassword, {"a@x.org"}, "user = \"clerk:pw-curl-0815\"\n"},
        {"clerk", "quote\"back\\slash", {"a@x.org", "b@x.org", "c@x.org"}, "user = \"clerk:quote\\\"back\\\\slash\"\n"},
        {{}, {}, {"a@x.org", "b@x.org"}, ""},
    };
    for (const TCommandCase& c : cases) {
        TCurlMailRequest request;
        request.host = "127.0.0.1";
        request.port = 2525;
        request.from = "office@x.org";
        request.recipients = c.recipients;
        request.messageFile = "/tmp/message.eml";
        request.userName = c.user;
        request.password = c.password;
        const TCurlCommand command = CurlMailCommand(request);
        EXPECT_EQ(command.standardInput, c.expectedInput);
        // A text always contains the empty string, so without this guard the row without a login
        // would fail.
        if (!c.password.isEmpty()) {
            EXPECT_FALSE(command.arguments.join(' ').contains(c.password));
        }
        EXPECT_FALSE(command.arguments.contains("--user"));
        EXPECT_EQ(command.arguments.count("--mail-rcpt"), c.recipients.size());
        for (const QString& recipient : c.recipients)
            EXPECT_EQ(command.arguments.count(recipient), 1) << recipient.toStdString();
        EXPECT_TRUE(command.arguments.contains("--ssl-reqd"));
        // Checked for every row: even without a login curl is told to read its configuration from
        // standard input, which is then empty.
        const qsizetype config = command.arguments.indexOf("--config");
        ASSERT_GE(config, 0);
        EXPECT_EQ(command.arguments.value(config + 1), "-");
        // If --url were absent, indexOf would give -1 and this would compare the first argument,
        // so a missing option still shows as a failure.
        EXPECT_EQ(command.arguments.value(command.arguments.indexOf("--url") + 1), "smtp://127.0.0.1:2525");
    }
}

TEST(CurlCommand, VersionIsReadFromTheProgram) {
    // Needs a real curl on the machine. The pattern takes three numbers and nothing else, so
    // trailing text after the version fails.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(CurlVersion()).hasMatch()) << CurlVersion().toStdString();
    SetCurlProgram("/nonexistent/curl");
    // A program that cannot be started gives an empty version and no exception. EXPECT lets the
    // test go on to the reset below even on a mismatch.
    EXPECT_EQ(CurlVersion(), "");
    SetCurlProgram("curl");
}

TEST_F(CurlDelivery, DeliversToEveryToCcAndBccOverStartTlsWithoutShowingThePassword) {
    auto server = Server(Options(kUser, kPassword));
    TtvnMailMsg mail;
    Fill(mail, MailMethods::Curl, server->Port(), 2);
    mail.SetCC("treasurer@local.example.org");
    mail.UserName = kUser;
    mail.Password = kPassword;
    mail.Verbose = true;
    QStringList statuses;
    CollectStatuses(mail, statuses);
    mail.MailIt();
    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(mails[0].tls);
    EXPECT_TRUE(mails[0].authenticated);
    // One To, one Cc and two Bcc addresses go out as a single transaction with four recipients, in
    // the order To, Cc, Bcc.
    EXPECT_EQ(mails[0].recipients, (QStringList{"steward@local.example.org", "treasurer@local.example.org",
                                                "bcc000@members.example.org", "bcc001@members.example.org"}));
    EXPECT_EQ(mails[0].Header("Subject"), "Meeting on Thursday");
    EXPECT_EQ(statuses.filter("Curl command = ").size(), 1);
    EXPECT_FALSE(statuses.filter("Curl Response = ").isEmpty());
    for (const QString& status : statuses) {
        EXPECT_FALSE(status.contains(kPassword)) << status.toStdString();
        // AUTH LOGIN carries the password in base64, so a status that echoes the SMTP dialogue
        // could show it in that form too.
        EXPECT_FALSE(status.contains(QString::fromLatin1(kPassword.toUtf8().toBase64()))) << status.toStdString();
    }
    // The message file is gone.
    const QString fileLine = statuses.filter("fileName = ").value(0);
    // section(..., 1) takes all the text after the marker, which is the path.
    EXPECT_FALSE(QFile::exists(fileLine.section("fileName = ", 1)));
}

TEST_F(CurlDelivery, AMissingProgramIsSaidWithTheComputersName) {
    TtvnMailMsg mail;
    Fill(mail, MailMethods::Curl, 25, 0);
    SetCurlProgram("/nonexistent/curl");
    try {
        mail.MailIt();
        // FAIL returns from the test and throws nothing, so the handler below sees only what
        // MailIt raised.
        FAIL() << "no curl, yet no error";
    } catch (const EtvnMailException& e) {
        EXPECT_EQ(e.Message(), "Curl not found on " + QSysInfo::machineHostName());
    }
}

TEST_F(CurlDelivery, AProgramThatHangsIsEndedAndTheFailureReported) {
    QTemporaryDir dir;
    const QString fake = dir.filePath("curl");
    QFile script(fake);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script answers -V at once, so a version query succeeds and only the sending call hangs.
    // With exec, sleep takes over the shell's process, so ending that process leaves no child
    // behind.
    script.write("#!/bin/sh\nif [ \"$1\" = -V ]; then echo 'curl 9.9.9 (fake)'; exit 0; fi\nexec sleep 60\n");
    // Closing writes out the buffered script before anything tries to run it.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetCurlProgram(fake);
    TtvnMailMsg mail;
    Fill(mail, MailMethods::Curl, 25, 0);
    mail.CurlTimeLimitSeconds = 1;
    QElapsedTimer timer;
    timer.start();
    try {
        mail.MailIt();
        FAIL() << "a hung curl was taken for a send";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("was ended")) << e.Message().toStdString();
    }
    // The limit is 1 second and the script sleeps for 60, so staying under 30 seconds shows that
    // the program was ended and not waited for, with room for a slow machine.
    EXPECT_LT(timer.elapsed(), 30000);
}

TEST_F(CurlDelivery, CredentialsOfAnotherAccountAreNotAvailableHere) {
    TtvnMailMsg mail;
    Fill(mail, MailMethods::Curl, 25, 0);
    mail.UseCurlCredentials = true;
    mail.CurlDomain = "OFFICE";
    try {
        mail.MailIt();
        FAIL();
    } catch (const EtvnMailException& e) {
        EXPECT_EQ(e.Message(), "CurlUsername not specified");
    }
    // The same component is tried again with a name and password, so the check for a missing name
    // no longer hides the refusal that comes after it.
    mail.CurlUsername = "svc";
    mail.CurlPassword = "x";
    try {
        mail.MailIt();
        FAIL();
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().contains("not available on this system")) << e.Message().toStdString();
    }
}

}  // namespace
