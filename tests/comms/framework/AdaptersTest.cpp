// The adapters over a recipient query and an auto-letter row, on a fresh database.
#include "comms/framework/DBCommunicationsAdapters.h"
#include "comms/framework/EmailCommunicationsMessage.h"
#include "db/access/NoBDELiteQuery.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace {
using Kind = TCommunicationsChannelType;

TEST(CommunicationsAdapterColumns, EachChannelAndRecipientKindHasItsDestinationAndKeyColumn) {
    // The last row covers a recipient kind that has neither column: both answers are empty
    // strings, not an error. The employer entries for texts and push carry a table prefix, and
    // this full name is what a missing column is later reported as.
    const struct {
        Kind channel;
        TRecipientType type;
        const char* destination;
        const char* key;
    } cases[] = {
            {Kind::cctEmail, TRecipientType::rtMember, "home_e_mail", "member_table_id"},
            {Kind::cctEmail, TRecipientType::rtEmployer, "EMAIL_ADDRESS", "employer_code"},
            {Kind::cctSMS, TRecipientType::rtMember, "home_mobile_phone", "member_table_id"},
            {Kind::cctSMS, TRecipientType::rtEmployer, "EmployerOffice.Phone", "employer_code"},
            {Kind::cctPushNotification, TRecipientType::rtMember, "entity_id", "member_table_id"},
            {Kind::cctPushNotification, TRecipientType::rtEmployer, "employer.employer_code", "employer_code"},
            {Kind::cctSMS, TRecipientType::rtUnspecified, "", ""},
    };
    // Both lookups are static and need no database, which is why this test does without the
    // fixture.
    for (const auto& c : cases) {
        EXPECT_EQ(TDBCommunicationsAdapter::DefaultDestination(c.channel, c.type), QString::fromLatin1(c.destination));
        EXPECT_EQ(TDBCommunicationsAdapter::DefaultKey(c.type), QString::fromLatin1(c.key));
    }
}

// Puts three members and two employers into a fresh database and builds the two queries an adapter
// works on: one for the recipients and one for the letter.
class CommunicationsAdapters : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Members 11 and 13 have ten-digit numbers written in different ways. Member 12 has a
        // seven-digit number and an e-mail text without an at sign, so this member shows what
        // becomes of an unusable address.
        const struct {
            int id;
            const char* phone;
            const char* email;
            const char* entity;
        } members[] = {{11, "(503) 555-0111", "eleven@members.example.org", "ent-11"},
                       {12, "555-0112", "no address", "ent-12"},
                       {13, "503 555 0113", "thirteen@members.example.org", "ent-13"}};
        for (const auto& m : members)
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, HOME_MOBILE_PHONE, HOME_E_MAIL, ENTITY_ID) values (?, ?, ?, ?)"),
                      {m.id, QString::fromLatin1(m.phone), QString::fromLatin1(m.email), QString::fromLatin1(m.entity)});
        // The code contains a quote. It is bound as a parameter here, so a later failure would
        // point at the adapter's own lookup by key.
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMAIL_ADDRESS) values (?, ?)"),
                  {QStringLiteral("O'BRIEN"), QStringLiteral("office@obrien.example.org")});
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMAIL_ADDRESS) values (?, ?)"),
                  {QStringLiteral("ACME"), QStringLiteral("acme@example.org")});
    }
    // The query comes back already open. The tests keep it in a local declared before the adapter,
    // so it outlives the adapter that works on it.
    std::unique_ptr<TLiteQuery> Query(const QString& sql) {
        auto query = std::make_unique<TLiteQuery>();
        query->SetDatabaseName(database_->DatabaseName);
        query->SetSQLText(sql);
        query->Open();
        return query;
    }
    // Firebird's rdb$database has exactly one row, which makes this a one-row letter without a
    // letter table. The argument is pasted into a quoted literal, so it must not contain a quote.
    std::unique_ptr<TLiteQuery> Letter(const char* recipients) {
        return Query(QStringLiteral("select '%1' as RECIPIENTS, 'Meeting at seven' as MESSAGE_TEXT, 'Meeting' as "
                                    "EMAIL_SUBJECT_LINE, 'LTR1' as AUTO_LETTER_CODE, 'late.mpq' as QUERY_FILE from rdb$database")
                             .arg(QString::fromLatin1(recipients)));
    }
    // Lists the recipients by position, so a comparison checks their order as well as their
    // number.
    static QStringList Ids(const TCommunicationsMessage& message) {
        QStringList ids;
        for (int i = 0; i < message.RecipientCount(); ++i)
            ids << message.Recipient(i).Id();
        return ids;
    }
};

