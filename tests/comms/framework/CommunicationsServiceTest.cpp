// Sending through the communications service and recording the send, on a fresh database, with a
// gateway class of the test's own that writes statuses as a provider would.
#include "comms/framework/CommunicationsService.h"
#include "comms/framework/DBCommunicationsAdapters.h"
#include "db/access/NoBDELiteQuery.h"
#include "comms/framework/EmailCommunicationsMessage.h"
#include "comms/framework/GatewayProperties.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace {
// Stands in for a provider: it gives each recipient a status, a key and a message, and can break
// off at a chosen recipient. The service builds its own instance from the stored configuration
// when it is called with a source name, so what the tests want to know is kept in static members.
class TTestRecordingGateway : public TCommunicationsGateway {
    OSTRIVO_GATEWAY_CLASS(TTestRecordingGateway, "Test Recording", cctSMS)
public:
    // Counts attempts, including those that raise. It is static and outlives a test, so SetUp has
    // to reset it.
    static inline int Sends = 0;
    // Compared with the recipient index: 2 lets recipients 0 and 1 through and raises at the
    // third, while -1 matches no index.
    static inline int FailAfter = -1;  // raise when this many recipients have a status
    // Tells which stored configuration the gateway that sent last was loaded from.
    static inline QString LastTag;
    QString Tag;

    QString GatewayNotes() const override { return QString(); }
    const std::vector<TGatewayProperty>& PublishedProperties() const override {
        // Static because the method returns a reference, which must stay valid after the call.
        static const std::vector<TGatewayProperty> none;
        return none;
    }
    // Reads the child that GetAsXML writes; the name "Tag" has to be the same in both.
    void LoadFromXML(const TGatewaySettings& settings) override { Tag = settings.Text(QStringLiteral("Tag")); }
    QString GetAsXML() const override {
        return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("SMS"), ClassName(), XmlPlainChild(QStringLiteral("Tag"), Tag));
    }
    void Send(TCommunicationsMessage& message) override {
        ++Sends;
        LastTag = Tag;
        for (int i = 0; i < message.RecipientCount(); ++i) {
            // The check comes before the status is set, so the recipient at this index and those
            // after it are left without one.
            if (i == FailAfter)
                throw ECommunicationsException(QStringLiteral("The provider's line dropped: it's gone"));
            auto& recipient = message.Recipient(i);
            recipient.SetStatus(QStringLiteral("Queued"));
            // The single quote would break an insert statement put together from text.
            recipient.SetReturnedKey(QStringLiteral("k'%1").arg(i));
            // The text is wrapped in double quotes on purpose: the log is expected to hold it
            // without them, with the single quote kept.
            recipient.SetStatusMessage(QStringLiteral("\"it's queued\""));
        }
    }
};

// The gateway writes its own configuration text, so the channel row holds exactly the form the
// service will load later.
QString Element(const QString& tag) {
    TTestRecordingGateway gateway;
    gateway.Tag = tag;
    return gateway.AsXML();
}

