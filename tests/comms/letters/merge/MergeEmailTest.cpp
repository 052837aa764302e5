// The e-mail runs of the merge form against the tests' SMTP server: one mail per addressed row with
// its own merged letter attached or as its text, the notes of the mails that went (also when a run
// stops), the previewed mail with its letter attached, and the one message to every address in Bcc.
#include "comms/forms/CusttvnEmail.h"
#include "comms/forms/MailSettings.h"
#include "comms/letters/merge/LetterMailText.h"
#include "comms/letters/merge/MergeKeyCondition.h"
#include "comms/letters/merge/MergeProcess.h"
#include "comms/mail/MailMsg.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/LocalSmtpServer.h"
#include "support/NoBDEFixture.h"
#include "MergeTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The sender is also a recipient in the Bcc test, where the one mail is addressed to the office
// itself.
const QString kSender = QStringLiteral("office@local.example.org");

// A form whose settings are the test server's.
class TServerForm : public TCusttvnEmailForm {
public:
    // The settings point at the local test server's port, so no stored mail settings are needed.
    explicit TServerForm(int port) {
        settings_.mailMethod = MailMethods::SmtpServer;
        settings_.mailHost = QStringLiteral("127.0.0.1");
        settings_.port = port;
        settings_.from = kSender;
    }
    void LoadSettings() override {
        // The settings are applied once for each form; later calls leave the message component as
        // it is.
        if (FGotDataFromStore)
            return;
        settings_.ApplyTo(*tvnMailMsg);
        FGotDataFromStore = true;
    }

private:
    TMailSettings settings_;
};

// Stands in for the person at the compose dialog: it keeps a copy of each mail it is shown and
// then accepts or cancels it.
struct TEditingHost : IEmailFormHost {
    QList<TComposedMail> shown;
    int cancelAt = 0;  // the mail (from 1) whose compose dialog is cancelled; 0 none
    bool EditMail(TComposedMail& mail) override {
        shown << mail;
        // The mail has already been added, so the size is its number counted from 1. With cancelAt
        // 2 the first gives 1 != 2 and goes on, the second gives false and cancels. With 0 no mail
        // is cancelled, as the size is at least 1.
        return shown.size() != cancelAt;
    }
    bool OfferSettings(const QString&) override { return false; }
    void Inform(const QString&) override {}
    void ShowError(const QString&) override {}
};

class MergeEmailTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table LETTER_PEOPLE (MEMBER_TABLE_ID integer, NAME varchar(40), CITY varchar(20), "
             "HOME_E_MAIL varchar(80), DUES float)");
        Exec("insert into LETTER_PEOPLE values (1, 'Smith', 'Dayton', 'smith@example.org', 10.1)");
        // The row without an address stands between two that have one, so a number that counted
        // all rows would differ from one that counts mails.
        Exec("insert into LETTER_PEOPLE values (2, 'Jones', 'Dayton', null, 0)");
        Exec("insert into LETTER_PEOPLE values (3, 'O''Brien', 'Akron', 'obrien@example.org', 2.3)");
        QFile letter(files_.filePath("letter.rtf"));
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        // Both fields stand in one line before the first paragraph mark, so a test can look for
        // the whole line "Dear Smith of Dayton,".
        letter.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Dear \\'abNAME\\'bb of \\'abCITY\\'bb,\\par thanks.\\par }");
        letter.close();
        // EMAIL_ADDRESS_FIELDNAME names the column of the letter's own query that holds each row's
        // address, here HOME_E_MAIL.
        db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, SELECT_QUERY, SOURCE_FILE, "
                  "EMAIL_ADDRESS_FIELDNAME, EMAIL_SUBJECT_LINE, EMAIL_AS_ATTACHMENT, CREATE_NOTE, NOTE_TEXT, MESSAGE_TEXT) "
                  "values ('MAIL', 'Dues mail', 'M', 'select * from LETTER_PEOPLE order by MEMBER_TABLE_ID', 'letter.rtf', "
                  "'HOME_E_MAIL', 'Your dues', 'T', 'T', 'By mail.', 'Meeting on Thursday.')");
        SetReportWriter(&writer_);
        SetRTFReportHost(&opened_);
        // The error boxes of the mail status are answered and kept.
        TDialogTestHook::SetHandler([](const TDialogRequest&) {
            TDialogAnswer answer;
            answer.result = mrOk;
            return std::optional<TDialogAnswer>(answer);
        });
    }
    void TearDown() override {
        form_.reset();
        SetRTFReportHost(nullptr);
        SetReportWriter(nullptr);
        // The handler set in SetUp is global to the dialogs, so it is removed before another test
        // runs.
        TDialogTestHook::Reset();
        // At most two rows have an address, so these are the names the numbered attachments can
        // take; they lie outside files_.
        for (const char* name : {"/Attachment 1.rtf", "/Attachment 2.rtf"})
            QFile::remove(TMergeProcessForm::TemporaryFolder() + QString::fromLatin1(name));
        NoBDEFixture::TearDown();
    }
    // A test may call this more than once: each call makes a new server and then a new form bound
    // to that server's port.
    void Start(TSmtpServerOptions options = {}) {
        server_ = std::make_unique<TLocalSmtpServer>(options);
        ASSERT_TRUE(server_->Started()) << server_->Error().toStdString();
        form_ = std::make_unique<TMergeProcessForm>();
        form_->SetDatabaseName(TestDatabaseName());
        form_->SetDocumentDirectory(files_.path());
        form_->EMailFrom = kSender;
        // Mails go out without the compose dialog unless a test turns this on.
        form_->DefaultAllowUserEdit = false;
        const int port = server_->Port();
        // The port is captured by value, so the factory holds no reference to this function's
        // variables when the merge calls it later.
        form_->EmailFormFactory = [port] { return std::make_unique<TServerForm>(port); };
        form_->EmailFormHost = host_;
        form_->SetAutoLetterInfo("MAIL");
        form_->Option = fmsEmail;
        // The letter and the option are set before the query, which is built from the letter just
        // loaded; `false` asks for all its rows.
        form_->SetupGroupMergeQuery(false);
    }
    // Each note becomes "key text", ordered by member, so a whole run can be compared with one
    // list.
    QStringList Notes() {
        QStringList notes;
        for (const auto& row : db_->Rows("select MEMBER_TABLE_ID, NOTE from MEMBER_NOTE order by MEMBER_TABLE_ID"))
            notes << row[0].toString() + u' ' + row[1].toString();
        return notes;
    }

    QTemporaryDir files_;
    LetterQueryWriter writer_;
    OpenedFiles opened_;
    std::shared_ptr<TEditingHost> host_ = std::make_shared<TEditingHost>();
    std::unique_ptr<TLocalSmtpServer> server_;
    std::unique_ptr<TMergeProcessForm> form_;
};

TEST_F(MergeEmailTest, AsAttachmentEachAddressedRowGetsItsOwnLetter) {
    Start();
    form_->RunMerge();
    // Three rows are merged but two mails are awaited, because Jones has no address.
    const auto mails = server_->WaitForMails(2);
    ASSERT_EQ(mails.size(), 2u) << "the row without an address gets none";
    EXPECT_EQ(mails[0].recipients, QStringList{"smith@example.org"});
    EXPECT_EQ(mails[1].recipients, QStringList{"obrien@example.org"});
    EXPECT_EQ(mails[0].Header("Subject"), "Your dues");
    EXPECT_TRUE(mails[0].text.contains("Attachment 1.rtf"));
    EXPECT_TRUE(mails[1].text.contains("Attachment 2.rtf")) << "the number counts addressed rows only";
    // The last attachment holds the last row's letter alone, though its name holds a quote and its
    // dues a float.
    QFile second(TMergeProcessForm::TemporaryFolder() + "/Attachment 2.rtf");
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray letter = second.readAll();
    EXPECT_TRUE(letter.contains("Dear O'Brien of Akron")) << letter.toStdString();
    EXPECT_FALSE(letter.contains("Smith"));
    // Jones gets no note either: notes follow the mails, not the rows of the query.
    EXPECT_EQ(Notes(), QStringList({"1 Email sent: Dues mail. By mail.", "3 Email sent: Dues mail. By mail."}));
    // Each note draws its own key, even when one run writes several.
    EXPECT_EQ(Scalar("select count(distinct NOTE_TABLE_ID) from MEMBER_NOTE").toInt(), 2);
}

