// The SMS relay and message-hub clients and the gateways over them, against a local https responder
// whose certificate the client trusts alone: the services' escaping, the relay's length limit, the
// hub's login, contact list and contact JSON, and push and relay sends recorded by the service.
#include "comms/framework/CommunicationsService.h"
#include "comms/gateways/PushGateway.h"
#include "comms/gateways/SmsGateways.h"
#include "comms/hub/BandwidthRestClient.h"
#include "comms/hub/MessageHubRestClient.h"
#include "comms/hub/RestJson.h"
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

// Checks the escaping on its own, so a failure here explains failures in the request bodies
// compared further down.
TEST(TvrJsonStringParser, EscapesAsTheServicesReadIt) {
    const std::vector<std::pair<QString, QString>> cases = {
            {QStringLiteral("two\nlines"), QStringLiteral("\"two\\nlines\"")},
            {QStringLiteral("caf\u00e9"), QStringLiteral("\"caf\\u00E9\"")},
            {QStringLiteral("7/8 \"a\" \\"), QStringLiteral("\"7\\/8 \\\"a\\\" \\\\\"")},
            {QString(QChar(8)) + QChar(9) + QChar(12) + QChar(13) + QChar(1) + QChar(31),
             QStringLiteral("\"\\b\\t\\f\\r\\u0001\\u001F\"")},
            {QStringLiteral("\u20ac~"), QStringLiteral("\"\\u20AC~\"")},
    };
    for (const auto& [text, json] : cases)
        EXPECT_EQ(TTvrJsonStringParser(text).JsonText(), json) << text.toStdString();
}

// The client reports clientName, here "Local 9", as the name of the logged-in user; webUserName
// differs so that a mix-up would show.
const QByteArray kRelayLogin = R"({"token": "relay-token", "user": {"webUserName": "w1", "clientName": "Local 9", "union": "U", "local": "9"}})";
// Union and local are nested in the organization and later head each push message. The local is a
// string, so "0042" has to keep its zeros.
const QByteArray kHubLogin =
        R"({"token": "hub-token", "user": {"_id": "u1", "name": "Ann", "nickName": "A", "email": "a@x.org", "organization": {"_id": "o1", "name": "Org", "nickName": "O", "union": "UA", "local": "0042"}}})";

