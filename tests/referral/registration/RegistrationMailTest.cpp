// The registration e-mail: after OK and Yes to "Would you like to email the applicant?", the mail
// component sends the applicant the mail with the books registered on to the tests' own SMTP server.
#include "referral/registration/RegisterForm.h"
#include "referral/registration/RegistrationHost.h"
#include "referral/registration/RegistrationMailer.h"

#include "comms/mail/MailMsg.h"
#include "comms/mail/MailTypes.h"
#include "support/LocalSmtpServer.h"
#include "support/shell/ShellFixture.h"

#include <QPushButton>
#include <QCheckBox>

namespace {

// Yes to every question.
class TYesHost : public IRegistrationHost {
public:
    bool Ask(const QString&, TMsgDlgType) override { return true; }
    // Keeps the texts so that the check on the number of mails can print them: a save or a mail
    // that failed with a message is then explained in the test's output.
    void Tell(const QString& text, TMsgDlgType) override { told << text; }
    QStringList told;
};

// The mail component on the settings of the test's server (no login: credentials only travel over TLS).
class TSmtpRegistrationMailer : public IRegistrationMailer {
public:
    explicit TSmtpRegistrationMailer(int port) : port_(port) {}
    void Send(const QString& to, const QString& subject, const QString& body) override {
        TtvnMailMsg mail;
        mail.SetMailMethod(MailMethods::SmtpServer);
        mail.MailHost = QStringLiteral("127.0.0.1");
        mail.Port = port_;
        mail.SetFrom(QStringLiteral("hall@local150.example.org"));
        mail.SetEmailTo(to);
        mail.Subject = subject;
        mail.SetMessageBody(body);
        mail.MailIt();
    }

private:
    // Taken from the running server at construction, so the server has to be started before the
    // mailer is made.
    int port_;
};

class RegistrationMail : public ShellFixture {};

// Runs the whole road through the form's buttons; the one thing replaced beside the answers is the
// mailer's settings, so a real SMTP exchange carries the mail.
TEST_F(RegistrationMail, TheApplicantsMailReachesTheServerWithTheBooks) {
    TLocalSmtpServer server{TSmtpServerOptions()};
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();
    InstallRegistrationMailer(std::make_shared<TSmtpRegistrationMailer>(server.Port()));
    Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME_MIXED, LAST_NAME_MIXED, HOME_E_MAIL) values (7, 'Ann', 'Lee', "
         "'ann@members.example.org')");
    // A book can be registered on once it has its name, its BOOK row and the member's
    // qualification. Priority number 2 is what the mail shows in brackets, as in INSIDE[2].
    for (const char* name : {"INSIDE", "TREE"}) {
        Exec("insert into BOOK_NAME (BOOK_NAME) values (?)", {QString::fromLatin1(name)});
        Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, "
             "LAST_NUMBER_ASSIGNED) values (?, 2, 100, 199, 99)",
             {QString::fromLatin1(name)});
        Exec("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (7, ?, 2)",
             {QString::fromLatin1(name)});
    }
    // The mail depends on this option being 'True' before the form is used; LocalNumber supplies
    // the 150 in the subject.
    Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('EmailApplicantUponRegistration', 'True')");
    Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '150')");
    TRegisterForm form(nullptr, &Station());
    auto host = std::make_unique<TYesHost>();
    // The form owns the host after the move, so this reference stays valid just as long as the
    // form keeps that host.
    TYesHost& answers = *host;
    form.Host = std::move(host);
    ASSERT_TRUE(form.GetApplicant(7));
    form.RegisterAllBtn->click();
    form.OKBtn->click();
    // Taken out before the checks below, because a failing ASSERT leaves the test at once and
    // would leave this mailer installed for the tests that follow.
    InstallRegistrationMailer(nullptr);
    const auto mails = server.WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u) << answers.told.join(" | ").toStdString();
    EXPECT_EQ(mails[0].recipients, QStringList{"ann@members.example.org"});
    EXPECT_EQ(mails[0].Header("Subject"), "ORVU 150 Book Registration");
    const QString text = QString::fromUtf8(mails[0].text);
    EXPECT_TRUE(text.contains("You have been registered to the following out-of-work book(s):")) << text.toStdString();
    EXPECT_TRUE(text.contains("INSIDE[2]")) << text.toStdString();
    EXPECT_TRUE(text.contains("TREE[2]")) << text.toStdString();
}

}  // namespace
