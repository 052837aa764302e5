// tvnSendEmail and the send routines against the tests' SMTP server: Bcc mode, the compose dialog and
// its cancel, the desktop-client method, settings that cannot be read, attachments, and the prefix of
// the routines' failures.
#include "../MailTestSupport.h"

#include "comms/forms/CusttvnEmail.h"
#include "comms/forms/EMailCreation.h"
#include "comms/forms/MailSettings.h"
#include "comms/forms/SendEmailRoutines.h"
#include "platform/data/DatabaseError.h"
#include "support/ModalDialogDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// SetUp hands this same pair to the server and to the form, so the two sides agree on the login; a
// test of a refused login has to change one side only.
const QString kUser = QStringLiteral("clerk");
const QString kPassword = QStringLiteral("pw-5150-secret");
const QString kSender = QStringLiteral("office@local.example.org");

// Says what the form asked and answers as told.
struct TRecordingHost : IEmailFormHost {
    // The answer to the next compose dialog; false plays a user who cancels.
    bool send = true;
    // While this is empty the mail goes back with the subject it came with.
    QString newSubject;
    int edits = 0;
    QStringList offers, informs, errors;
    // Copied before the new subject is put in, so it holds what the form proposed and not what the
    // "user" made of it.
    TComposedMail shown;
    bool EditMail(TComposedMail& mail) override {
        ++edits;
        shown = mail;
        if (!newSubject.isEmpty())
            mail.subject = newSubject;
        return send;
    }
    // The offer is declined each time, so a test sees the text of the offer and then how the form
    // gives up.
    bool OfferSettings(const QString& text) override {
        offers << text;
        return false;
    }
    void Inform(const QString& text) override { informs << text; }
    void ShowError(const QString& text) override { errors << text; }
};

// A form whose settings come from the test, counting how often they are read.
class TScriptedForm : public TCusttvnEmailForm {
public:
    // Change these before the first successful send; after that LoadSettings returns early and
    // later changes no longer reach the mail object.
    TMailSettings settings;
    QString loadFailure;
    int reads = 0;
    // The flag is set only after the settings are applied. A failed read therefore leaves it
    // unset, and the next call reads again and is counted again.
    void LoadSettings() override {
        if (FGotDataFromStore)
            return;
        ++reads;
        if (!loadFailure.isEmpty())
            throw EMailSettingsError(loadFailure);
        settings.ApplyTo(*tvnMailMsg);
        FGotDataFromStore = true;
    }
};

class EmailFormSend : public MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        // The server has to exist first, because its port is only known by asking it and goes into
        // the settings below.
        server_ = Server(Options(kUser, kPassword));
        form_.settings.mailMethod = MailMethods::SmtpServer;
        form_.settings.mailHost = QStringLiteral("127.0.0.1");
        form_.settings.port = server_->Port();
        form_.settings.useEncryption = true;
        form_.settings.userName = kUser;
        form_.settings.password = kPassword;
        form_.settings.from = kSender;
        form_.SetHost(host_);
    }
    // Subject and body are fixed, so tests can look for "Dues notice" and "Your dues are paid." in
    // whatever arrives. A null attachments pointer means the mail has none.
    void Send(const QString& to, bool allowUserEdit = false, const QStringList* attachments = nullptr, bool html = false) {
        form_.tvnSendEmail(to, {}, QStringLiteral("Dues notice"), QStringLiteral("Your dues are paid."), {}, {}, attachments,
                           nullptr, allowUserEdit, false, false, html);
    }

    // Members are destroyed in reverse order, so the form goes first and the server it talks to
    // goes last.
    std::unique_ptr<TLocalSmtpServer> server_;
    std::shared_ptr<TRecordingHost> host_ = std::make_shared<TRecordingHost>();
    TScriptedForm form_;
};