// One responder plays both services, told apart by the prefixes /relay and /hub. SetUp installs a
// script that answers by path; a test that needs another answer replaces the script with its own
// Reply call.
class RestClients : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Skipping here leaves the responder null, and TearDown, which runs for skipped tests as
        // well, relies on that.
        if (!certificate.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate.Error().toStdString();
        responder = std::make_unique<TLocalResponder>(&certificate);
        THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
        TServiceEndpoints endpoints;
        endpoints.SmsRelayRoot = responder->Root() + QStringLiteral("/relay");
        endpoints.MessageHubRoot = responder->Root() + QStringLiteral("/hub");
        TServiceEndpoints::SetCurrent(&endpoints);
        // The order of the checks matters: the two logins and the contact paths are picked out
        // first, and whatever is left gets the transaction reply, which thus answers relay sends
        // and push sends alike.
        responder->Reply([](const TRecordedRequest& request) {
            if (request.path == QStringLiteral("/relay/Authentication/Login"))
                return TScriptedReply(200, QStringLiteral("application/json"), kRelayLogin);
            if (request.path == QStringLiteral("/hub/auth/login"))
                return TScriptedReply(200, QStringLiteral("application/json"), kHubLogin);
            // The prefix covers both the full list and the one pending approval. The first contact
            // has smsOptIn as the string "true" and the second has almost no fields, so the reader
            // must cope with a wrong type and with missing members.
            if (request.path.startsWith(QStringLiteral("/hub/api/contact/")))
                return TScriptedReply(200, QStringLiteral("application/json"),
                                      R"({"objects": [{"_id": "c1", "entityId": "E1", "email": "m@x.org", "approved": true, "smsOptIn": "true",
                                          "devices": [{"identifier": "d1", "token": "t1"}]}, {"_id": "c2", "entityId": ""}]})");
            return TScriptedReply(200, QStringLiteral("application/json"),
                                  R"({"transactionHash": "h1", "transactionString": "s", "transactionDate": "2026-12-30", "message": "ok"})");
        });
    }
    void TearDown() override {
        // Without a responder SetUp stopped early, so there is nothing to reset.
        if (responder) {
            THttpClient::SetDefaultCertificateAuthorities(QString());
            TServiceEndpoints::SetCurrent(nullptr);
        }
        NoBDEFixture::TearDown();
    }
    std::unique_ptr<TCommunicationsService> Service() {
        return std::make_unique<TCommunicationsService>(std::make_unique<TtvnDBLogger>(database_->DatabaseName),
                                                        database_->DatabaseName);
    }
    // Only two columns here: index 0 is the member id and index 1 the status.
    std::vector<std::vector<QVariant>> LogRows() {
        return db_->Rows(QStringLiteral("select member_table_id, status from COMMUNICATION_LOG order by COMMUNICATION_LOG_ID"));
    }
    int BatchCount() { return db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_BATCH")).toInt(); }
    // Walks through all requests without stopping, so the latest match wins. With no match it
    // returns an empty request, whose path then fails the caller's comparison.
    TRecordedRequest Last(const QString& pathStart) const {
        TRecordedRequest found;
        for (const auto& request : responder->Requests())
            if (request.path.startsWith(pathStart))
                found = request;
        return found;
    }

    // Must stay above the responder, which holds a pointer to it and is destroyed first.
    TSelfSignedCertificate certificate;
    std::unique_ptr<TLocalResponder> responder;
};

