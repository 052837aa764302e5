// The member's portal account editor offscreen on a fixture member, logged in as a role: the unique
// user name, the flags each box and each action writes, passwords that are random, stored only as
// digests and never shown, the kind lists, a password changed at another workstation, the office's
// own creation procedure, and the desktop login's refusals, transaction and audit row.
#include "integrations/portal/WebUserAccounts.h"
#include "integrations/portal/WebUserEditorForm.h"
#include "integrations/portal/WebActivityView.h"
#include "integrations/portal/PortalRights.h"
#include "integrations/portal/WebLoginProgress.h"

#include "db/crypto/HashUtils.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/OpenedUrls.h"
#include "support/RoleRightsFixture.h"
#include "support/SecondAttachment.h"

#include "PortalTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

class WebUserEditor : public RoleRightsFixture {
protected:
    void SetUp() override {
        RoleRightsFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID, CARD_NUMBER, INACTIVE_RECORD) "
             "values (11, 'SMITH', 'JOHN', '123-45-6789', 'c1234', 'F')");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID, CARD_NUMBER, INACTIVE_RECORD) "
             "values (12, 'JONES', 'MARY', '987654321', '', 'F')");
        options_ = std::make_shared<TMapOptions>();
        options_->values = {{"WebUserEditorDisableAccess", "Member"},   {"WebUserEditorAdminAccess", "Member,Staff"},
                            {"WebUserEditorMustChangePassword", "member"}, {"WebUserEditorStaffAccess", " MEMBER ; staff"},
                            {"WebPasswordResetBtnVisible", "True"},      {"WebAuthCheckInterval", "1"},
                            {"WebAuthCheckMaxWait", "5"}};
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, request.value});
        });
    }
    void TearDown() override {
        editor_.reset();
        source_.reset();
        member_.reset();
        TDialogTestHook::Reset();
        RoleRightsFixture::TearDown();
    }
    TWebUserEditorForm& Open(int memberTableID, const QString& role = QStringLiteral("ADM")) {
        if (!connection_)
            Login(role);
        member_ = std::make_unique<TQuery>();
        member_->SetDatabaseName(Db().DatabaseName);
        member_->SetSQLText(QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = :ID"));
        member_->ParamByName(QStringLiteral("ID")).SetAsInteger(memberTableID);
        member_->Open();
        source_ = std::make_unique<TDataSource>(member_.get());
        editor_ = std::make_unique<TWebUserEditorForm>(nullptr, source_.get(), Db(), options_);
        return *editor_;
    }
    QVariant Scalar(const QString& sql) { return db_->Scalar(sql); }
    int Flags(const QString& user) {
        return db_->Scalar("select OVERRIDE_FLAGS from WEB_USER where WEB_USER_NAME = ?", {user}).toInt();
    }
    QString Stored(const QString& user) {
        return db_->Scalar("select WEB_USER_PASSWORD from WEB_USER where WEB_USER_NAME = ?", {user}).toString();
    }
    // Whether any word of the texts is the password whose digest is stored.
    bool AnyTextHoldsThePassword(const QStringList& texts, const QString& stored, int storageFlags) {
        for (const QString& text : texts)
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), Qt::SkipEmptyParts))
                if (PreparePassword(word, storageFlags) == stored)
                    return true;
        return false;
    }

    std::shared_ptr<TMapOptions> options_;
    std::unique_ptr<TQuery> member_;
    std::unique_ptr<TDataSource> source_;
    std::unique_ptr<TWebUserEditorForm> editor_;
    QStringList messages_;
};

