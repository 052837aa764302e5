// "Set Email Values" through its widgets, from the running main window (Tools › Options, "E-mail"
// "Configure"): the test mail to the tests' SMTP server, the checks of "Ok", the user's EMail options
// it saves and shows again, "Lookup", and the send routines on those options.
#include "comms/forms/CustOVEmail.h"
#include "comms/forms/SendEmailRoutines.h"
#include "comms/mail/MailMsg.h"
#include "comms/mail/MxResolver.h"
#include "framework/controls/RadioGroup.h"
#include "shell/options/MainOption.h"
#include "support/LocalResponder.h"
#include "support/LocalSmtpServer.h"
#include "OptionScreenRoad.h"
#include "support/ModalDialogDriver.h"
#include "support/SelfSignedCertificate.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const QString kUser = QStringLiteral("clerk");
// The text is unusual enough that finding it in a message or a table row can only mean that the
// password itself got there.
const QString kPassword = QStringLiteral("Pa55-w0rd-7731");

class ReverseName : public IMxResolver {
public:
    QList<TMxRecord> LookupMx(const QString&, const QString&) override { return {}; }
    // One address has a name, the same one that the scripted address service returns further down.
    // Any other address gets an empty string, which would leave "Lookup" with the bare address and
    // fail the check.
    QString LookupPtr(const QString&, const QString& address) override {
        return address == "203.0.113.9" ? QStringLiteral("office.local-1247.example.org") : QString();
    }
};

class EmailFormRoad : public MainWindowFixture {
protected:
    // The main window comes first, then the certificate, then the server that uses it. An ASSERT
    // that fails on the way leaves `server_` empty, which TearDown can take.
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << messages_.join(" | ").toStdString();
        TakeMessages();
        ASSERT_TRUE(certificate_.Made()) << certificate_.Error().toStdString();
        // The certificate is self-signed, so no authority vouches for it. Making it its own
        // authority lets the encrypted connection pass verification instead of having verification
        // turned off.
        TSmtpTransport::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        TSmtpServerOptions options;
        options.certificate = &certificate_;
        options.user = kUser;
        options.password = kPassword;
        // The server turns down this one recipient while it accepts the same login and sender, so
        // the later failure can come only from the recipient.
        options.refuseRecipients = {QStringLiteral("refused@members.example.org")};
        server_ = std::make_unique<TLocalSmtpServer>(options);
        ASSERT_TRUE(server_->Started()) << server_->Error().toStdString();
    }
    // The server is stopped and the process-wide authority list emptied before the main window is
    // taken down, in the reverse order of SetUp.
    void TearDown() override {
        server_.reset();
        TSmtpTransport::SetDefaultCertificateAuthorities({});
        MainWindowFixture::TearDown();
    }
    // Tools › Options, then "Configure" of "E-mail"; `drive` runs on the settings form while it is open.
    bool ThroughTheOptionScreen(const std::function<void(TCustOVEmailForm&)>& drive) {
        return ThroughOptionScreenButton<TCustOVEmailForm>(Main(), *Item("Options1"),
            QStringLiteral("EmailConfigureButton"), drive, [] { Settle(); });
    }

    // The server options hold a pointer to this member. It is declared before `server_` and so is
    // destroyed after it; swapping the two would leave the server with a dangling pointer while it
    // shuts down.
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalSmtpServer> server_;
};