// Covers both sides of the length limit, 2049 and 2048 characters, and then the exact bytes of a
// short message.
TEST_F(RestClients, TheRelaySendsEscapedTextUpTo2048CharactersAndRefusesLongerBeforeAnyRequest) {
    TBandwidthRestClient relay;
    const QStringList numbers{QStringLiteral("+15035551000")};
    try {
        relay.sendSms(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("+15035550000"), QString(2049, u'x'), numbers);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test too.
        ADD_FAILURE() << "2049 characters must be refused";
    } catch (const ECommunicationsException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Message body must not have more than 2048 characters"));
    }
    // Not even a login was sent, so the length is checked before the client connects.
    EXPECT_TRUE(responder->Requests().empty());

    // Exactly at the limit the text is accepted, and it must arrive uncut, as the size check on
    // requests[1] shows.
    relay.sendSms(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("+15035550000"), QString(2048, u'x'), numbers);
    // The blanks at both ends, the accented letter, the newline and the slash each change on the
    // way: the blanks are trimmed and the others escaped.
    const TBandwidthServiceResponse response = relay.sendSms(
            QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("+15035550000"), QStringLiteral(" Caf\u00e9\n7/8 "), numbers);
    EXPECT_EQ(response.TransactionHash, QStringLiteral("h1"));
    EXPECT_EQ(response.MessageText, QStringLiteral("ok"));
    EXPECT_EQ(relay.LoggedInUser().name, QStringLiteral("Local 9"));

    const auto requests = responder->Requests();
    // Two accepted sends make four requests, login and send for each, as sendSms takes the
    // credentials and logs in on every call. The refused text added none.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].body, QByteArray(R"({"username":"u","password":"p"})"));
    EXPECT_EQ(QJsonDocument::fromJson(requests[1].body).object().value(QStringLiteral("messageBody")).toString().size(), 2048);
    EXPECT_EQ(requests[3].path, QStringLiteral("/relay/Bandwidth/SendSms"));
    EXPECT_EQ(requests[3].headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer relay-token"));
    EXPECT_EQ(requests[3].headers.value(QStringLiteral("accept")), QStringLiteral("*/*"));
    EXPECT_EQ(requests[3].body, QByteArray(R"({"phoneNumberFrom":"+15035550000","phoneNumbersTo":["+15035551000"],"messageBody":"Caf\u00E9\n7\/8"})"));
}

TEST_F(RestClients, TheRelayGatewaySendsEveryNumberedRecipientAndTheServiceRecordsTheBatch) {
    // TvnSmsGatewayTest uses this same class with TvnSmsServiceRoot set. Here SmsRelayRoot is set
    // instead, and the message goes through the relay client.
    TTvnSmsGateway gateway;
    gateway.AuthorizationId = QStringLiteral("office");
    gateway.AuthorizationKey = QStringLiteral("key");
    // Blanks around the sender number must be gone by the time it reaches the request.
    gateway.NumberFrom = QStringLiteral(" +15035550000 ");
    QStringList progress;
    // Keeps only the texts and ignores the two numbers, so the test fixes the order of the steps
    // and not their progress values.
    gateway.OnSendProgress = [&progress](TCommunicationsGateway*, int, int, const QString& text) { progress << text; };
    TSMSCommunicationsMessage message;
    // A silent message is sent without the confirmation question this gateway otherwise asks.
    message.IsSilent = true;
    // With a body present the relay text is the body alone; the older protocol joins subject and
    // body instead.
    message.SetMessageSubject(QStringLiteral("Subject only when no body"));
    message.SetMessageBody(QStringLiteral("The body"));
    message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(QStringLiteral("1"), TRecipientType::rtMember, QStringLiteral("503-555-1001")));
    // Has no number, so it must be missing from phoneNumbersTo but still get a row in the log.
    message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(QStringLiteral("2"), TRecipientType::rtMember, QString()));
    Service()->Notify(message, gateway);

    // The longer prefix passes over the login request and finds the send.
    const QJsonObject body = QJsonDocument::fromJson(Last(QStringLiteral("/relay/Bandwidth")).body).object();
    EXPECT_EQ(body.value(QStringLiteral("phoneNumberFrom")).toString(), QStringLiteral("+15035550000"));
    // "503-555-1001" loses its dashes and gains +1.
    EXPECT_EQ(body.value(QStringLiteral("phoneNumbersTo")).toArray(), QJsonArray{QStringLiteral("+15035551001")});
    EXPECT_EQ(body.value(QStringLiteral("messageBody")).toString(), QStringLiteral("The body"));
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Authorizing..."), QStringLiteral("Authorized"),
                                     QStringLiteral("Sending SMS..."), QStringLiteral("SMS Sent.")}));
    EXPECT_EQ(BatchCount(), 1);
    // One batch with two rows: the recipient without a number is recorded as well.
    EXPECT_EQ(LogRows().size(), 2u);
}

