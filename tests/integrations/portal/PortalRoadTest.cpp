// The road through the widgets of the running program: log in, open a member, the "Web" page,
// "Create Web Account" (the row, and the account mail at the tests' SMTP server), "Login" (the
// portal confirms, the browser gets the address with the session id), then "User Edits": one change
// accepted, another discarded, and the member's row changed once.
#include "comms/forms/EmailFormHost.h"
#include "comms/forms/MailSettings.h"
#include "platform/http/SmtpTransport.h"
#include "db/crypto/HashUtils.h"
#include "integrations/IntegrationsLibrary.h"
#include "integrations/portal/PortalRights.h"
#include "integrations/portal/WebModifyEditorForm.h"
#include "integrations/portal/WebUserEditorForm.h"
#include "records/RecordsLibrary.h"
#include "records/member/MemberForm.h"
#include "support/LocalSmtpServer.h"
#include "support/ModalDialogDriver.h"
#include "support/OpenedUrls.h"
#include "support/shell/MainWindowFixture.h"
#include "components/search/mtph2.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "support/records/TestMemberSearchForm.h"

#include "PortalTestSupport.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Holds the two servers the road needs. The portal exists from construction on, so SetUp can
// already ask for its address, while the mail server waits for StartMailServer. certificate_
// stands before server_ because the server's options point to it, and members are destroyed in
// reverse order.
class PortalRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        // The base comes first: it provides db_, which the inserts below write to.
        MainWindowFixture::SetUp();
        InstallRecordsLibrary();
        InstallIntegrationsLibrary();
        // The member search is answered under this name by the tests' own form, which is made with
        // the lookup dialog as its owner.
        RegisterSearchFormClass(QStringLiteral("TtvnMemberSearchForm"),
                                [](TtvnDBLookupDlg* owner) -> QWidget* { return new TTestMemberSearchForm(owner); });
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
        // Later steps lean on these values: the card number becomes the web user name, the home
        // address receives the mail, and Denver and John are the values before the proposed edits.
        // The metaphone is computed by the program's own function rather than written out.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, MEMBER_ID, "
                  "CARD_NUMBER, CITY_MIXED, HOME_E_MAIL, INACTIVE_RECORD, METAPHONE_LAST_NAME) values (11, 'SMITH', 'JOHN', 'Smith', "
                  "'John', '123-45-6789', 'C1234', 'Denver', 'john.smith@members.example.org', 'F', ?)",
                  {Metaphone(QStringLiteral("SMITH"), 35)});
        db_->Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (11)");
        db_->Exec("insert into MEMBER_OTHER (MEMBER_TABLE_ID, BAD_ADDRESS) values (11, 'F')");
        db_->Exec("insert into MEMBER_CUSTOM (MEMBER_TABLE_ID) values (11)");
        // ADMIN1 is added with an empty list, and the two rights are given to the DEFAULT role.
        for (const char* right : {"$WEB_DESKTOP_LOGIN", "$WEB_ACCEPT_EDITS"})
            db_->Exec("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) "
                      "values ('DEFAULT', 'DUES', 'OPTION', ?, 1)",
                      {QString::fromLatin1(right)});
        // The responder's port is part of the address, so the option is filled from the running
        // portal and not with a fixed text.
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('WebURL', ?)", {portal_.Url()});
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('WebDuesEnabled', 'True')");
        // The answer is scripted ahead of time; the portal gives it when "Login" asks for
        // confirmation.
        portal_.Responder().Reply(PortalAnswer(true));
    }
    // The mail server's process is started once the program holds its database.
    void StartMailServer() {
        ASSERT_TRUE(certificate_.Made());
        // The certificate is self-signed, so the transport has to be told of it before the first
        // mail, or the encrypted connection would be refused.
        TSmtpTransport::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        TSmtpServerOptions options;
        options.certificate = &certificate_;
        // The options hold a pointer to certificate_, which is a member and therefore outlives the
        // server.
        server_ = std::make_unique<TLocalSmtpServer>(options);
        ASSERT_TRUE(server_->Started()) << server_->Error().toStdString();
    }
    // The server goes first and the added authority is withdrawn after it, so that later tests
    // start without it. The base fixture is taken down last.
    void TearDown() override {
        server_.reset();
        TSmtpTransport::SetDefaultCertificateAuthorities({});
        MainWindowFixture::TearDown();
    }
    TTrustedPortal portal_;
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalSmtpServer> server_;
};