class CommunicationsService : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // This runs before each test, so within one test process the same class is registered
        // repeatedly.
        RegisterCommunicationsGateway<TTestRecordingGateway>();
        TTestRecordingGateway::Sends = 0;
        TTestRecordingGateway::FailAfter = -1;
        TTestRecordingGateway::LastTag.clear();
        AddChannel(QStringLiteral("Texts"), QStringLiteral("Bulk Text"), Element(QStringLiteral("first")));
    }
    // Stores a channel with its configuration and then ties a source name to it. Calling it twice
    // with one source gives that source two mappings, which the test of the first mapping relies
    // on.
    void AddChannel(const QString& code, const QString& source, const QString& configuration) {
        db_->Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL values (?, ?, 'SMS')"), {code, configuration});
        db_->Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values (?, ?)"), {source, code});
    }
    // The service takes ownership of the logger; the database name is given to both, so they work
    // on the same fresh database.
    std::unique_ptr<TCommunicationsService> Service() {
        return std::make_unique<TCommunicationsService>(std::make_unique<TtvnDBLogger>(database_->DatabaseName),
                                                        database_->DatabaseName);
    }
    // Recipient i gets id 100 + i and phone 503-555-(1000 + i). For i = 1 that is member 101 with
    // 503-555-1001, logged as 5035551001.
    static std::unique_ptr<TSMSCommunicationsMessage> TextTo(int count) {
        auto message = std::make_unique<TSMSCommunicationsMessage>();
        message->SetMessageBody(QStringLiteral("Meeting moved to Thursday"));
        message->SetMessageSubject(QStringLiteral("Meeting"));
        for (int i = 0; i < count; ++i)
            message->AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(
                    QString::number(100 + i), TRecipientType::rtMember, QStringLiteral("503-555-%1").arg(1000 + i)));
        return message;
    }
    // The tests address these columns by position, 0 for the member up to 10 for the body, so a
    // new column belongs at the end. Ordering by the log id makes row i match recipient i.
    std::vector<std::vector<QVariant>> LogRows() {
        return db_->Rows(QStringLiteral(
                "select member_table_id, employer_code, communication_batch_id, communication_source, communication_channel, "
                "provider_key, status, status_message, communication_address, message_subject, message_body "
                "from COMMUNICATION_LOG order by COMMUNICATION_LOG_ID"));
    }
    int BatchCount() { return db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_BATCH")).toInt(); }
};

TEST_F(CommunicationsService, OneBatchRowAndOneLogRowPerRecipientWithEveryCharacterKept) {
    auto service = Service();
    TSMSCommunicationsMessage message;
    // 13 characters and 287 more make 300, longer than either limit checked below, so both cuts
    // become visible.
    const QString subject = QStringLiteral("Dues' notice ") + QString(287, u'x');
    ASSERT_EQ(subject.size(), 300);
    message.SetMessageSubject(subject);
    message.SetMessageBody(QStringLiteral("Body with 'quotes' and \"doubles\""));
    message.User = QStringLiteral("CLERK");
    message.CommunicationsTemplate = QStringLiteral("DUES TEXT");
    message.QueryFile = QStringLiteral("/queries/late.mpq");
    message.QuerySQL = QStringLiteral("select MEMBER_TABLE_ID from MEMBER where X = 'Y'");
    // One recipient of each kind: a member, an employer with a quote in the code, and one of no
    // kind.
    message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(QStringLiteral("101"), TRecipientType::rtMember,
                                                                         QStringLiteral("(503) 555-0101")));
    message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(QStringLiteral("O'HARA CO"), TRecipientType::rtEmployer,
                                                                         QStringLiteral("503 555 0102")));
    message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(QStringLiteral("x"), TRecipientType::rtUnspecified,
                                                                         QStringLiteral("5035550103")));
    // The mapping was stored as "Bulk Text", so finding it by this spelling shows that case is
    // ignored. The rows keep the spelling of the caller.
    service->Notify(message, QStringLiteral("bulk text"));

    // The number of the new batch is written back into the message, and each log row must refer to
    // it.
    ASSERT_GT(message.Batch, 0);
    const auto batch = db_->Rows(QStringLiteral("select COMMUNICATION_BATCH_ID, COMMUNICATION_SOURCE, MESSAGE_SUBJECT, BATCH_DATE, "
                                                "TEMPLATE_NAME, QUERY_FILE, QUERY_SQL, USER_CODE from COMMUNICATION_BATCH"));
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0][0].toInt(), message.Batch);
    EXPECT_EQ(batch[0][1].toString(), QStringLiteral("bulk text"));
    // The batch keeps the first 225 characters of the subject, while a log row keeps 255.
    EXPECT_EQ(batch[0][2].toString(), subject.left(225));
    EXPECT_FALSE(batch[0][3].isNull());
    EXPECT_EQ(batch[0][4].toString(), QStringLiteral("DUES TEXT"));
    EXPECT_EQ(batch[0][5].toString(), QStringLiteral("/queries/late.mpq"));
    EXPECT_EQ(batch[0][6].toString(), message.QuerySQL);
    EXPECT_EQ(batch[0][7].toString(), QStringLiteral("CLERK"));

    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 3u);
    // The id goes into the member or the employer column according to the recipient type; the
    // other column stays null, and a recipient of no kind leaves both null.
    EXPECT_EQ(rows[0][0].toInt(), 101);
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_TRUE(rows[1][0].isNull());
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("O'HARA CO"));
    EXPECT_TRUE(rows[2][0].isNull() && rows[2][1].isNull());
    const QString addresses[] = {"5035550101", "5035550102", "5035550103"};
    for (int i = 0; i < 3; ++i) {
        const auto& row = rows[size_t(i)];
        EXPECT_EQ(row[2].toInt(), message.Batch);
        EXPECT_EQ(row[3].toString(), QStringLiteral("bulk text"));
        EXPECT_EQ(row[4].toString(), QStringLiteral("SMS"));
        EXPECT_EQ(row[5].toString(), QStringLiteral("k'%1").arg(i));
        EXPECT_EQ(row[6].toString(), QStringLiteral("Queued"));
        // The provider's key comes back with its quote, for example k'0 for the first recipient.
        EXPECT_EQ(row[7].toString(), QStringLiteral("it's queued"));
        EXPECT_EQ(row[8].toString(), addresses[i]);
        EXPECT_EQ(row[9].toString(), subject.left(255));
        EXPECT_EQ(row[10].toString(), QStringLiteral("Body with 'quotes' and \"doubles\""));
    }
}