// The header a recipient can read and the envelope list the server received are checked apart,
// since Bcc addresses may show up only in the second.
TEST_F(EmailFormSend, BccModeSendsSeveralRecipientsAsBccToTheSenderAndOneAsTo) {
    struct Case {
        const char* to;
        bool bccMode;
        QString headerTo;
        QStringList recipients;
    };
    // In the first case two addresses in Bcc mode put the sender in the To header and first in the
    // envelope, giving three recipients. One address in the same mode stays a plain To. With the
    // mode off, both addresses appear in To, joined by a comma and a space.
    const Case cases[] = {
        {"a@members.example.org;b@members.example.org", true, kSender,
         {kSender, "a@members.example.org", "b@members.example.org"}},
        {"a@members.example.org", true, "a@members.example.org", {"a@members.example.org"}},
        {"a@members.example.org,b@members.example.org", false, "a@members.example.org, b@members.example.org",
         {"a@members.example.org", "b@members.example.org"}},
    };
    // The server keeps the mails of earlier cases, so case three waits for three mails and looks
    // at the last one.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        form_.UseBCCMode = c.bccMode;
        Send(QString::fromLatin1(c.to));
        const auto mails = server_->WaitForMails(++seen);
        ASSERT_EQ(mails.size(), seen);
        EXPECT_EQ(mails.back().Header("To"), c.headerTo);
        QStringList recipients = mails.back().recipients;
        EXPECT_EQ(recipients, c.recipients);
        EXPECT_EQ(mails.back().HeaderCount("Bcc"), 0);
    }
    EXPECT_EQ(form_.reads, 1) << "the settings are read once for every mail of the form";
    EXPECT_EQ(host_->edits, 0) << "no compose dialog unless the caller lets the user edit";
}

// No server takes part here: the mail becomes a text file in the folder. Its first line keeps the
// semicolon between the addresses, where the header of an SMTP mail is written with commas.
TEST_F(EmailFormSend, APickupFolderFileKeepsTheRecipientsAsWritten) {
    QTemporaryDir folder;
    // This works after SetUp because nothing has read the settings yet.
    form_.settings.mailMethod = MailMethods::PickupFolder;
    form_.tvnMailMsg->SetPickupDir(folder.path());
    form_.UseBCCMode = false;
    Send(QStringLiteral("a@members.example.org;b@members.example.org"));
    const QStringList files = QDir(folder.path()).entryList({"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(folder.path()).filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("to: a@members.example.org;b@members.example.org\r\n"));
}

TEST_F(EmailFormSend, TheComposeDialogShowsTheMailAndACancelSendsNothing) {
    form_.UseBCCMode = true;
    host_->newSubject = QStringLiteral("Dues notice (corrected)");
    Send(QStringLiteral("a@members.example.org, b@members.example.org"), true);
    // Two addresses in Bcc mode, so the dialog is told that its To field holds blind copies.
    EXPECT_TRUE(host_->shown.toIsBcc);
    EXPECT_EQ(host_->shown.from, kSender) << "the configured sender when the caller names none";
    const auto mails = server_->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Header("Subject"), "Dues notice (corrected)");
    EXPECT_EQ(form_.LastSendBody, "Your dues are paid.");

    // The same form sends again, now with a user who cancels. The cancel reaches the caller as
    // EAbort, after one notice, and the server still holds only the first mail.
    host_->send = false;
    EXPECT_THROW(Send(QStringLiteral("a@members.example.org"), true), EAbort);
    EXPECT_EQ(host_->informs, QStringList{"No message was sent."});
    EXPECT_EQ(server_->Mails().size(), 1u);
}

// The method is passed as the last argument and overrides the SMTP method of the settings. User
// editing is allowed in the call, so zero edits shows that the refusal comes before the dialog.
TEST_F(EmailFormSend, TheDesktopClientMethodOffersTheSettingsAndNeverComposes) {
    for (int method : {MailMethods::DesktopClientAlt, MailMethods::DesktopClient}) {
        SCOPED_TRACE(method);
        // The host is shared by both rounds; without this the second round would count two offers.
        host_->offers.clear();
        EXPECT_THROW(form_.tvnSendEmail(QStringLiteral("a@members.example.org"), {}, QStringLiteral("s"), QStringLiteral("b"),
                                        {}, {}, nullptr, nullptr, true, false, false, false, {}, {}, method),
                     EAbort);
        ASSERT_EQ(host_->offers.size(), 1);
        EXPECT_TRUE(host_->offers[0].contains("not available on this system")) << host_->offers[0].toStdString();
    }
    EXPECT_EQ(host_->edits, 0);
    EXPECT_TRUE(server_->Mails().empty());
}

TEST_F(EmailFormSend, SettingsThatCannotBeReadOfferTheSettingsScreenAndSendNothing) {
    form_.loadFailure = QStringLiteral("The mail settings file names no mail method.");
    EXPECT_THROW(Send(QStringLiteral("a@members.example.org"), true), EAbort);
    ASSERT_EQ(host_->offers.size(), 1);
    // The reason given by the failed read is quoted word for word between the fixed sentences.
    EXPECT_EQ(host_->offers[0], "Email configuration cannot be set.\nThe exception message is: The mail settings file names "
                                "no mail method.\n\nWould you like to set the email options now?");
    EXPECT_EQ(host_->edits, 0);
    EXPECT_TRUE(server_->Mails().empty());
}

TEST_F(EmailFormSend, HtmlMailCarriesItsAttachmentsAsStreamsAndASecondMailDoesNotRepeatThem) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("receipt.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Receipt 1138: paid in full");
    file.close();
    // The second entry is a null string; the mail must still go out with the one real file.
    const QStringList attachments{path, QString()};
    Send(QStringLiteral("a@members.example.org"), false, &attachments, true);
    Send(QStringLiteral("a@members.example.org"));
    const auto mails = server_->WaitForMails(2);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_TRUE(mails[0].text.contains("receipt.txt"));
    // The 26 bytes encode to 36 Base64 characters, which fit on one line of a mail, so no line
    // break can split the text searched for.
    EXPECT_TRUE(mails[0].text.contains(QByteArray("Receipt 1138: paid in full").toBase64()));
    EXPECT_TRUE(mails[0].text.contains("text/html"));
    EXPECT_FALSE(mails[1].text.contains("receipt.txt"));
    EXPECT_FALSE(mails[1].text.contains("text/html")) << "the next mail is plain text again";

    const QStringList missing{folder.filePath(QStringLiteral("gone.pdf"))};
    // A file that cannot be found raises the mail exception, not the EAbort of a cancelled send.
    EXPECT_THROW(Send(QStringLiteral("a@members.example.org"), false, &missing, true), EtvnMailException);
}