TEST_F(EmailFormRoad, TheUserSendsATestMailSavesTheSettingsAndFindsThemAgain) {
    ASSERT_TRUE(ThroughTheOptionScreen([&](TCustOVEmailForm& form) {
        EXPECT_EQ(form.windowTitle(), "Set Email Values");
        EXPECT_EQ(form.PasswordEdit->echoMode(), QLineEdit::Password);
        form.MailMethodGroup->Button(1)->click();
        EXPECT_TRUE(form.ExplanationMemo->toPlainText().contains("not available"));
        form.MailMethodGroup->Button(0)->click();
        EXPECT_TRUE(form.ExplanationMemo->toPlainText().startsWith("This method connects to an external mail server"));
        form.MailServerEdit->setText(QStringLiteral("127.0.0.1"));
        // The port is known only once the server is running, so it is read from the server each
        // time and never written as a fixed number.
        form.PortEdit->setText(QString::number(server_->Port()));
        form.EncryptedCheck->setChecked(true);
        form.UserNameEdit->setText(kUser);
        form.EmailFromEdit->setText(QStringLiteral("office@local-1247.example.org"));
        form.ReplyToNameEdit->setText(QStringLiteral("Local 1247"));
        form.TestToEdit->setText(QStringLiteral("steward@members.example.org"));

        // Sending a test mail goes through the same checks as "Ok": a missing password stops it
        // before any connection is made.
        form.SendTestMailButton->click();
        EXPECT_EQ(form.ExplanationMemo->toPlainText(), "Please enter a Password");
        form.PasswordEdit->setText(kPassword);
        form.PortEdit->setText(QString::number(server_->Port()) + u'x');
        form.SendTestMailButton->click();
        EXPECT_EQ(form.ExplanationMemo->toPlainText(), "Please enter a number only for port value.");
        // Both refused attempts must have left the server without a mail; the memo alone would not
        // show whether something was sent before the check.
        EXPECT_TRUE(server_->Mails().empty());
        form.PortEdit->setText(QString::number(server_->Port()));
        form.SendTestMailButton->click();
        EXPECT_EQ(form.ExplanationMemo->toPlainText(), "MailSent");
        // The server receives on its own side, so the test waits for the mail rather than reading
        // the list at once. The ASSERT after it leaves the lambda only, not the whole test.
        const auto mails = server_->WaitForMails(1);
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].Header("Subject"), "Test email from TVN Application.");
        EXPECT_EQ(mails[0].recipients, QStringList{"steward@members.example.org"});
        // This shows that the encryption box and the login were really used, which the text
        // "MailSent" alone would not.
        EXPECT_TRUE(mails[0].tls && mails[0].authenticated);

        // A refused recipient is a failure: the box says so and the memo never claims the mail went.
        form.TestToEdit->setText(QStringLiteral("refused@members.example.org"));
        form.SendTestMailButton->click();
        EXPECT_NE(form.ExplanationMemo->toPlainText(), "MailSent");
        // Taking the messages also empties the list, so this one does not turn up in the later
        // check that there are none.
        const QStringList problems = TakeMessages();
        ASSERT_EQ(problems.size(), 1) << form.ExplanationMemo->toPlainText().toStdString();
        EXPECT_TRUE(problems[0].startsWith("Problem in sending email to refused@members.example.org: "))
            << problems[0].toStdString();
        EXPECT_FALSE(problems[0].contains(kPassword));

        // "Ok" has its own check: a password that was good enough for the test mail a moment ago
        // does not count once the box is cleared.
        form.PasswordEdit->clear();
        form.OkButton->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ExplanationMemo->toPlainText(), "Please enter a Password");
        form.PasswordEdit->setText(kPassword);
        form.OkButton->click();
        EXPECT_FALSE(form.isVisible()) << form.ExplanationMemo->toPlainText().toStdString();
    })) << messages_.join(" | ").toStdString();

    TLocalResponder responder;
    responder.Reply(TScriptedReply(200, QStringLiteral("text/plain"), "203.0.113.9\n"));
    TtvnMailMsg::SetWhatIsMyAddressUrl(responder.Root() + QStringLiteral("/ip"));
    // A new form is opened, so whatever it shows comes from the saved options. The lookup is tried
    // here as well, with a resolver set on this form's own mail object.
    ASSERT_TRUE(ThroughTheOptionScreen([&](TCustOVEmailForm& form) {
        EXPECT_EQ(form.MailMethodGroup->ItemIndex(), 0);
        EXPECT_EQ(form.MailServerEdit->text(), "127.0.0.1");
        EXPECT_EQ(form.PortEdit->text(), QString::number(server_->Port()));
        EXPECT_TRUE(form.EncryptedCheck->isChecked());
        EXPECT_EQ(form.UserNameEdit->text(), kUser);
        EXPECT_EQ(form.PasswordEdit->text(), kPassword);
        EXPECT_EQ(form.EmailFromEdit->text(), "office@local-1247.example.org");
        EXPECT_EQ(form.ReplyToNameEdit->text(), "Local 1247");

        form.MailMethodGroup->Button(2)->click();
        EXPECT_TRUE(form.ExplanationMemo->toPlainText().startsWith("This method uses a mail engine inside this application"));
        form.tvnMailMsg->SetMxResolver(std::make_shared<ReverseName>());
        form.LookupButton->click();
        EXPECT_EQ(form.InternetAddressEdit->text(), "office.local-1247.example.org");
        // Cancelling drops the switch to the internal engine. The sends below depend on it: had
        // the switch been saved, they would no longer go to the local server.
        form.CancelButton->click();
    }));
    TtvnMailMsg::SetWhatIsMyAddressUrl({});
    EXPECT_EQ(db_->Scalar("select count(*) from OPTION_VALUE where OPTION_VALUE containing ?", {kPassword}).toInt(), 0);
    EXPECT_EQ(TakeMessages(), QStringList());

    // The send routines take the saved options; a failure reaches the caller with its prefix.
    SendEmailQuietly(QStringLiteral("a@members.example.org;b@members.example.org"), {}, QStringLiteral("Quiet"),
                     QStringLiteral("Body"), {}, {}, {}, false, false, {}, {});
    // The last argument asks for Bcc mode. The visible "To" then holds the sender's own address,
    // so the two recipients do not see each other.
    SendEmailWithAttachment(QStringLiteral("a@members.example.org;b@members.example.org"), {}, QStringLiteral("Bcc"),
                            QStringLiteral("Body"), {}, {}, {}, false, false, {}, {}, true);
    // The server keeps all its mails, so three are expected: the test mail at 0, the quiet one at
    // 1 and the Bcc one at 2. The refused mail does not count.
    const auto mails = server_->WaitForMails(3);
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[1].Header("To"), "a@members.example.org, b@members.example.org") << "no Bcc mode when quiet";
    EXPECT_EQ(mails[2].Header("To"), "office@local-1247.example.org");
    try {
        // With neither To nor any other recipient the send must fail. The exception carries both
        // the fixed prefix and the cause, so the caller needs no other source for its message.
        SendEmailQuietly({}, {}, QStringLiteral("Nobody"), QStringLiteral("Body"), {}, {}, {}, false, false, {}, {});
        ADD_FAILURE() << "no failure";
    } catch (const EtvnMailException& e) {
        EXPECT_TRUE(e.Message().startsWith("Error: Email failed due to: ")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("Recipients is not assigned.")) << e.Message().toStdString();
    }
    TakeMessages();
    Stop();
}

}  // namespace