TEST_F(MergeEmailTest, AsBodyTheLettersTagsAreFilledFromEachRow) {
    // The change comes before Start, which loads the letter and would otherwise take it as an
    // attachment.
    Exec("update AUTO_LETTER set EMAIL_AS_ATTACHMENT = 'F'");
    // The font table is dropped, the field between « and » becomes the tag <#NAME>, each paragraph
    // mark becomes a line end, and hidden text is kept as plain text.
    EXPECT_EQ(LetterBodyTemplate("{\\rtf1{\\fonttbl{\\f0 Arial;}}Dear \\'abNAME\\'bb,\\par {\\v hidden}\\par }"),
              "Dear <#NAME>,\r\nhidden\r\n");
    Start();
    form_->RunMerge();
    const auto mails = server_->WaitForMails(2);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_TRUE(mails[0].text.contains("Dear Smith of Dayton,")) << mails[0].text.toStdString();
    EXPECT_TRUE(mails[1].text.contains("Dear O'Brien of Akron,"));
    EXPECT_FALSE(mails[0].text.contains("Attachment"));
}

TEST_F(MergeEmailTest, OnlyTheMailsThatWentAreNoted) {
    // A mail the server refuses is shown and not noted; the run goes on.
    TSmtpServerOptions refusing;
    refusing.refuseRecipients = {QStringLiteral("smith@example.org")};
    Start(refusing);
    // Smith's refusal is met first, so O'Brien's mail shows that the run was not stopped by it.
    form_->RunMerge();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("E-mail error: ")) << TDialogTestHook::Shown()[0].text.toStdString();
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("Sent to address: smith@example.org"));
    EXPECT_EQ(Notes(), QStringList{"3 Email sent: Dues mail. By mail."});

    // A person who cancels the second mail stops the run: the first mail's note is written.
    Exec("delete from MEMBER_NOTE");
    // A new server without the refusal and a new form; the same host_ is kept and has been shown
    // no mail so far, so its count starts at the first mail of this run.
    Start();
    form_->DefaultAllowUserEdit = true;
    host_->cancelAt = 2;
    // The cancelled mail is O'Brien's, the second with an address. The exception must not lose the
    // note for Smith's mail, which had already gone.
    EXPECT_THROW(form_->RunMerge(), EAbort);
    EXPECT_EQ(server_->Mails().size(), 1u);
    EXPECT_EQ(Notes(), QStringList{"1 Email sent: Dues mail. By mail."});
}

TEST_F(MergeEmailTest, APreviewedMailCarriesTheRowsLetterInCreateEMail) {
    Start();
    // This replaces the group query that Start set up, leaving Smith's row alone.
    form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 1));
    form_->Option = fmsEmailPreview;
    form_->RunMerge();
    // The mail is shown although DefaultAllowUserEdit is false: the preview option alone brings up
    // the dialog.
    ASSERT_EQ(host_->shown.size(), 1) << "the person sees the mail before it goes";
    EXPECT_EQ(host_->shown[0].to, "smith@example.org");
    ASSERT_EQ(host_->shown[0].attachments.size(), 1);
    EXPECT_TRUE(host_->shown[0].attachments[0].endsWith("/Attachment 1.rtf"));
    // The host accepted the mail, so it is also sent, and its note is written as after any other
    // mail.
    EXPECT_EQ(server_->WaitForMails(1).size(), 1u);
    EXPECT_EQ(Notes(), QStringList{"1 Email sent: Dues mail. By mail."});
}

TEST_F(MergeEmailTest, TheMessageGoesOnceToEveryAddressInBcc) {
    Start();
    form_->SendEMailMessage("MAIL", false, true, false);
    const auto mails = server_->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u);
    QStringList recipients = mails[0].recipients;
    // The order of the recipients is not part of the check, so they are sorted before the
    // comparison.
    recipients.sort();
    EXPECT_EQ(recipients, QStringList({"obrien@example.org", kSender, "smith@example.org"}));
    // The visible header names just the sender; the members appear only among the recipients given
    // to the server, so none of them sees the others' addresses.
    EXPECT_EQ(mails[0].Header("To"), kSender);
    EXPECT_TRUE(mails[0].text.contains("Meeting on Thursday."));
    // The letter asks for notes with CREATE_NOTE 'T', yet this one message to all writes none.
    EXPECT_TRUE(Notes().isEmpty());
}

}  // namespace