TEST_F(WebUserEditor, AUniqueNameIsTheDefaultOrItsFirstFreeNumberedForm) {
    Login(QStringLiteral("ADM"));
    TWebUserAccounts accounts(Db(), false);
    QString notice;
    EXPECT_EQ(accounts.MakeUniqueUserName(QStringLiteral("C1234"), notice), QStringLiteral("C1234"));
    EXPECT_EQ(notice, QString());
    Exec("insert into WEB_USER (WEB_USER_NAME, MEMBER_TABLE_ID) values ('C1234', 99)");
    EXPECT_EQ(accounts.MakeUniqueUserName(QStringLiteral("C1234"), notice), QStringLiteral("C1234_1"));
    EXPECT_EQ(notice, QStringLiteral("The default user name (C1234) could not be used as it is already in use by a different person. "
                                     "An alternative user name has been used instead: C1234_1"));
    Exec("insert into WEB_USER (WEB_USER_NAME, MEMBER_TABLE_ID) values ('C1234_1', 98)");
    EXPECT_EQ(accounts.MakeUniqueUserName(QStringLiteral("C1234"), notice), QStringLiteral("C1234_2"));
    for (int i = 2; i <= 99; ++i)
        db_->Exec("insert into WEB_USER (WEB_USER_NAME, MEMBER_TABLE_ID) values (?, 0)", {QStringLiteral("C1234_%1").arg(i)});
    EXPECT_THROW(accounts.MakeUniqueUserName(QStringLiteral("C1234"), notice), EWebUserRefused);

    // At the screen: the message, and nothing written for the member.
    TWebUserEditorForm& editor = Open(11);
    editor.WebAccountBtn->click();
    EXPECT_TRUE(messages_.contains(QStringLiteral("A unique valid user name could not be generated.  Please call for support.")))
        << messages_.join(" | ").toStdString();
    EXPECT_EQ(Scalar("select count(*) from WEB_USER where MEMBER_TABLE_ID = 11").toInt(), 0);
    EXPECT_FALSE(editor.WebUserRecordExists());
}

TEST_F(WebUserEditor, NewAccountsGetTheirFlagsAndEachBoxWritesItsBit) {
    TWebUserEditorForm& editor = Open(11);
    ASSERT_TRUE(editor.WebAccountBtn->isVisible() || !editor.isVisible());
    EXPECT_TRUE(editor.WebAccountBtn->isEnabled());
    editor.WebAccountBtn->click();
    ASSERT_TRUE(editor.WebUserRecordExists()) << messages_.join(" | ").toStdString();
    EXPECT_EQ(editor.WebUserName(), QStringLiteral("C1234"));
    EXPECT_EQ(Flags("C1234"), 4 + 0x10000);
    EXPECT_EQ(editor.PasswordEdit->text(), QStringLiteral("[hidden]"));
    EXPECT_TRUE(editor.PasswordEdit->isReadOnly());
    EXPECT_FALSE(editor.WebAccountBtn->isEnabled());
    // The member has no e-mail address: the message says so and names no password.
    ASSERT_FALSE(messages_.isEmpty());
    EXPECT_TRUE(messages_.last().contains(QStringLiteral("no e-mail address"))) << messages_.last().toStdString();
    EXPECT_FALSE(AnyTextHoldsThePassword(messages_, Stored("C1234"), 0x10000));

    // The boxes offered by the kind lists; each writes exactly its own bit.
    EXPECT_TRUE(editor.CheckBoxOffered(editor.WebEnableCBX));
    EXPECT_TRUE(editor.CheckBoxOffered(editor.OfficeStaffCBX));
    EXPECT_FALSE(editor.CheckBoxOffered(editor.BusinessRepCBX));
    EXPECT_FALSE(editor.CheckBoxOffered(editor.BidDisableCBX));
    struct TCase {
        QCheckBox* box;
        int bit;
    } cases[] = {{editor.WebEnableCBX, 1}, {editor.AdminViewCBX, 2}, {editor.OfficeStaffCBX, 64}, {editor.ChangePasswordCBX, 4}};
    for (const TCase& c : cases) {
        const int before = Flags("C1234");
        const bool wasChecked = c.box->isChecked();
        EXPECT_EQ(wasChecked, (before & c.bit) == c.bit) << c.box->objectName().toStdString();
        c.box->click();
        EXPECT_EQ(Flags("C1234"), before ^ c.bit) << c.box->objectName().toStdString();
        EXPECT_EQ(editor.OverrideFlags(), before ^ c.bit);
    }
    // Now bits 1 and 64 are set and 4 is clear: a reset keeps both and sets 4 and the storage bits.
    ASSERT_EQ(Flags("C1234"), 1 + 2 + 64 + 0x10000);
    const QString before = Stored("C1234");
    messages_.clear();
    editor.ResetPasswordBtn->click();
    EXPECT_EQ(Flags("C1234"), 1 + 2 + 4 + 64 + 0x10000);
    EXPECT_NE(Stored("C1234"), before);
    EXPECT_TRUE(editor.WebEnableCBX->isChecked());
    EXPECT_TRUE(editor.OfficeStaffCBX->isChecked());
    ASSERT_FALSE(messages_.isEmpty());
    EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("Member web password reset."))) << messages_.last().toStdString();
    EXPECT_FALSE(AnyTextHoldsThePassword(messages_, Stored("C1234"), 0x10000));

    // Case-sensitive passwords add their bit.
    options_->values[QStringLiteral("WebPasswordCaseSensitive")] = QStringLiteral("True");
    editor.ResetPasswordBtn->click();
    EXPECT_EQ(Flags("C1234"), 1 + 2 + 4 + 64 + 0x18000);
}