TEST_F(CommunicationsAdapters, AnAddressColumnGivesOneRecipientPerRowInRowOrder) {
    // Descending order differs from the order of insertion, so a result of 13, 12, 11 can only
    // come from following the rows.
    auto recipients = Query(QStringLiteral("select MEMBER_TABLE_ID, HOME_MOBILE_PHONE from MEMBER order by MEMBER_TABLE_ID desc"));
    auto letter = Letter("M");
    TAutoLetterCommunicationsAdapter adapter(*letter, *recipients, Kind::cctSMS, database_->DatabaseName, QStringLiteral("CLERK"));
    auto message = adapter.GetMessage();
    // The channel given to the adapter decides the class of the message.
    ASSERT_NE(dynamic_cast<TSMSCommunicationsMessage*>(message.get()), nullptr);
    EXPECT_EQ(message->CommunicationSource, QStringLiteral("Bulk Text"));
    EXPECT_EQ(Ids(*message), (QStringList{"13", "12", "11"}));
    // The numbers are reduced to their digits. Member 12's "555-0112" becomes an empty entry
    // between the commas, and the recipient keeps its place in the list.
    EXPECT_EQ(message->RecipientCommaText(), QStringLiteral("5035550113,,5035550111"));
    EXPECT_EQ(message->Recipient(0).RecipientType(), TRecipientType::rtMember);
    // Nothing has been sent yet, and a recipient whose address column was found starts without a
    // status.
    EXPECT_TRUE(message->Recipient(0).Status().isEmpty());
    EXPECT_EQ(message->QuerySQL, recipients->SQL().join(u'\n'));
}

TEST_F(CommunicationsAdapters, AKeyOnlyMemberQueryIsReadAgainKeyByKeyInRowOrder) {
    // The query has the key but no address, so the adapter must fetch each address from MEMBER
    // itself.
    auto recipients = Query(QStringLiteral("select MEMBER_TABLE_ID from MEMBER order by MEMBER_TABLE_ID desc"));
    auto letter = Letter("M");
    TAutoLetterCommunicationsAdapter adapter(*letter, *recipients, Kind::cctEmail, database_->DatabaseName, QStringLiteral("CLERK"));
    auto message = adapter.GetMessage();
    EXPECT_EQ(Ids(*message), (QStringList{"13", "12", "11"}));
    EXPECT_EQ(message->RecipientCommaText(), QStringLiteral("thirteen@members.example.org,,eleven@members.example.org"));
    // The recorded SQL is then the lookup by key and not the query that was passed in, as it was
    // in the test before.
    EXPECT_TRUE(message->QuerySQL.contains(QStringLiteral("from MEMBER where MEMBER_TABLE_ID = :RECIPIENT_KEY")));

    // The same recipient query has been read through once already, so this adapter must start
    // again at its first row to find all three members.
    TAutoLetterCommunicationsAdapter push(*letter, *recipients, Kind::cctPushNotification, database_->DatabaseName, QString());
    auto pushed = push.GetMessage();
    // Index 2 is the last row of the descending order, which is member 11.
    EXPECT_EQ(pushed->Recipient(2).EntityId, QStringLiteral("ent-11"));
}

TEST_F(CommunicationsAdapters, EmployerCodesAreReadAgainFromTheEmployerWithAQuoteInTheCode) {
    auto recipients = Query(QStringLiteral("select EMPLOYER_CODE from EMPLOYER order by EMPLOYER_CODE desc"));
    auto letter = Letter("E");
    TAutoLetterCommunicationsAdapter adapter(*letter, *recipients, Kind::cctEmail, database_->DatabaseName, QString());
    // The letter's "E" selects employers, and with them the EMPLOYER_CODE key and the
    // EMAIL_ADDRESS column.
    EXPECT_EQ(adapter.RecipientType(), TRecipientType::rtEmployer);
    auto message = adapter.GetMessage();
    EXPECT_EQ(Ids(*message), (QStringList{"O'BRIEN", "ACME"}));
    // Both addresses arrive, so the quote in O'BRIEN did not break the lookup by code.
    EXPECT_EQ(message->RecipientCommaText(), QStringLiteral("office@obrien.example.org,acme@example.org"));
    EXPECT_EQ(message->Recipient(0).RecipientType(), TRecipientType::rtEmployer);
}