TEST_F(EmailFormSend, AnHtmlBodyStreamIsThatMailsBodyOnly) {
    form_.tvnEmailHTML(QStringLiteral("a@members.example.org"), {}, QStringLiteral("Newsletter"), QStringLiteral("plain"), {},
                       {}, QStringLiteral("<p>Spring meeting</p>"), nullptr, nullptr);
    EXPECT_EQ(host_->edits, 1) << "the user may edit an HTML mail";
    Send(QStringLiteral("a@members.example.org"));
    const auto mails = server_->WaitForMails(2);
    ASSERT_EQ(mails.size(), 2u);
    // Cutting at the first semicolon drops parameters such as the character set.
    EXPECT_EQ(mails[0].Header("Content-Type").section(u';', 0, 0), "text/html");
    EXPECT_TRUE(mails[0].text.contains("<p>Spring meeting</p>"));
    EXPECT_EQ(mails[1].Header("Content-Type").section(u';', 0, 0), "text/plain");
    EXPECT_TRUE(mails[1].text.contains("Your dues are paid."));
    EXPECT_FALSE(mails[1].text.contains("Spring meeting"));
}

TEST_F(EmailFormSend, TheComposeDialogOnScreenSendsWhatTheUserLeftInIt) {
    // Replaces the recording host, so a real dialog opens.
    form_.SetHost(std::make_shared<TScreenEmailFormHost>());
    form_.UseBCCMode = true;
    // This has to be set up before Send, which does not return until the dialog is closed.
    modal_dialogs::WhenModal<TEMailCreationDlg>([](TEMailCreationDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Create EMail");
        EXPECT_EQ(dialog->ToLabel->text(), "BCC:");
        EXPECT_EQ(dialog->FromEdit->text(), kSender);
        dialog->ToEdit->setText(QStringLiteral("steward@members.example.org"));
        dialog->SubjectEdit->setText(QStringLiteral("Edited"));
        dialog->SendButton->click();
    });
    Send(QStringLiteral("a@members.example.org;b@members.example.org"), true);
    const auto mails = server_->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u);
    // Bcc mode is still on, but the user left one address, so the sender is not added: the
    // recipients follow the edited text, not the argument.
    EXPECT_EQ(mails[0].recipients, QStringList{"steward@members.example.org"});
    EXPECT_EQ(mails[0].Header("Subject"), "Edited");
}

}  // namespace