TEST_F(WebUserEditor, PasswordsAreTwelveCharactersOfTheAlphabetStoredAsDigests) {
    for (const bool caseSensitive : {false, true}) {
        const QString alphabet = WebPasswordAlphabet(caseSensitive);
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString password = GenerateRandomPassword(kWebPasswordLength, caseSensitive);
            ASSERT_EQ(password.size(), 12);
            for (const QChar c : password)
                ASSERT_TRUE(alphabet.contains(c)) << password.toStdString();
            seen.insert(password);
        }
        EXPECT_EQ(seen.size(), 200) << "drawn at random";
        for (const QChar excluded : QStringLiteral("lIO01"))
            EXPECT_FALSE(alphabet.contains(excluded));
    }
    Login(QStringLiteral("ADM"));
    const TNewWebAccount account = TWebUserAccounts(Db(), true).CreateMemberAccount(11, QStringLiteral("c1234"));
    EXPECT_EQ(account.userName, QStringLiteral("C1234"));
    EXPECT_EQ(account.password.size(), 12);
    const QString stored = Stored("C1234");
    EXPECT_NE(stored, account.password);
    EXPECT_NE(stored.toUpper(), account.password.toUpper());
    EXPECT_EQ(stored, PreparePassword(account.password, 0x18000));
    EXPECT_EQ(Flags("C1234"), 4 + 0x18000);
    // A member without a card number has no default name.
    EXPECT_THROW(TWebUserAccounts(Db(), false).CreateMemberAccount(12, QString()), EWebUserRefused);
}

TEST_F(WebUserEditor, KindListsNameTheirKindsWhateverTheSpacingAndCase) {
    const QString list = QStringLiteral("Member; EmployerContact");
    EXPECT_TRUE(WebUserTypeListed(list, TWebUserType::wutMember));
    EXPECT_TRUE(WebUserTypeListed(list, TWebUserType::wutEmployerContact));
    EXPECT_FALSE(WebUserTypeListed(list, TWebUserType::wutEmployer));
    EXPECT_FALSE(WebUserTypeListed(QString(), TWebUserType::wutMember));
    EXPECT_TRUE(WebUserTypeListed(QStringLiteral("staff,MEMBER"), TWebUserType::wutMember));
    EXPECT_FALSE(WebUserTypeListed(QStringLiteral("members"), TWebUserType::wutMember));
    options_->values[QStringLiteral("WebUserEditorDisableAccess")] = list;
    options_->values[QStringLiteral("WebUserEditorStaffAccess")] = QStringLiteral("Employer");
    TWebUserEditorForm& editor = Open(11);
    EXPECT_TRUE(editor.CheckBoxOffered(editor.WebEnableCBX));
    EXPECT_FALSE(editor.CheckBoxOffered(editor.OfficeStaffCBX));
}

