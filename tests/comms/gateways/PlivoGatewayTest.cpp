// The Plivo text gateway against a local https responder whose certificate the client trusts alone:
// the batches of 100 and their requests, the provider's error for one batch, recipients without a
// number, and a transfer that fails part way, recorded through the communications service.
#include "comms/framework/CommunicationsService.h"
#include "comms/gateways/SmsGateways.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/NoBDEFixture.h"
#include "support/SelfSignedCertificate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <gtest/gtest.h>

namespace {

// Plivo's acceptance: one id per number of the request, in its order.
TScriptedReply Accepted(const TRecordedRequest& request) {
    // The numbers travel as one string joined with '<', so "+15031000001<+15031000002" gives two
    // entries. An empty string would still give one empty entry, because split keeps empty parts.
    const QStringList numbers =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("dst")).toString().split(u'<');
    QStringList ids;
    // Each id is built from its number, "+15031000001" giving "id-+15031000001", so a test can
    // tell from a stored key whether the id reached the recipient it belongs to.
    for (const QString& number : numbers)
        ids << QStringLiteral("\"id-%1\"").arg(number);
    return TScriptedReply(202, QStringLiteral("application/json"),
                          QStringLiteral("{\"api_id\": \"a1\", \"message\": \"message(s) queued\", \"message_uuid\": [%1]}")
                                  .arg(ids.join(u','))
                                  .toUtf8());
}

// Sets a Plivo gateway against a local responder and a test database. The trusted certificate and
// the service addresses are set through static functions and so outlive a single test; SetUp sets
// them and TearDown clears them again.
class PlivoGateway : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The skip leaves SetUp before the responder exists and before the static settings are
        // touched. GoogleTest still calls TearDown afterwards, which is why that method checks the
        // pointer.
        if (!certificate.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate.Error().toStdString();
        responder = std::make_unique<TLocalResponder>(&certificate);
        THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
        TServiceEndpoints endpoints;
        endpoints.PlivoApiRoot = responder->Root();
        TServiceEndpoints::SetCurrent(&endpoints);
        // The slash in the id and the colon in the key are there on purpose: the slash has to be
        // encoded in the request path, and the colon has to survive in the Basic credentials.
        gateway.AuthorizationId = QStringLiteral("MA/1");
        gateway.AuthorizationKey = QStringLiteral("key:pw");
        gateway.PlivoPhoneNumber = QStringLiteral("+15035550000");
        // Collects the texts the gateway would show to the user, so that tests can compare both
        // their wording and their number.
        gateway.OnInform = [this](const QString& text) { shown << text; };
    }
    void TearDown() override {
        // Null when SetUp skipped the test; the static settings were not changed then and need no
        // reset.
        if (responder) {
            THttpClient::SetDefaultCertificateAuthorities(QString());
            TServiceEndpoints::SetCurrent(nullptr);
        }
        NoBDEFixture::TearDown();
    }
    // Recipients 1..count with ten-digit numbers; those listed in `withoutNumber` have none.
    void AddRecipients(int count, std::initializer_list<int> withoutNumber = {}) {
        // Quotes, a slash and an accented letter exercise the JSON escaping. The body differs from
        // the subject so that a request shows which of the two was sent.
        message.SetMessageSubject(QStringLiteral("Meeting \"Thursday\" at 7/8 é"));
        message.SetMessageBody(QStringLiteral("not sent by Plivo"));
        for (int i = 1; i <= count; ++i) {
            // The listed positions count from 1, while message.Recipient counts from 0: position 2
            // here is Recipient(1) in a test.
            const bool none = std::find(withoutNumber.begin(), withoutNumber.end(), i) != withoutNumber.end();
            // Adding i to 1000000 keeps each number at ten digits: recipient 1 gets 5031000001,
            // which the gateway sends as +15031000001.
            message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(
                    QString::number(i), TRecipientType::rtMember,
                    none ? QString() : QStringLiteral("503%1").arg(1000000 + i)));
        }
    }
    std::unique_ptr<TCommunicationsService> Service() {
        return std::make_unique<TCommunicationsService>(std::make_unique<TtvnDBLogger>(database_->DatabaseName),
                                                        database_->DatabaseName);
    }
    // Columns by index are member id, provider key, status and status message. Ordering by the log
    // id keeps the rows in the order they were written, so row 0 belongs to recipient 1.
    std::vector<std::vector<QVariant>> LogRows() {
        return db_->Rows(QStringLiteral("select member_table_id, provider_key, status, status_message from COMMUNICATION_LOG "
                                        "order by COMMUNICATION_LOG_ID"));
    }
    static QStringList Destinations(const TRecordedRequest& request) {
        return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("dst")).toString().split(u'<');
    }

    // Declared before the responder, which is given a pointer to it. Members are destroyed in
    // reverse order, so the certificate outlives the responder.
    TSelfSignedCertificate certificate;
    std::unique_ptr<TLocalResponder> responder;
    TPlivoGateway gateway;
    TSMSCommunicationsMessage message;
    QStringList shown;
};