// Follows contacts from the hub's list into objects, out to JSON and back again.
TEST_F(RestClients, TheHubListsAPageOfContactsAndAContactSurvivesItsJson) {
    TMessageHubRestClient hub;
    QStringList status;
    hub.OnStatus = [&status](const QString& text) { status << text; };
    // The login comes first because its token must appear as the Bearer value of the list request.
    hub.login(QStringLiteral("admin"), QStringLiteral("pw"));
    EXPECT_EQ(hub.User().union_, QStringLiteral("UA"));
    EXPECT_EQ(hub.User().local, QStringLiteral("0042"));
    // The arguments are the pending flag, the page and the page size, while the address names the
    // size first: limit=1000&page=2.
    const auto contacts = hub.ListContacts(false, 2, 1000);
    EXPECT_EQ(Last(QStringLiteral("/hub/api")).path, QStringLiteral("/hub/api/contact/list?limit=1000&page=2"));
    EXPECT_EQ(Last(QStringLiteral("/hub/api")).headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer hub-token"));
    // The client reports each address it builds through OnStatus, so the last text belongs to the
    // call just made.
    EXPECT_EQ(status.last(), QStringLiteral("BuldUrl: ") + responder->Root() + QStringLiteral("/hub/api/contact/list?limit=1000&page=2"));
    // The flag changes only the path, to the contacts awaiting approval. The result is not kept;
    // the checks below use the first list.
    hub.ListContacts(true, 1, 50);
    EXPECT_EQ(Last(QStringLiteral("/hub/api")).path, QStringLiteral("/hub/api/contact/pending-approval/list?limit=50&page=1"));

    ASSERT_EQ(contacts.size(), 2u);
    const auto& first = *contacts[0];
    EXPECT_EQ(first.entityId, QStringLiteral("E1"));
    EXPECT_TRUE(first.approved);
    EXPECT_FALSE(first.smsOptIn);  // only the JSON value true counts
    ASSERT_EQ(first.devices.size(), 1u);
    // The second contact came without a name or devices. Missing members read as an empty string
    // and an empty list, not as an error.
    EXPECT_EQ(contacts[1]->name, QString());
    EXPECT_TRUE(contacts[1]->devices.empty());

    // Members are written in a fixed order, and those absent from the hub's reply appear as empty
    // strings, so the start of the text can be compared literally.
    const QString json = first.ToJson();
    EXPECT_TRUE(json.startsWith(QStringLiteral(R"({"_id":"c1","entityId":"E1","name":"","description":"","phone":"","cellPhone":"","email":"m@x.org","approved":true,"union":)")))
            << json.toStdString();
    const auto again = TContactMessageDto::FromJson(QJsonDocument::fromJson(json.toUtf8()).object());
    // Comparing the two texts covers every member that ToJson writes, without naming each one.
    EXPECT_EQ(again->ToJson(), json);
    // The second contact of the list had an empty entityId and was accepted; this object lacks the
    // member altogether and is refused. The key must be there, though its value may be empty.
    EXPECT_THROW(TContactMessageDto::FromJson(QJsonObject{{QStringLiteral("_id"), QStringLiteral("x")}}), ECommunicationsException);
}

TEST_F(RestClients, NoPasswordOrTokenGoesToAPlainHttpAddress) {
    // Made without a certificate, so its address is plain http.
    TLocalResponder plain;
    // The reply would make the login succeed, so a failure can come only from the client's own
    // refusal.
    plain.Reply(TScriptedReply(200, QStringLiteral("application/json"), kHubLogin));
    // The address is passed in directly and takes the place of the hub address from SetUp.
    TMessageHubRestClient hub(plain.Root() + QStringLiteral("/hub"));
    try {
        hub.login(QStringLiteral("ann"), QStringLiteral("s3cret"));
        ADD_FAILURE() << "logged in over plain http";
    } catch (const ECommunicationsException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("https only"))) << e.Message().toStdString();
    }
    // The lower-level call reports the refusal in its result, where login throws. Both are
    // checked, since one would carry a password and the other a token.
    const TJsonCallResult listed = JsonGet(plain.Root() + QStringLiteral("/hub/api/contact/"), QStringLiteral("hub-token"));
    EXPECT_FALSE(listed.ok);
    EXPECT_TRUE(listed.text.contains(QStringLiteral("https only"))) << listed.text.toStdString();
    // This is what counts: an error raised after the request had gone out would satisfy the checks
    // above but not this one.
    EXPECT_TRUE(plain.Requests().empty()) << "nothing reached the address";
}