TEST_F(CommunicationsAdapters, WhereNoTableHoldsTheAddressOrNeitherColumnIsThereEachRowIsUnsent) {
    auto letter = Letter("");  // anything but "M": employers
    auto codes = Query(QStringLiteral("select EMPLOYER_CODE from EMPLOYER order by EMPLOYER_CODE"));
    // The key is there, but an employer's phone is not looked up by code. Each row still becomes a
    // recipient, so nobody drops out of the record silently.
    TAutoLetterCommunicationsAdapter sms(*letter, *codes, Kind::cctSMS, database_->DatabaseName, QString());
    auto message = sms.GetMessage();
    ASSERT_EQ(message->RecipientCount(), 2);
    EXPECT_EQ(message->Recipient(0).Id(), QStringLiteral("ACME"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(message->Recipient(i).Status(), QStringLiteral("Unsent"));
        EXPECT_EQ(message->Recipient(i).StatusMessage(), QStringLiteral("Field EmployerOffice.Phone was missing from the query."));
    }
    // Neither a key nor an address can be taken from this query. The count still follows its three
    // rows, and the status message names the missing address column.
    auto names = Query(QStringLiteral("select LAST_NAME from MEMBER"));
    auto memberLetter = Letter("M");
    TAutoLetterCommunicationsAdapter neither(*memberLetter, *names, Kind::cctEmail, database_->DatabaseName, QString());
    auto none = neither.GetMessage();
    ASSERT_EQ(none->RecipientCount(), 3);
    EXPECT_EQ(none->Recipient(0).Status(), QStringLiteral("Unsent"));
    EXPECT_EQ(none->Recipient(0).StatusMessage(), QStringLiteral("Field home_e_mail was missing from the query."));
}

TEST_F(CommunicationsAdapters, TheLetterFillsTheContentByChannel) {
    auto letter = Letter("M");
    // A text message carries the letter's text in its subject and leaves the body empty; an e-mail
    // does the reverse and leaves out the letter's subject line. Only push fills both fields, with
    // "Meeting" and "Meeting at seven".
    const struct {
        Kind channel;
        const char* subject;
        const char* body;
        const char* source;
    } cases[] = {{Kind::cctEmail, "", "Meeting at seven", "Bulk Email"},
                 {Kind::cctSMS, "Meeting at seven", "", "Bulk Text"},
                 {Kind::cctPushNotification, "Meeting", "Meeting at seven", "Bulk Push Notification"}};
    for (const auto& c : cases) {
        // Opened anew for each channel, with the key and all three address columns, so one query
        // serves every case without a second lookup.
        auto recipients = Query(QStringLiteral("select MEMBER_TABLE_ID, HOME_E_MAIL, HOME_MOBILE_PHONE, ENTITY_ID from MEMBER"));
        TAutoLetterCommunicationsAdapter adapter(*letter, *recipients, c.channel, database_->DatabaseName, QStringLiteral("CLERK"));
        auto message = adapter.GetMessage();
        EXPECT_EQ(message->MessageSubject(), QString::fromLatin1(c.subject));
        EXPECT_EQ(message->MessageBody(), QString::fromLatin1(c.body));
        EXPECT_EQ(message->CommunicationSource, QString::fromLatin1(c.source));
        EXPECT_EQ(message->CommunicationsTemplate, QStringLiteral("LTR1"));
        EXPECT_EQ(message->QueryFile, QStringLiteral("late.mpq"));
        EXPECT_EQ(message->User, QStringLiteral("CLERK"));
        // Member 12 is counted too, though the phone and the e-mail of that member are unusable.
        EXPECT_EQ(message->RecipientCount(), 3);
    }
}
}  // namespace