// 250 recipients make batches of 100, 100 and 50. The second is refused, and the third must still
// go out with its own ids.
TEST_F(PlivoGateway, TwoHundredFiftyRecipientsGoInThreeBatchesAndTheRefusedBatchIsNamedByItsRange) {
    AddRecipients(250);
    int calls = 0;
    responder->Reply([&calls](const TRecordedRequest& request) {
        // Only the second request is refused, with an error text in the reply; requests one and
        // three are accepted.
        if (++calls == 2)
            return TScriptedReply(400, QStringLiteral("application/json"),
                                  QByteArray("{\"api_id\": \"a2\", \"error\": \"invalid src\"}"));
        return Accepted(request);
    });
    Service()->Notify(message, gateway);

    const auto requests = responder->Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Zero-based and half-open: {100, 200} covers recipients 101 to 200. The same two figures
    // appear as "(100-200)" in the text shown to the user.
    const std::vector<std::pair<int, int>> ranges = {{0, 100}, {100, 200}, {200, 250}};
    for (size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(requests[b].method, QStringLiteral("POST"));
        // The slash of "MA/1" must arrive as %2F, otherwise the account id would split into two
        // path segments.
        EXPECT_EQ(requests[b].path, QStringLiteral("/v1/Account/MA%2F1/Message/"));
        EXPECT_EQ(requests[b].headers.value(QStringLiteral("authorization")),
                  QStringLiteral("Basic ") + QByteArray("MA/1:key:pw").toBase64());
        EXPECT_EQ(requests[b].headers.value(QStringLiteral("content-type")), QStringLiteral("application/json;charset=UTF-8"));
        const QStringList numbers = Destinations(requests[b]);
        ASSERT_EQ(numbers.size(), ranges[b].second - ranges[b].first);
        // Each batch has to start where the one before ended: for the second, 1000001 + 100 gives
        // +15031000101.
        EXPECT_EQ(numbers.first(), QStringLiteral("+1503%1").arg(1000001 + ranges[b].first));
    }
    // Members in written order; the subject is the text, escaped to plain ASCII.
    EXPECT_TRUE(requests[0].body.startsWith(R"({"src":"+15035550000","dst":"+15031000001<)")) << requests[0].body.left(60).constData();
    EXPECT_TRUE(requests[0].body.endsWith(R"(","text":"Meeting \"Thursday\" at 7/8 \u00E9"})")) << requests[0].body.right(60).constData();

    // One text reports both outcomes. The count is 100 + 50, without the refused batch.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Problems were encountered:\r\n\r\n\"invalid src\"(100-200)\r\n150 message(s) sent through Plivo.")});
    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 250u);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("id-+15031000001"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Queued"));
    // Rows 100 and 199 are the first and last of the refused batch, so these two check its edges.
    for (size_t i : {100u, 199u}) {
        EXPECT_EQ(rows[i][2].toString(), QStringLiteral("Error"));
        EXPECT_EQ(rows[i][3].toString(), QStringLiteral("invalid src"));
    }
    // The last recipient got its id from the third reply, so the refused batch did not shift the
    // ids that followed.
    EXPECT_EQ(rows[249][1].toString(), QStringLiteral("id-+15031000250"));
    EXPECT_EQ(rows[249][2].toString(), QStringLiteral("Queued"));
}

TEST_F(PlivoGateway, ARecipientWithoutANumberIsUnsentNotSentAndNotCountedAsQueued) {
    // Recipient 2 leaves a gap inside the first batch, and 101 to 103 are the whole second batch.
    // That gives 99 numbers in the first and none in the second.
    AddRecipients(103, {2, 101, 102, 103});
    responder->Reply([](const TRecordedRequest& request) { return Accepted(request); });
    // The gateway is called without the service, so statuses are read from the message and not
    // from the log.
    gateway.Send(message);

    const auto requests = responder->Requests();
    ASSERT_EQ(requests.size(), 1u);  // the second batch holds no number at all
    EXPECT_EQ(Destinations(requests[0]).size(), 99);
    // A lone "+1" would mean that the country prefix had been put before a missing number.
    EXPECT_FALSE(Destinations(requests[0]).contains(QStringLiteral("+1")));
    // Zero-based positions of recipients 2, 101, 102 and 103.
    for (int i : {1, 100, 101, 102}) {
        EXPECT_EQ(message.Recipient(i).Status(), QStringLiteral("Unsent"));
        EXPECT_EQ(message.Recipient(i).StatusMessage(), QStringLiteral("No Mobile Phone Number found."));
    }
    // The reply holds ids for sent numbers only, so its second id belongs to the third recipient.
    // Matching ids by position in the batch would give recipient 3 the id of recipient 4.
    EXPECT_EQ(message.Recipient(2).ReturnedKey(), QStringLiteral("id-+15031000003"));
    // The batch without numbers adds a problem text but no range, and the count covers only the 99
    // numbers that were sent.
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                             "Problems were encountered:\r\n\r\nNo recipients found - if this seems incorrect, check the "
                             "log to see the status of unsent recipients.\r\n99 message(s) sent through Plivo.")});
}

