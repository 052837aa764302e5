// The recipients' address rules and the messages' joined texts.
#include "comms/framework/CommunicationsClasses.h"
#include "comms/framework/EmailCommunicationsMessage.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {
using R = TCommunicationsRecipient;

TEST(CommunicationsRecipient, PhoneNumbersKeepOnlyTenCharactersAfterTheFourSeparatorsGo) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
            {"(503) 555-1212", "5035551212"}, {"503-555-1212", "5035551212"}, {"5035551212", "5035551212"},
            {"503.555.1212", ""},             {"+15035551212", ""},          {"555-1212", ""},
            {"", ""},                         {"50355512ab", "50355512ab"},
    };
    for (const auto& c : cases) {
        auto recipient = R::createWithPhoneNumber(QStringLiteral("1"), TRecipientType::rtMember, QString::fromLatin1(c.typed));
        EXPECT_EQ(recipient->SMSPhoneNumber(), QString::fromLatin1(c.stored)) << c.typed;
    }
}

TEST(CommunicationsRecipient, AnAddressWithoutAnAtSignIsEmptyAndTheOthersStayAsTyped) {
    auto none = R::createWithEmail(QStringLiteral("7"), TRecipientType::rtEmployer, QStringLiteral("nobody.example.org"));
    EXPECT_EQ(none->EmailAddress(), QString());
    EXPECT_EQ(none->Id(), QStringLiteral("7"));
    EXPECT_EQ(none->RecipientType(), TRecipientType::rtEmployer);
    auto odd = R::createWithEmail(QStringLiteral("8"), TRecipientType::rtMember, QStringLiteral(" O'Neil@x "));
    EXPECT_EQ(odd->EmailAddress(), QStringLiteral(" O'Neil@x "));
    auto push = R::createWithEntityId(QStringLiteral("9"), TRecipientType::rtUnspecified, QStringLiteral(" ent-1 "));
    EXPECT_EQ(push->EntityId, QStringLiteral(" ent-1 "));
}

TEST(CommunicationsRecipient, ProviderTextsLoseTheirDoubleQuotesAndKeepSingleOnes) {
    R recipient(QStringLiteral("1"), TRecipientType::rtMember);
    recipient.SetStatus(QStringLiteral("\"Queued\""));
    recipient.SetStatusMessage(QStringLiteral("\"it's \"fine\"\""));
    recipient.SetReturnedKey(QStringLiteral("\"k-1\""));
    EXPECT_EQ(recipient.Status(), QStringLiteral("Queued"));
    EXPECT_EQ(recipient.StatusMessage(), QStringLiteral("it's fine"));
    EXPECT_EQ(recipient.ReturnedKey(), QStringLiteral("k-1"));
}

TEST(CommunicationsMessage, CommaTextsKeepEmptyItemsAndAreEmptyWithoutRecipients) {
    TEmailCommunicationsMessage email;
    EXPECT_EQ(email.RecipientCommaText(), QString());
    EXPECT_EQ(email.RecipientKeyFieldCommaText(), QString());
    email.AddRecipient(R::createWithEmail(QStringLiteral("1"), TRecipientType::rtMember, QStringLiteral("a@x")));
    email.AddRecipient(R::createWithEmail(QStringLiteral("2"), TRecipientType::rtMember, QStringLiteral("no-at")));
    email.AddRecipient(R::createWithEmail(QStringLiteral("3"), TRecipientType::rtMember, QStringLiteral("c@x")));
    EXPECT_EQ(email.RecipientCount(), 3);
    EXPECT_EQ(email.RecipientCommaText(), QStringLiteral("a@x,,c@x"));
    EXPECT_EQ(email.RecipientKeyFieldCommaText(), QStringLiteral("1,2,3"));
    EXPECT_TRUE(email.DebugMessage().endsWith(QStringLiteral(" Email message sent to: a@x,,c@x")));

    TSMSCommunicationsMessage sms;
    sms.AddRecipient(R::createWithPhoneNumber(QStringLiteral("1"), TRecipientType::rtMember, QStringLiteral("503 555 1212")));
    sms.AddRecipient(R::createWithPhoneNumber(QStringLiteral("2"), TRecipientType::rtMember, QStringLiteral("12")));
    EXPECT_EQ(sms.RecipientCommaText(), QStringLiteral("5035551212,"));
    EXPECT_EQ(sms.CommunicationChannelType(), TCommunicationsChannelType::cctSMS);

    TPushCommunicationsMessage push;
    push.AddRecipient(R::createWithEntityId(QStringLiteral("1"), TRecipientType::rtMember, QStringLiteral("e1")));
    EXPECT_EQ(push.RecipientCommaText(), QString());
    EXPECT_TRUE(push.DebugMessage().endsWith(QStringLiteral(" Push Notification message sent to: ")));
    EXPECT_EQ(CommunicationChannelTypeToText(push.CommunicationChannelType()), QStringLiteral("PUSH"));

    email.ClearRecipients();
    EXPECT_EQ(email.RecipientCount(), 0);
}

TEST(EmailCommunicationsMessage, TheBodyStreamIsTheBodyAndStreamAttachmentsAreCopiesFromTheStart) {
    TEmailCommunicationsMessage email;
    email.SetMessageBody(QStringLiteral("stored"));
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    stream.write("streamed body");
    email.MessageBodyStream = &stream;
    EXPECT_EQ(email.MessageBody(), QStringLiteral("streamed body"));
    email.AddStreamAttachment(QStringLiteral("letter.pdf"), &stream);
    stream.write(" later");
    ASSERT_EQ(email.AttachmentStreams().size(), 1u);
    EXPECT_EQ(email.AttachmentStreams()[0].second, QByteArray("streamed body"));
    email.MessageBodyStream = nullptr;
    EXPECT_EQ(email.MessageBody(), QStringLiteral("stored"));

    email.EmailTo = QStringLiteral("a@x");
    email.From = QStringLiteral("b@x");
    email.SetSubject(QStringLiteral("s"));
    email.AttachmentFileList << QStringLiteral("/tmp/a");
    email.ClearEmailData();
    EXPECT_TRUE(email.EmailTo.isEmpty() && email.From.isEmpty() && email.Subject().isEmpty() &&
                email.MessageBody().isEmpty() && email.AttachmentFileList.isEmpty());
}
}  // namespace