TEST_F(CommunicationsService, AnEmailSendRecordsTheAddressAsTyped) {
    auto service = Service();
    TEmailCommunicationsMessage message;
    message.SetSubject(QStringLiteral("It's the \"meeting\""));
    message.AddRecipient(TCommunicationsRecipient::createWithEmail(QStringLiteral("7"), TRecipientType::rtMember,
                                                                   QStringLiteral("o'neil@local.example")));
    TTestRecordingGateway gateway;
    // This form of Notify takes no source name, so the source has to be set on the gateway.
    gateway.CommunicationSource = QStringLiteral("Bulk Email");
    service->Notify(message, gateway);
    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 1u);
    // The channel is that of the message, although the gateway class is declared for SMS.
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("Email"));
    EXPECT_EQ(rows[0][8].toString(), QStringLiteral("o'neil@local.example"));
    // Double quotes inside the subject survive, also in the batch row.
    EXPECT_EQ(rows[0][9].toString(), QStringLiteral("It's the \"meeting\""));
    EXPECT_EQ(db_->Scalar(QStringLiteral("select MESSAGE_SUBJECT from COMMUNICATION_BATCH")).toString(),
              QStringLiteral("It's the \"meeting\""));
}

TEST_F(CommunicationsService, NoRecipientsStillSendsButRecordsNothing) {
    auto service = Service();
    auto message = TextTo(0);
    // A leftover number from an earlier send; it must be back at 0 afterwards so that nobody takes
    // it for a new batch.
    message->Batch = 5;
    service->Notify(*message, QStringLiteral("Bulk Text"));
    // The gateway is called even with an empty list; only the recording is left out.
    EXPECT_EQ(TTestRecordingGateway::Sends, 1);
    EXPECT_EQ(message->Batch, 0);
    EXPECT_EQ(BatchCount(), 0);
    EXPECT_TRUE(LogRows().empty());
}

TEST_F(CommunicationsService, ADatabaseWithoutTheOptionalColumnsStillRecords) {
    // The columns go before the service is created, so it meets the smaller table from the start.
    // The user code set below then has no place to go and must not stop the send.
    db_->Exec(QStringLiteral("alter table COMMUNICATION_BATCH drop USER_CODE"));
    db_->Exec(QStringLiteral("alter table COMMUNICATION_BATCH drop QUERY_SQL"));
    auto service = Service();
    auto message = TextTo(2);
    message->User = QStringLiteral("CLERK");
    service->Notify(*message, QStringLiteral("Bulk Text"));
    EXPECT_EQ(BatchCount(), 1);
    EXPECT_EQ(LogRows().size(), 2u);
}