TEST_F(PlivoGateway, ATransferThatFailsRaisesAndTheStatusesSoFarAreRecorded) {
    AddRecipients(150);
    int calls = 0;
    responder->Reply([&calls](const TRecordedRequest& request) {
        // The body is ten bytes over the client's default limit, so the call fails although the
        // status is 200.
        if (++calls == 2)  // larger than the client takes: the transfer itself fails
            return TScriptedReply(200, QStringLiteral("application/json"),
                                  QByteArray(static_cast<int>(THttpClient::kDefaultMaxReplyBytes) + 10, 'x'));
        return Accepted(request);
    });
    // The exception passes through the service to the caller, yet the log must already hold a row
    // for all 150 recipients.
    EXPECT_THROW(Service()->Notify(message, gateway), ESMSCommunicationsException);
    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows[99][2].toString(), QStringLiteral("Queued"));
    // Row 100 is the first recipient of the failed batch. It stays "Unsent", unlike a batch the
    // provider refuses, which becomes "Error".
    EXPECT_EQ(rows[100][2].toString(), QStringLiteral("Unsent"));
    // A failed transfer is reported by the exception alone; no summary is shown.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(PlivoGateway, WithoutAnApiRootNothingIsSent) {
    // Default endpoints carry no Plivo address and replace those from SetUp. The send must raise
    // before any request, even though the responder is still listening.
    TServiceEndpoints none;
    TServiceEndpoints::SetCurrent(&none);
    AddRecipients(2);
    EXPECT_THROW(gateway.Send(message), ESMSCommunicationsException);
    EXPECT_TRUE(responder->Requests().empty());
}

}  // namespace