// Each stage uses what the one before left in the database: the account's name and password, then
// the session id of the login, then the edits filed under that session.
TEST_F(PortalRoad, AnAccountIsMadeLoggedIntoAndItsOwnersEditsReviewed) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << TakeMessages().join(" | ").toStdString();
    // Taking the messages empties the list, so a later check sees only what was said since.
    TakeMessages();
    StartMailServer();
    TMailSettings mail;
    mail.mailMethod = 2;
    mail.mailHost = QStringLiteral("127.0.0.1");
    // The port is known only once the server runs, so the settings are saved after StartMailServer
    // and before anything is mailed.
    mail.port = server_->Port();
    mail.useEncryption = true;
    mail.from = QStringLiteral("office@local-1247.example.org");
    email_options::Save(mail);

    QObject searches;
    // Arranged before the screen is opened, since the search has to be answered while OpenScreen
    // is still running.
    AnswerNextMemberSearch(&searches, QStringLiteral("smith"), QStringLiteral("SMITH"));
    auto* screen = qobject_cast<TMemberForm*>(OpenScreen("Members1", "TMemberForm"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->CurrentMemberTableID(), 11);
    ASSERT_NE(screen->WebSheet, nullptr);
    EXPECT_TRUE(screen->MainPageControl->isTabVisible(screen->MainPageControl->indexOf(screen->WebSheet)));
    EXPECT_EQ(screen->WebUserEditor, nullptr) << "made on first show";
    screen->MainPageControl->setCurrentWidget(screen->WebSheet);
    Settle();
    auto* editor = qobject_cast<TWebUserEditorForm*>(screen->WebUserEditor);
    ASSERT_NE(editor, nullptr) << TakeMessages().join(" | ").toStdString();
    // Has to be in place before the account button is clicked, because the mail goes out in the
    // course of that click.
    editor->MailHost = std::make_shared<TBatchEmailFormHost>();
    ASSERT_TRUE(editor->WebAccountBtn->isVisible());
    editor->WebAccountBtn->click();
    Settle();
    ASSERT_EQ(db_->Scalar("select WEB_USER_NAME from WEB_USER where MEMBER_TABLE_ID = 11").toString(), "C1234")
        << TakeMessages().join(" | ").toStdString();
    // The server runs in a process of its own, so the mail is waited for and not simply read.
    const auto mails = server_->WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("john.smith@members.example.org")});
    EXPECT_EQ(mails[0].Header(QStringLiteral("Subject")), QStringLiteral("New web account"));
    // The mail carries the password, whose digest is what is stored; the screen's messages do not.
    const QString stored = db_->Scalar("select WEB_USER_PASSWORD from WEB_USER where WEB_USER_NAME = 'C1234'").toString();
    const QRegularExpressionMatch password =
        QRegularExpression(QStringLiteral("new password is ([A-Za-z0-9]{12})")).match(QString::fromUtf8(mails[0].text));
    ASSERT_TRUE(password.hasMatch()) << mails[0].text.toStdString();
    // captured(1) is the twelve characters alone, without the words before them. Digested again
    // they must give the stored value, which ties the mail to the row.
    EXPECT_EQ(PreparePassword(password.captured(1), 0x10000), stored);
    // Kept in a variable because taking empties the list, and the messages are looked at three
    // times.
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(messages.isEmpty());
    // Only the beginning is compared, so the message may go on after the address.
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Member web password set. An email confirmation has been sent to "
                                                          "john.smith@members.example.org")))
        << messages.join(" | ").toStdString();
    for (const QString& message : messages)
        EXPECT_FALSE(message.contains(password.captured(1)));
    EXPECT_FALSE(editor->PasswordEdit->text().contains(password.captured(1)));
    EXPECT_EQ(editor->PasswordEdit->text(), QStringLiteral("[hidden]"));

    // "Login": the portal confirms and the browser opens the portal as the owner.
    TOpenedUrls opened;
    ASSERT_TRUE(editor->LoginBitBtn->isVisible());
    editor->LoginBitBtn->click();
    Settle();
    ASSERT_EQ(opened.Urls.size(), 1) << TakeMessages().join(" | ").toStdString();
    // The session id is not known beforehand, so it is read from the account's row. The opened
    // address must begin with the portal's address, "?SID=" and this id; more may follow.
    const QString sid = db_->Scalar("select CURRENT_SESSION_ID from WEB_USER where WEB_USER_NAME = 'C1234'").toString();
    EXPECT_TRUE(opened.Urls[0].toString().startsWith(portal_.Url() + QStringLiteral("?SID=") + sid)) << opened.Urls[0].toString().toStdString();
    // Making the account and logging in have both gone by, and WEB_USER still has a single audit
    // row.
    EXPECT_EQ(db_->Scalar("select count(*) from AUDIT_MAIN where TABLE_NAME = 'WEB_USER'").toInt(), 1);

    // The owner proposed two changes on the portal; one is accepted, the other discarded.
    db_->Exec("insert into WEB_MODIFY (WEB_MODIFY_TABLE_ID, TABLE_NAME, KEY_FIELD_NAME, KEY_FIELD_VALUE, FIELD_NAME, "
              "FIELD_DISPLAY_NAME, BEFORE_VALUE, NEW_VALUE, SESSION_ID, POST_STATUS) values (1, 'MEMBER', 'MEMBER_TABLE_ID', '11', "
              "'CITY_MIXED', 'City', 'Denver', 'Boulder', ?, 0)",
              {sid});
    // Both edits start with status 0 and differ in the field they change. The session id ties them
    // to the account's login.
    db_->Exec("insert into WEB_MODIFY (WEB_MODIFY_TABLE_ID, TABLE_NAME, KEY_FIELD_NAME, KEY_FIELD_VALUE, FIELD_NAME, "
              "FIELD_DISPLAY_NAME, BEFORE_VALUE, NEW_VALUE, SESSION_ID, POST_STATUS) values (2, 'MEMBER', 'MEMBER_TABLE_ID', '11', "
              "'FIRST_NAME_MIXED', 'First Name', 'John', 'Jack', ?, 0)",
              {sid});
    TakeMessages();
    // The checks inside the callback count for nothing if the dialog never opens, so the flag is
    // tested afterwards.
    bool reviewed = false;
    // Registered before the menu item is triggered, because a modal dialog keeps trigger() from
    // returning until it is closed.
    modal_dialogs::WhenModal<TWebModifyEditorForm>([&](TWebModifyEditorForm* form) {
        reviewed = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Accept Web Member Changes"));
        ASSERT_EQ(form->MemberGrid->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            auto* combo = qobject_cast<QComboBox*>(form->MemberGrid->cellWidget(row, 4));
            // The row is known by its display name and not by its place, so the order of the grid
            // does not matter: City gets 1, the other row 2.
            const int status = form->MemberGrid->item(row, 1)->text() == "City" ? 1 : 2;
            combo->setCurrentIndex(status);
            // setCurrentIndex does not emit activated, which comes only from a person's choice, so
            // the signal is sent by hand.
            emit combo->activated(status);
        }
        form->PostButton->click();
        // Posting deals with both rows, the discarded one too, so the grid is left empty.
        EXPECT_EQ(form->MemberGrid->rowCount(), 0);
        form->CloseButton->click();
    });
    ASSERT_TRUE(Item("WebSite1")->isVisible());
    Item("UserEdits1")->trigger();
    Settle();
    EXPECT_TRUE(reviewed);
    EXPECT_EQ(db_->Scalar("select CITY_MIXED from MEMBER where MEMBER_TABLE_ID = 11").toString(), "Boulder");
    EXPECT_EQ(db_->Scalar("select FIRST_NAME_MIXED from MEMBER where MEMBER_TABLE_ID = 11").toString(), "John");
    // The discarded edit keeps the status chosen in the combo, 2, and the first name stays John.
    EXPECT_EQ(db_->Scalar("select POST_STATUS from WEB_MODIFY where WEB_MODIFY_TABLE_ID = 2").toInt(), 2);
    EXPECT_EQ(TakeMessages(), QStringList());
    Stop();
}

}  // namespace