TEST_F(CommunicationsService, ALogRowTheDatabaseRefusesLeavesNoBatchAndNoRows) {
    // SET TERM changes the statement terminator, so the semicolon inside the trigger body does not
    // end the CREATE TRIGGER early. The trigger refuses the address of the second of three
    // recipients, so the failure comes in the middle of the log rows.
    db_->ExecScript(QStringLiteral(
            "CREATE EXCEPTION E_TEST_LOG_REFUSED 'log row refused';\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER TEST_REFUSE_LOG FOR COMMUNICATION_LOG BEFORE INSERT AS BEGIN\n"
            "  IF (NEW.COMMUNICATION_ADDRESS = '5035551001') THEN EXCEPTION E_TEST_LOG_REFUSED;\n"
            "END^\n"
            "SET TERM ; ^\n"));
    auto service = Service();
    auto message = TextTo(3);
    EXPECT_ANY_THROW(service->Notify(*message, QStringLiteral("Bulk Text")));
    // The gateway has already sent by now, but batch and log rows stand or fall together: all are
    // undone and the message is left without a batch number.
    EXPECT_EQ(message->Batch, 0);
    EXPECT_EQ(BatchCount(), 0);
    EXPECT_TRUE(LogRows().empty());
}

TEST_F(CommunicationsService, ASendThatFailsPartWayRecordsWhatWentAndMarksTheRestUnsentThenRaises) {
    // Of four recipients, 0 and 1 get a status before the gateway raises; 2 and 3 get none.
    TTestRecordingGateway::FailAfter = 2;
    auto service = Service();
    auto message = TextTo(4);
    try {
        service->Notify(*message, QStringLiteral("Bulk Text"));
        // Reached only if Notify returns normally, which would hide the failed send from the
        // caller.
        ADD_FAILURE() << "the gateway's error must reach the caller";
    } catch (const ECommunicationsException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The provider's line dropped: it's gone"));
    }
    // What went out is recorded before the error is passed on, so a later send can tell who was
    // reached.
    EXPECT_EQ(BatchCount(), 1);
    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][6].toString(), QStringLiteral("Queued"));
    EXPECT_EQ(rows[1][6].toString(), QStringLiteral("Queued"));
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(rows[i][6].toString(), QStringLiteral("Unsent"));
        // The unsent rows carry the text of the gateway's error as their reason.
        EXPECT_EQ(rows[i][7].toString(), QStringLiteral("The provider's line dropped: it's gone"));
    }
}

TEST_F(CommunicationsService, AGatewayThatFailsBeforeAnyStatusRecordsNothing) {
    // Raises at index 0, before any recipient has a status. Nothing went out, so there is no
    // batch, unlike the failure part way.
    TTestRecordingGateway::FailAfter = 0;
    auto service = Service();
    auto message = TextTo(2);
    EXPECT_THROW(service->Notify(*message, QStringLiteral("Bulk Text")), ECommunicationsException);
    EXPECT_EQ(BatchCount(), 0);
}

TEST_F(CommunicationsService, TheFirstMappingRowForASourceWinsAndAnUnmappedSourceIsRefused) {
    // SetUp has already mapped this source to the channel tagged "first"; this adds a second
    // mapping after it.
    AddChannel(QStringLiteral("Texts 2"), QStringLiteral("Bulk Text"), Element(QStringLiteral("second")));
    auto service = Service();
    auto message = TextTo(1);
    service->Notify(*message, QStringLiteral("Bulk Text"));
    EXPECT_EQ(TTestRecordingGateway::LastTag, QStringLiteral("first"));
    try {
        // No channel was mapped to this source, so the call must fail before a gateway is chosen.
        service->Notify(*message, QStringLiteral("Bulk Push Notification"));
        ADD_FAILURE();
    } catch (const ECommunicationsException& e) {
        EXPECT_EQ(e.Message(), QString::fromLatin1(kNoGatewayConfiguredText));
    }
    // The one send is that of the first call; the refused one never got that far.
    EXPECT_EQ(TTestRecordingGateway::Sends, 1);
}