TEST_F(WebUserEditor, APasswordChangedAtAnotherWorkstationIsAConflictAndNothingIsWritten) {
    TWebUserEditorForm& editor = Open(11);
    editor.WebAccountBtn->click();
    ASSERT_TRUE(editor.WebUserRecordExists());
    SecondAttachment other(db_->Path());
    other.Rows("update WEB_USER set WEB_USER_PASSWORD = 'OTHER' where WEB_USER_NAME = 'C1234' returning WEB_USER_NAME");
    const int flags = Flags("C1234");
    messages_.clear();
    editor.ResetPasswordBtn->click();
    EXPECT_EQ(Stored("C1234"), QStringLiteral("OTHER"));
    EXPECT_EQ(Flags("C1234"), flags);
    ASSERT_FALSE(messages_.isEmpty());
    EXPECT_TRUE(messages_.last().contains(QStringLiteral("changed at another workstation"))) << messages_.last().toStdString();
    // Read again, the account can be changed.
    messages_.clear();
    other.Rows("update WEB_USER set WEB_USER_PASSWORD = 'AGAIN' where WEB_USER_NAME = 'C1234' returning WEB_USER_NAME");
    editor.OfficeStaffCBX->click();
    EXPECT_EQ(Flags("C1234"), flags);
    EXPECT_FALSE(editor.OfficeStaffCBX->isChecked());
    editor.OfficeStaffCBX->click();
    EXPECT_EQ(Flags("C1234"), flags | 64);
}

TEST_F(WebUserEditor, TheOfficesOwnCreationProcedureMakesTheAccount) {
    db_->ExecScript("SET TERM ^ ; CREATE PROCEDURE WEB_USER_CREATE_RECORD (MTID INTEGER) RETURNS (PROBLEM VARCHAR(100)) AS "
                    "BEGIN IF (MTID = 12) THEN BEGIN PROBLEM = 'No card for member ' || MTID; SUSPEND; EXIT; END "
                    "INSERT INTO WEB_USER (WEB_USER_NAME, OVERRIDE_FLAGS, MEMBER_TABLE_ID) VALUES ('OFFICE' || :MTID, 4, :MTID); END^ "
                    "SET TERM ; ^");
    TWebUserEditorForm& editor = Open(11);
    editor.WebAccountBtn->click();
    EXPECT_TRUE(editor.WebUserRecordExists());
    EXPECT_EQ(editor.WebUserName(), QStringLiteral("OFFICE11"));
    EXPECT_EQ(messages_, QStringList()) << "no mail and no message";
    editor_.reset();
    Open(12).WebAccountBtn->click();
    EXPECT_EQ(messages_, QStringList{QStringLiteral("No card for member 12")});
    EXPECT_EQ(Scalar("select count(*) from WEB_USER where MEMBER_TABLE_ID = 12").toInt(), 0);
}

TEST_F(WebUserEditor, TheDesktopLoginIsRefusedWithoutHttpsOrTheRightAndWrittenInOneTransaction) {
    TTrustedPortal portal;
    portal.Responder().Reply(PortalAnswer(true));
    TOpenedUrls opened;
    Exec("insert into WEB_USER (WEB_USER_NAME, WEB_USER_PASSWORD, OVERRIDE_FLAGS, MEMBER_TABLE_ID) values ('C1234', 'X', 4, 11)");
    options_->values[QStringLiteral("WebURL")] = QStringLiteral("http://portal.example.org/");
    TWebUserEditorForm& editor = Open(11);
    editor.LoginBitBtnClick();
    ASSERT_FALSE(messages_.isEmpty());
    EXPECT_TRUE(messages_.last().contains(QStringLiteral("https://"))) << messages_.last().toStdString();
    EXPECT_EQ(Scalar("select count(*) from WEB_SESSION_HISTORY").toInt(), 0);
    EXPECT_EQ(portal.Responder().Requests().size(), 0u);

    // A failing request row takes the whole login back, audit row included.
    options_->values[QStringLiteral("WebURL")] = portal.Url();
    Exec("create exception NO_REQUESTS 'requests refused'");
    db_->ExecScript("SET TERM ^ ; CREATE TRIGGER WEB_REQUEST_REFUSE FOR WEB_REQUEST BEFORE INSERT POSITION 5 AS "
                    "BEGIN EXCEPTION NO_REQUESTS; END^ SET TERM ; ^");
    messages_.clear();
    editor.LoginBitBtnClick();
    EXPECT_EQ(messages_.size(), 1);
    EXPECT_EQ(Scalar("select count(*) from WEB_SESSION_HISTORY").toInt(), 0);
    EXPECT_EQ(Scalar("select count(*) from AUDIT_MAIN").toInt(), 0);
    EXPECT_EQ(Flags("C1234"), 4);
    Exec("drop trigger WEB_REQUEST_REFUSE");

    messages_.clear();
    editor.LoginBitBtnClick();
    EXPECT_EQ(messages_, QStringList());
    const QString sid = Scalar("select CURRENT_SESSION_ID from WEB_USER where WEB_USER_NAME = 'C1234'").toString();
    ASSERT_EQ(sid.size(), 32);
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0].toString(), portal.Url() + QStringLiteral("?SID=") + sid + QStringLiteral("&MUON"));
    const auto audit = db_->Rows("select USER_ID, TABLE_NAME, DESCRIPTION from AUDIT_MAIN");
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0][0].toString(), Db().CurrentUserID());
    EXPECT_EQ(audit[0][1].toString(), "WEB_USER");
    EXPECT_TRUE(audit[0][2].toString().contains("C1234"));
    EXPECT_EQ(Flags("C1234"), 0);
    // The login shows in the activity list.
    ASSERT_EQ(editor.Activity->Rows().size(), 2u);
    EXPECT_EQ(editor.Activity->Rows()[0].recordType == QLatin1String("SESSION") ||
                  editor.Activity->Rows()[1].recordType == QLatin1String("SESSION"),
              true);
}

