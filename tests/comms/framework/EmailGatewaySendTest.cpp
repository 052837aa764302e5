// The bulk e-mail gateways against the tests' SMTP server, and how they fill the mail component.
#include "../MailTestSupport.h"

#include "comms/framework/CommunicationsService.h"
#include "comms/framework/EmailCommunicationsMessage.h"
#include "comms/gateways/SmtpGateways.h"
#include "support/NoBDEFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
const QString kUser = QStringLiteral("bulk");
const QString kPassword = QStringLiteral("pw-bulk-1");
const QString kSender = QStringLiteral("office@local.example.org");

// A fresh database reached by alias, as NoBDEFixture opens it, for a test that has a fixture already.
class NoBDEFixtureDatabase {
public:
    NoBDEFixtureDatabase() {
        const QString dataFile = db_.Folder() + QStringLiteral("/ostrivo_data.ini");
        {
            TIniFile ini(dataFile);
            ini.WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_.Path());
        }
        TDatabase::SetDataFilePath(dataFile);
        db_.CloseAttachment();
        database_.AliasName = QStringLiteral("OVTEST");
        database_.DatabaseName = TestDatabaseName();
        database_.Open();
    }
    ~NoBDEFixtureDatabase() {
        database_.Close();
        TDatabase::SetDataFilePath(QString());
    }
    const QString& Name() const { return database_.DatabaseName; }
    int Count(const QString& table) { return db_.Scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

private:
    TestDatabase db_;
    TDatabase database_;
};

class EmailGateway : public MailTest {
protected:
    static void Set(TExchangeGateway& gateway, int port) {
        gateway.Host = QStringLiteral("127.0.0.1");
        gateway.Port = port;
        gateway.Encryption = true;
        gateway.UserId = kUser;
        gateway.Password = kPassword;
        gateway.DefaultFrom = kSender;
    }
    static void AddMembers(TEmailCommunicationsMessage& message, int count) {
        for (int i = 0; i < count; ++i)
            message.AddRecipient(TCommunicationsRecipient::createWithEmail(
                    QString::number(i + 1), TRecipientType::rtMember, QStringLiteral("member%1@members.example.org").arg(i + 1)));
        message.SetSubject(QStringLiteral("Dues reminder"));
        message.SetMessageBody(QStringLiteral("Your dues are due."));
    }
};

TEST_F(EmailGateway, BccModeSendsToTheSenderWithEveryRecipientBlindAndOneRecipientGoesTo) {
    auto server = Server(Options(kUser, kPassword));
    TExchangeGateway gateway;
    Set(gateway, server->Port());
    gateway.BCCMode = true;
    TEmailCommunicationsMessage two;
    AddMembers(two, 2);
    gateway.Send(two);
    TEmailCommunicationsMessage one;
    AddMembers(one, 1);
    one.BCC = QStringLiteral("copy@local.example.org");
    gateway.Send(one);

    const auto mails = server->Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_TRUE(mails[0].tls && mails[0].authenticated);
    EXPECT_EQ(mails[0].Header("To"), kSender);
    EXPECT_EQ(mails[0].mailFrom, kSender);
    EXPECT_TRUE(mails[0].recipients.contains("member1@members.example.org"));
    EXPECT_TRUE(mails[0].recipients.contains("member2@members.example.org"));
    EXPECT_EQ(mails[0].HeaderCount("Bcc"), 0);
    EXPECT_EQ(mails[0].Header("Subject"), "Dues reminder");
    EXPECT_EQ(mails[1].Header("To"), "member1@members.example.org");
    EXPECT_TRUE(mails[1].recipients.contains("copy@local.example.org"));
    // An e-mail send says nothing per recipient: it succeeds by returning.
    EXPECT_TRUE(two.Recipient(0).Status().isEmpty());
}

TEST_F(EmailGateway, HtmlModeCarriesAttachmentsInMemoryByFileNameAndTextModeByPath) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notice.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("attached text");
    }
    TEmailCommunicationsMessage message;
    AddMembers(message, 1);
    message.AttachmentFileList << path << QString();
    TExchangeGateway gateway;
    Set(gateway, 25);
    gateway.UseHTML = true;
    gateway.ReadReceipt = true;
    {
        TtvnMailMsg mail;
        gateway.FillMail(mail, message);
        EXPECT_EQ(mail.ContentType, ctHTML);
        ASSERT_EQ(mail.AttachmentStreams().size(), 1);
        EXPECT_EQ(mail.AttachmentStreams()[0].first, QStringLiteral("notice.txt"));
        EXPECT_EQ(mail.AttachmentStreams()[0].second, QByteArray("attached text"));
        EXPECT_TRUE(mail.AttachmentFileList.isEmpty());
        EXPECT_EQ(mail.ReadRecipient, kSender);
        EXPECT_EQ(mail.Password, kPassword);
    }
    gateway.UseHTML = false;
    gateway.ReadReceipt = false;
    {
        TtvnMailMsg mail;
        gateway.FillMail(mail, message);
        EXPECT_EQ(mail.ContentType, ctText);
        EXPECT_TRUE(mail.AttachmentStreams().isEmpty());
        EXPECT_EQ(mail.AttachmentFileList, message.AttachmentFileList);
        EXPECT_TRUE(mail.ReadRecipient.isEmpty());
    }
    // An attachment that cannot be read fails the HTML send before anything goes.
    gateway.UseHTML = true;
    message.AttachmentFileList = QStringList{folder.filePath(QStringLiteral("missing.pdf"))};
    TtvnMailMsg mail;
    EXPECT_THROW(gateway.FillMail(mail, message), ECommunicationsException);
}

TEST_F(EmailGateway, ARefusedSendPassesThroughTheServiceAndNothingIsRecorded) {
    auto server = Server(Refusing({kSender}, {}, kUser, kPassword));
    NoBDEFixtureDatabase database;
    TCommunicationsService service(std::make_unique<TtvnDBLogger>(database.Name()), database.Name());
    TExchangeGateway gateway;
    Set(gateway, server->Port());
    gateway.CommunicationSource = QStringLiteral("Bulk Email");
    TEmailCommunicationsMessage message;
    AddMembers(message, 2);
    try {
        service.Notify(message, gateway);
        ADD_FAILURE() << "the refusal must reach the caller";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(kSender)) << e.what();
    }
    EXPECT_TRUE(server->Mails().empty());
    EXPECT_EQ(database.Count(QStringLiteral("COMMUNICATION_BATCH")), 0);
    EXPECT_EQ(database.Count(QStringLiteral("COMMUNICATION_LOG")), 0);
}

TEST_F(EmailGateway, OnlyEmailMessagesAreSent) {
    TExchangeGateway gateway;
    Set(gateway, 25);
    TSMSCommunicationsMessage text;
    EXPECT_THROW(gateway.Send(text), ECommunicationsException);
}
}  // namespace
