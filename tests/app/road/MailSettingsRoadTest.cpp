// The mail settings of a new office, set through the built program as a person sets them: File › User
// Options, "E-mail settings" Configure, the office's relay (127.0.0.1 on the test server's port, a user
// name and password), a test mail to the steward. The relay offers STARTTLS with a certificate the
// program trusts through SSL_CERT_FILE and asks for a login: it holds one message from the settings'
// sender, received after STARTTLS from a logged-in client. The same settings against a server that
// offers no STARTTLS are refused with the program's message, and that server sees no login and no mail.
#include "MailRoadSteps.h"

namespace {

TEST_F(MailRoad, MailSettingsSendATestMailOverStartTlsAndRefuseAServerWithout) {
    ASSERT_TRUE(StartDesktop(QStringLiteral("mail-settings"), false));
    auto plain = StartServer(false);
    ASSERT_TRUE(plain && plain->Started());
    ASSERT_TRUE(FirstLogin());
    const QString main = desktop_->WaitForWindow(kMainTitle, 5000);
    ASSERT_FALSE(main.isEmpty());

    QString options;
    const QString settings = OpenMailSettings(main, options);
    if (settings.isEmpty()) {
        EndProgram(QStringLiteral("exit"), main);
        return;
    }
    // The server method, in place of the desktop client that a new user starts with.
    desktop_->Keys({QStringLiteral("alt+s")});
    Fill(QStringLiteral("alt+f"), kOfficeAddress);
    Fill(QStringLiteral("alt+v"), QStringLiteral("127.0.0.1"));
    Fill(QStringLiteral("alt+p"), QString::number(relay_->Port()));
    desktop_->Keys({QStringLiteral("alt+e")});
    Fill(QStringLiteral("alt+u"), kMailUser);
    Fill(QStringLiteral("alt+w"), kMailPassword);
    Fill(QStringLiteral("alt+o"), kStewardAddress);
    Shoot(QStringLiteral("mail-settings-typed"));
    desktop_->Keys({QStringLiteral("alt+t")});

    const std::vector<TStoredMail> mails = relay_->WaitForMails(1, kScreenSeconds * 1000);
    Shoot(QStringLiteral("test-mail-sent"));
    AnswerMessages(QStringLiteral("test-mail-sent"), true);
    ASSERT_EQ(mails.size(), 1u) << "the relay holds the test mail; the program's last output:\n" << ProgramOutput();
    EXPECT_EQ(mails[0].mailFrom, kOfficeAddress);
    EXPECT_EQ(mails[0].recipients, QStringList{kStewardAddress});
    EXPECT_TRUE(mails[0].tls) << "received after STARTTLS";
    EXPECT_TRUE(mails[0].authenticated);
    EXPECT_EQ(mails[0].Header("Subject"), "Test email from TVN Application.");
    EXPECT_TRUE(mails[0].Header("From").contains(kOfficeAddress));
    for (const QString& attempt : relay_->AuthAttempts())
        EXPECT_TRUE(attempt.contains("tls=1")) << attempt.toStdString();

    // The same settings against a server without STARTTLS: refused with the program's error box ("Problem
    // in sending email to …: The mail server … offers no STARTTLS; the mail was not sent, so that the
    // login does not travel in the clear."; its picture shows it), or with that reason in the memo.
    Fill(QStringLiteral("alt+p"), QString::number(plain->Port()));
    const QStringList before = desktop_->WindowIds();
    desktop_->Keys({QStringLiteral("alt+t")});
    const QString box = desktop_->WaitForNewWindow(before, kScreenSeconds * 1000);
    Shoot(QStringLiteral("plain-server-refused"));
    if (!box.isEmpty()) {
        EXPECT_TRUE(kErrorTitle.match(desktop_->Title(box)).hasMatch()) << desktop_->Title(box).toStdString();
        desktop_->Focus(box);
        desktop_->Keys({QStringLiteral("Return")});
        desktop_->WaitForWindowGone(box, 5000);
    } else {
        // The memo is the field before "Email From".
        desktop_->Keys({QStringLiteral("alt+f"), QStringLiteral("shift+Tab")});
        const QString memo = FocusedText();
        EXPECT_TRUE(memo.contains(QStringLiteral("offers no STARTTLS"))) << memo.toStdString();
    }
    EXPECT_TRUE(plain->AuthAttempts().isEmpty()) << "no login went to the server without STARTTLS";
    EXPECT_TRUE(plain->Mails().empty());
    EXPECT_EQ(relay_->Mails().size(), 1u);

    // Cancel, and the option screen closed.
    desktop_->Keys({QStringLiteral("Escape")});
    desktop_->WaitForWindowGone(settings, 5000);
    desktop_->Focus(options);
    desktop_->Keys({QStringLiteral("Escape")});
    desktop_->WaitForWindowGone(options, 5000);
    AnswerMessages(QStringLiteral("closed"), false);
    EndProgram(QStringLiteral("exit"), main);
}

}  // namespace