TEST_F(WebUserEditor, TheWaitDialogsCancelEndsTheLoginQuietlyAndATimeOutSaysSo) {
    TTrustedPortal portal;
    portal.Responder().Reply(PortalAnswer(false, QStringLiteral("not yet")));
    TOpenedUrls opened;
    Exec("insert into WEB_USER (WEB_USER_NAME, WEB_USER_PASSWORD, OVERRIDE_FLAGS, MEMBER_TABLE_ID) values ('C1234', 'X', 4, 11)");
    options_->values[QStringLiteral("WebURL")] = portal.Url();
    options_->values[QStringLiteral("WebAuthCheckMaxWait")] = QStringLiteral("2");
    TWebUserEditorForm& editor = Open(11);
    QString label;
    QTimer::singleShot(500, [&] {
        ASSERT_NE(editor.LoginProgress(), nullptr);
        EXPECT_EQ(editor.LoginProgress()->windowTitle(), QStringLiteral("Web Login"));
        label = editor.LoginProgress()->MessageLabel->text();
        editor.LoginProgress()->CancelButton->click();
        EXPECT_EQ(editor.LoginProgress()->CancelButton->text(), QStringLiteral("Cancelling..."));
    });
    editor.LoginBitBtnClick();
    EXPECT_TRUE(label.startsWith(QStringLiteral("Estabishing login for user C1234.  Waiting... "))) << label.toStdString();
    EXPECT_EQ(messages_, QStringList()) << "a cancel shows nothing";
    EXPECT_TRUE(opened.Urls.isEmpty());
    EXPECT_EQ(editor.LoginProgress(), nullptr);
    editor.LoginBitBtnClick();
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Attempt to log on was not successful.")});
    EXPECT_TRUE(opened.Urls.isEmpty());
    EXPECT_EQ(Scalar("select count(*) from WEB_SESSION_HISTORY").toInt(), 2) << "the sessions were made before the wait";
}

TEST_F(WebUserEditor, WithoutTheRightTheLoginButtonIsHiddenAndTheCommandRefused) {
    Exec("insert into WEB_USER (WEB_USER_NAME, WEB_USER_PASSWORD, OVERRIDE_FLAGS, MEMBER_TABLE_ID) values ('C1234', 'X', 4, 11)");
    options_->values[QStringLiteral("WebURL")] = QStringLiteral("https://portal.example.org/");
    Login(QStringLiteral("CLERK"));
    EXPECT_FALSE(MayLoginAsWebUser());
    TWebUserEditorForm& editor = Open(11);
    EXPECT_TRUE(editor.LoginBitBtn->isHidden());
    editor.LoginBitBtnClick();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("right")));
    EXPECT_EQ(Scalar("select count(*) from WEB_SESSION_HISTORY").toInt(), 0);
    editor_.reset();
    AddRight(QStringLiteral("CLERK"), QStringLiteral("OPTION"), kWebDesktopLoginRight, 1);
    connection_.reset();
    Login(QStringLiteral("CLERK"));
    EXPECT_TRUE(MayLoginAsWebUser());
    EXPECT_FALSE(Open(11).LoginBitBtn->isHidden());
}

}  // namespace