TEST_F(CommunicationsService, WithoutARecordingLoggerTheGatewayIsNeverCalled) {
    // Without a logger a send would leave no trace, so the service raises before it calls the
    // gateway and puts the message into the error text instead.
    TCommunicationsService service(nullptr, database_->DatabaseName);
    auto message = TextTo(2);
    try {
        service.Notify(*message, QStringLiteral("Bulk Text"));
        ADD_FAILURE();
    } catch (const ECommunicationsException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
                "No Logging Mechinism Defined: Attempted to log the following message:\n\r")));
        // The addresses appear as they would be logged, so 503-555-1000 reads 5035551000.
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" SMS message sent to: 5035551000,5035551001")));
    }
    EXPECT_EQ(TTestRecordingGateway::Sends, 0);
    EXPECT_EQ(BatchCount(), 0);
}

TEST_F(CommunicationsService, AnAdapterSendsForItsSourceAndTheSourcesAreListedPerKind) {
    // Member 21 gets 503555 followed by 2100, and member 22 gets 5035552200.
    for (int id : {21, 22})
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, HOME_MOBILE_PHONE) values (?, ?)"),
                  {id, QStringLiteral("503555%1").arg(id * 100)});
    TLiteQuery letter;
    letter.SetDatabaseName(database_->DatabaseName);
    // This letter has no subject line, template code or query file column, and the send must work
    // without them.
    letter.SetSQLText(QStringLiteral("select 'M' as RECIPIENTS, 'Vote Tuesday' as MESSAGE_TEXT from rdb$database"));
    letter.Open();
    TLiteQuery members;
    members.SetDatabaseName(database_->DatabaseName);
    // Selects only the key, so the phones come from the adapter's own lookup. The ordering fixes
    // which log row belongs to which member.
    members.SetSQLText(QStringLiteral("select MEMBER_TABLE_ID from MEMBER order by MEMBER_TABLE_ID"));
    members.Open();
    TAutoLetterCommunicationsAdapter adapter(letter, members, TCommunicationsChannelType::cctSMS, database_->DatabaseName,
                                             QStringLiteral("CLERK"));
    auto service = Service();
    // No source is named here; the adapter's text channel leads to "Bulk Text" and so to the
    // channel added in SetUp.
    service->Notify(adapter);
    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toInt(), 21);
    EXPECT_EQ(rows[1][8].toString(), QStringLiteral("5035552200"));
    // For a text the adapter puts the letter's text into the subject, so it is found in that
    // column.
    EXPECT_EQ(rows[1][9].toString(), QStringLiteral("Vote Tuesday"));
    EXPECT_EQ(db_->Scalar(QStringLiteral("select USER_CODE from COMMUNICATION_BATCH")).toString(), QStringLiteral("CLERK"));

    QStringList sources;
    // The kinds are bits combined with "or", and a source is listed when it allows at least one of
    // them. "Bulk Email" is therefore left out.
    service->LoadRegisteredSources(sources, ChannelBit(TCommunicationsChannelType::cctSMS) |
                                                    ChannelBit(TCommunicationsChannelType::cctPushNotification));
    EXPECT_EQ(sources, (QStringList{"Bulk Text", "Bulk Push Notification"}));
}

TEST(CommunicationSources, TheBulkSourcesAreRegisteredOnceAndListedPerKind) {
    // The name is already taken, so a second registration is refused even though it is given other
    // kinds.
    EXPECT_THROW(RegisterCommunicationSource(QStringLiteral("Bulk Text"), 2), ECommunicationsException);
    QStringList list;
    QStringList want;
    // Looks only at names starting with "Bulk", so sources registered elsewhere in the program do
    // not disturb the comparison.
    for (const auto& source : RegisteredCommunicationSources())
        if (source.SourceName.startsWith(QStringLiteral("Bulk")))
            want << source.SourceName;
    EXPECT_EQ(want, (QStringList{"Bulk Text", "Bulk Email", "Bulk Push Notification"}));
    // Built directly and not registered, so the shared list stays as it was.
    TCommunicationSource text(QStringLiteral("t"), ChannelBit(TCommunicationsChannelType::cctSMS));
    EXPECT_TRUE(text.AllowSMS());
    EXPECT_FALSE(text.AllowEmail());
}
}  // namespace