TEST_F(RestClients, AHubLoginWithoutATokenFailsAndABlankSenderFailsAfterTheLogin) {
    // A single reply given here replaces the script for all paths. The user is complete enough to
    // read, so the absent token is what has to stop the login.
    responder->Reply(TScriptedReply(200, QStringLiteral("application/json"), R"({"user": {"_id": "u1", "organization": {"_id": "o1"}}})"));
    TMessageHubRestClient hub;
    try {
        hub.login(QStringLiteral("admin"), QStringLiteral("pw"));
        ADD_FAILURE() << "a login without a token must fail";
    } catch (const ECommunicationsException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error Authenticating: "))) << e.Message().toStdString();
    }

    // Every path now answers with a valid login, which is enough because the send must stop before
    // its second request.
    responder->Reply(TScriptedReply(200, QStringLiteral("application/json"), kHubLogin));
    // MessageSenderId is left unset; that is the blank sender under test.
    TTvrPushNotificationGateway gateway;
    gateway.UserName = QStringLiteral("admin");
    gateway.Password = QStringLiteral("pw");
    TPushCommunicationsMessage message;
    message.IsSilent = true;
    message.AddRecipient(TCommunicationsRecipient::createWithEntityId(QStringLiteral("1"), TRecipientType::rtMember, QStringLiteral("E1")));
    try {
        gateway.Send(message);
        ADD_FAILURE() << "a blank sender id must fail";
    } catch (const ECommunicationsException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Message sender id is required to send a message."));
    }
    // The last request is a login, so the sender was checked after logging in and before any
    // message went out.
    EXPECT_EQ(responder->Requests().back().path, QStringLiteral("/hub/auth/login"));
}

// Traces one push message from the gateway through the hub's reply into the log.
TEST_F(RestClients, APushSendGoesToTheHubByEntityIdAndItsRecipientsAreRecordedQueued) {
    TTvrPushNotificationGateway gateway;
    gateway.UserName = QStringLiteral("admin");
    gateway.Password = QStringLiteral("pw");
    // Becomes the last segment of the send path.
    gateway.MessageSenderId = QStringLiteral("sender-7");
    QStringList shown;
    gateway.OnInform = [&shown](const QString& text) { shown << text; };
    TPushCommunicationsMessage message;
    // The blanks are trimmed, and the result fills both title and subject in the request.
    message.SetMessageSubject(QStringLiteral(" Strike vote "));
    message.SetMessageBody(QStringLiteral("Vote\nFriday 7/8"));
    message.AddRecipient(TCommunicationsRecipient::createWithEntityId(QStringLiteral("1"), TRecipientType::rtMember, QStringLiteral("E1")));
    // Has no entity id. Unlike a text recipient without a number, it is still sent, with an empty
    // entityId, and recorded as queued.
    message.AddRecipient(TCommunicationsRecipient::createWithEntityId(QStringLiteral("2"), TRecipientType::rtMember, QString()));
    Service()->Notify(message, gateway);

    const TRecordedRequest sent = Last(QStringLiteral("/hub/api/message-gateway/send/"));
    EXPECT_EQ(sent.path, QStringLiteral("/hub/api/message-gateway/send/sender-7"));
    // Union and local come from the organization in the login reply, not from the gateway's
    // settings. Only the start is compared, up to the first contact's entity id.
    EXPECT_TRUE(sent.body.startsWith(R"({"union":"UA","local":"0042","title":"Strike vote","subject":"Strike vote","message":"Vote\nFriday 7\/8","template":"","postedAt":"","contacts":[{"_id":"","entityId":"E1",)"))
            << sent.body.left(200).constData();
    const QJsonArray contacts = QJsonDocument::fromJson(sent.body).object().value(QStringLiteral("contacts")).toArray();
    ASSERT_EQ(contacts.size(), 2);
    EXPECT_EQ(contacts[1].toObject().value(QStringLiteral("entityId")).toString(), QString());
    EXPECT_TRUE(sent.body.endsWith(R"("cc":[],"bcc":[],"attachments":[]})"));
    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 2u);
    // The hub's reply says nothing about single recipients, so success gives both of them the same
    // status.
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Queued"));
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("Queued"));
    // One notice for the whole send, however many recipients it has.
    EXPECT_EQ(shown.size(), 1);
}

}  // namespace
