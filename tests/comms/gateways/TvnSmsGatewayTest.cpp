// The maker's SMS service through its older batch protocol against a local https responder: login,
// batches of 50 with their CSV logs, the replies mapped to recipients, a batch whose attempts all
// fail, and a declined confirmation, recorded through the communications service.
#include "comms/framework/CommunicationsService.h"
#include "comms/gateways/SmsGateways.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/NoBDEFixture.h"
#include "support/SelfSignedCertificate.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The service's answer to a transmission: every number queued with an id, but "+15031000002" refused.
TScriptedReply Transmitted(const TRecordedRequest& request) {
    // Results are added in the order of the request's numbers, one object for each.
    QJsonArray results;
    for (const QJsonValue& number : QJsonDocument::fromJson(request.body).object().value(QStringLiteral("phoneNumbers")).toArray()) {
        QJsonObject item{{QStringLiteral("phoneNumber"), number}};
        // This is the number AddRecipients gives to recipient 2, so a batch that includes it has
        // one refusal among its successes.
        if (number.toString() == QStringLiteral("+15031000002")) {
            item.insert(QStringLiteral("result"), false);
            item.insert(QStringLiteral("message"), QStringLiteral("landline"));
        } else {
            item.insert(QStringLiteral("result"), true);
            // The id takes the last four digits, so +15031000120 yields "sns-0120" and each id
            // points back to its recipient.
            item.insert(QStringLiteral("SNS_MESSAGE_TABLE_ID"), QStringLiteral("sns-") + number.toString().right(4));
        }
        results.append(item);
    }
    // The outer result is true even when a number was refused: the transmission as a whole worked,
    // and refusals show only in the single results.
    return TScriptedReply(200, QStringLiteral("application/json"),
                          QJsonDocument(QJsonObject{{QStringLiteral("result"), true}, {QStringLiteral("messageResults"), results}})
                                  .toJson(QJsonDocument::Compact));
}

TScriptedReply LoggedIn() {
    // The session id contains a slash, so the requests that follow must carry it encoded as s%2F1.
    return TScriptedReply(200, QStringLiteral("application/json"), QByteArray("{\"result\" : true, \"SID\": \"s/1\"}"));
}

// Sets the gateway against a local responder, with a temporary folder for its CSV logs. Waits,
// questions and notices go to callbacks that only record them, so the tests run without delay and
// without a user.
class TvnSmsGateway : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Leaves before the responder is made; TearDown then finds a null pointer and resets
        // nothing.
        if (!certificate.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate.Error().toStdString();
        responder = std::make_unique<TLocalResponder>(&certificate);
        THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
        TServiceEndpoints endpoints;
        endpoints.TvnSmsServiceRoot = responder->Root() + QStringLiteral("/msg/service.dll");
        TServiceEndpoints::SetCurrent(&endpoints);
        gateway.AuthorizationId = QStringLiteral("office");
        // The quote must be escaped in the JSON login but stay as it is in the Basic credentials.
        gateway.AuthorizationKey = QStringLiteral("pw\"1");
        gateway.LogFolder = logs.path();
        // Records the requested wait and returns at once. With real waits the retries of a failing
        // batch alone would take 23 times 5 seconds, nearly two minutes.
        gateway.Pause = [this](int ms) { pauses.push_back(ms); };
        gateway.OnInform = [this](const QString& text) { shown << text; };
        // Reads the member answer when the question is asked, so a test can still change it after
        // SetUp.
        gateway.OnConfirm = [this](const QString& question) {
            asked << question;
            return answer;
        };
        message.SetMessageSubject(QStringLiteral("Meeting"));
        message.SetMessageBody(QStringLiteral("Moved to \"Thursday\""));
        // The quotes check that the CSV log doubles them inside a field.
        message.QueryFile = QStringLiteral("Active \"A\" members");
    }
    void TearDown() override {
        if (responder) {
            THttpClient::SetDefaultCertificateAuthorities(QString());
            TServiceEndpoints::SetCurrent(nullptr);
        }
        NoBDEFixture::TearDown();
    }
    // Numbers run from 5031000001 upwards, so recipient 51, the first of the second batch, has
    // 5031000051.
    void AddRecipients(int count) {
        for (int i = 1; i <= count; ++i)
            message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(
                    QString::number(i), TRecipientType::rtMember, QStringLiteral("503%1").arg(1000000 + i)));
    }
    std::unique_ptr<TCommunicationsService> Service() {
        return std::make_unique<TCommunicationsService>(std::make_unique<TtvnDBLogger>(database_->DatabaseName),
                                                        database_->DatabaseName);
    }
    std::vector<std::vector<QVariant>> LogRows() {
        return db_->Rows(QStringLiteral("select member_table_id, provider_key, status, status_message from COMMUNICATION_LOG "
                                        "order by COMMUNICATION_LOG_ID"));
    }
    // Leaves out login and logout, so an index into the result is the number of the transmission.
    std::vector<TRecordedRequest> Transmissions() const {
        std::vector<TRecordedRequest> found;
        for (const auto& request : responder->Requests())
            if (request.path.contains(QStringLiteral("sms_transmsg")))
                found.push_back(request);
        return found;
    }
    QStringList LogFiles() const { return QDir(logs.path()).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name); }
    // Finds a log by the end of its name, which holds the outcome and the batch number. Skipping
    // empty parts drops the piece after the final line break, so the count is the header plus one
    // line per recipient. Without a matching file the list is empty.
    QStringList LogLines(const QString& suffix) const {
        for (const QString& name : LogFiles())
            if (name.endsWith(suffix)) {
                QFile file(logs.path() + u'/' + name);
                file.open(QIODevice::ReadOnly);
                return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            }
        return {};
    }

    // Declared first so that it is destroyed after the responder, which keeps a pointer to it.
    TSelfSignedCertificate certificate;
    std::unique_ptr<TLocalResponder> responder;
    QTemporaryDir logs;
    TTvnSmsGateway gateway;
    TSMSCommunicationsMessage message;
    QStringList shown, asked;
    std::vector<int> pauses;
    // Yes by default; a test that declines sets it to false before sending.
    bool answer = true;
};

// 120 recipients make batches of 50, 50 and 20, sent within one session.
TEST_F(TvnSmsGateway, OneHundredTwentyRecipientsGoInThreeLoggedBatchesBetweenLoginAndLogout) {
    AddRecipients(120);
    // Gives the first CSV line a second field with quotes, next to the query name.
    message.Recipient(0).Identifier = QStringLiteral("id \"one\"");
    // Answers by path; what is neither a login nor a transmission is the logout, whose text is not
    // JSON.
    responder->Reply([](const TRecordedRequest& request) {
        if (request.path.contains(QStringLiteral("sms_login")))
            return LoggedIn();
        if (request.path.contains(QStringLiteral("sms_transmsg")))
            return Transmitted(request);
        return TScriptedReply(200, QStringLiteral("text/plain"), QByteArray("bye"));
    });
    Service()->Notify(message, gateway);

    const auto requests = responder->Requests();
    // One login, three transmissions and one logout.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].path, QStringLiteral("/msg/service.dll/sms_login/"));
    EXPECT_EQ(requests[0].body, QByteArray(R"({"USER_NAME":"office","PASSWORD":"pw\"1"})"));
    // The credentials hold the password with its bare quote, before any JSON escaping.
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("authorization")),
              QStringLiteral("Basic ") + QByteArray("office:pw\"1").toBase64());
    EXPECT_EQ(requests[4].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[4].path, QStringLiteral("/msg/service.dll/sms_logout?SID=s%2F1"));
    const auto sent = Transmissions();
    ASSERT_EQ(sent.size(), 3u);
    const std::vector<int> sizes = {50, 50, 20};
    for (size_t b = 0; b < 3; ++b) {
        EXPECT_EQ(sent[b].path, QStringLiteral("/msg/service.dll/sms_transmsg?SID=s%2F1"));
        const QJsonObject body = QJsonDocument::fromJson(sent[b].body).object();
        // This protocol sends subject and body as one text, joined by "> ".
        EXPECT_EQ(body.value(QStringLiteral("messageText")).toString(), QStringLiteral("Meeting> Moved to \"Thursday\""));
        EXPECT_EQ(body.value(QStringLiteral("phoneNumbers")).toArray().size(), sizes[b]);
    }
    // Parsing loses the order of members, so the raw start is checked as well.
    EXPECT_TRUE(sent[0].body.startsWith("{\"messageText\":"));

    const QStringList files = LogFiles();
    ASSERT_EQ(files.size(), 3);
    // Each batch writes one file, marked with its outcome and its number counted from 1.
    for (int b = 1; b <= 3; ++b)
        EXPECT_TRUE(files.filter(QStringLiteral("_SUCCESS_%1.csv").arg(b)).size() == 1) << files.join(u' ').toStdString();
    const QStringList first = LogLines(QStringLiteral("_SUCCESS_1.csv"));
    // The header and 50 recipients.
    ASSERT_EQ(first.size(), 51);
    EXPECT_EQ(first[0], QStringLiteral("batch,phone_number,query_name,identifier,status,status_message,returned_key,"
                                       "result_string,debug_message"));
    // The batch number stands without quotes and every other field has them, with inner quotes
    // doubled. The phone number appears as the recipient holds it, without +1.
    EXPECT_EQ(first[1], QStringLiteral("1,\"5031000001\",\"Active \"\"A\"\" members\",\"id \"\"one\"\"\",\"Queued\",\"\","
                                       "\"sns-0001\",\"200 Status\",\"SUCCESS\""));
    EXPECT_EQ(LogLines(QStringLiteral("_SUCCESS_3.csv")).size(), 21);

    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("sns-0001"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Queued"));
    // Recipient 2 was refused, so its row is an error carrying the service's reason, although its
    // batch is logged as a success.
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("Error"));
    EXPECT_EQ(rows[1][3].toString(), QStringLiteral("landline"));
    // The last id shows that replies are matched correctly in the short third batch too.
    EXPECT_EQ(rows[119][1].toString(), QStringLiteral("sns-0120"));
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_BATCH")).toInt(), 1);
    // Asked once, for the whole send and not for each batch.
    EXPECT_EQ(asked, QStringList{QStringLiteral("You are about to send 120 message(s), Would you like to continue ?")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("120 message(s) sent through Ostrivo SMS.")});
    // One pause of half a second per batch, the last included.
    EXPECT_EQ(pauses, (std::vector<int>{500, 500, 500}));
}

TEST_F(TvnSmsGateway, ABatchWhoseAttemptsAllFailEndsTheSendAsAFailureAndLaterBatchesAreUnsent) {
    AddRecipients(120);
    message.IsSilent = true;
    int transmissions = 0;
    // The counter rises only for transmissions, because the path is tested first. The first one
    // falls through to the accepting branch, and each later one gets a 503.
    responder->Reply([&transmissions](const TRecordedRequest& request) {
        if (request.path.contains(QStringLiteral("sms_login")))
            return LoggedIn();
        if (request.path.contains(QStringLiteral("sms_transmsg")) && ++transmissions > 1)
            return TScriptedReply(503, QStringLiteral("text/html"), QByteArray("<html>busy</html>"));
        if (request.path.contains(QStringLiteral("sms_transmsg")))
            return Transmitted(request);
        return TScriptedReply(200, QStringLiteral("text/plain"), QByteArray());
    });
    EXPECT_THROW(Service()->Notify(message, gateway), ESMSCommunicationsException);

    // The first batch takes one transmission and the second uses up 24 attempts.
    EXPECT_EQ(Transmissions().size(), 1u + 24u);  // the third batch is never sent
    // The session is closed even though the send fails.
    EXPECT_EQ(responder->Requests().back().path, QStringLiteral("/msg/service.dll/sms_logout?SID=s%2F1"));
    // 24 attempts have 23 waits between them; none follows the last.
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 5000), 23);
    const QStringList files = LogFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.filter(QStringLiteral("_SUCCESS_1.csv")).size(), 1);
    const QStringList failed = LogLines(QStringLiteral("_FAIL_2.csv"));
    // The failed batch is logged in full as well: the header and 50 recipients.
    ASSERT_EQ(failed.size(), 51);
    // Batch 2 starts with recipient 51.
    EXPECT_TRUE(failed[1].startsWith(QStringLiteral("2,\"5031000051\","))) << failed[1].toStdString();
    EXPECT_TRUE(failed[1].contains(QStringLiteral("\"Error\""))) << failed[1].toStdString();
    // The last two columns hold the HTTP status and the error. The 503 reply is HTML, so the
    // attempt ends in the text of a JSON parsing failure.
    EXPECT_TRUE(failed[1].endsWith(QStringLiteral("\"503 Status\",\"Exception: Error in StrToJsonValue(): Unable to parse content\"")))
            << failed[1].toStdString();

    const auto rows = LogRows();
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Queued"));
    // Row 50 is the first recipient of the failed batch, whose attempts were made, so it is an
    // error; row 100 belongs to the batch never tried and stays unsent.
    EXPECT_EQ(rows[50][2].toString(), QStringLiteral("Error"));
    EXPECT_FALSE(rows[50][3].toString().isEmpty());
    EXPECT_EQ(rows[100][2].toString(), QStringLiteral("Unsent"));
    // A silent message brings up neither question nor notice; the exception alone tells the
    // caller.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TvnSmsGateway, NoToTheConfirmationSendsAndRecordsNothing) {
    AddRecipients(3);
    answer = false;
    // The login would succeed if it were tried, so the empty request list shows that the question
    // comes before it.
    responder->Reply(LoggedIn());
    // Declining is no error: the call returns normally, and not even a batch row is written.
    Service()->Notify(message, gateway);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(responder->Requests().empty());
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from COMMUNICATION_BATCH")).toInt(), 0);
    EXPECT_TRUE(LogRows().empty());
}

TEST_F(TvnSmsGateway, ALoginTheServiceRefusesEndsTheSendBeforeAnyBatch) {
    AddRecipients(3);
    message.IsSilent = true;
    // Pairs a login reply with the text of the exception it must cause.
    struct Case {
        TScriptedReply reply;
        QString error;
    };
    // The first reply is a proper answer that refuses, so the error quotes the service's message.
    // The second fails at the HTTP level, so the error gives the status code and reason phrase,
    // and the body "no" is not used.
    const std::vector<Case> cases = {
            {TScriptedReply(200, QStringLiteral("application/json"), QByteArray(R"({"result": false, "message": "bad password"})")),
             QStringLiteral("Login to Ostrivo SMS failed, reason: bad password")},
            {TScriptedReply(401, QStringLiteral("text/plain"), QByteArray("no"), QByteArray("Unauthorized")),
             QStringLiteral("Unable to connect to Ostrivo SMS, reason: 401 Unauthorized")},
    };
    for (const auto& c : cases) {
        responder->Reply(c.reply);
        try {
            // The same message and gateway serve both cases, so a refused login must not keep the
            // next attempt from running.
            gateway.Send(message);
            ADD_FAILURE() << "the login must fail";
        } catch (const ESMSCommunicationsException& e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
    EXPECT_TRUE(Transmissions().empty());
    EXPECT_TRUE(LogFiles().isEmpty());
}

TEST_F(TvnSmsGateway, ABatchWithoutAnyValidNumberFailsWithAFailLog) {
    // The only recipient has no number, which leaves the batch with nothing to transmit.
    message.AddRecipient(TCommunicationsRecipient::createWithPhoneNumber(QStringLiteral("1"), TRecipientType::rtMember, QString()));
    message.IsSilent = true;
    // The login works, so the failure has to come from the batch itself.
    responder->Reply(LoggedIn());
    try {
        gateway.Send(message);
        ADD_FAILURE() << "the batch must fail";
    } catch (const ESMSCommunicationsException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("There are no valid phone numbers")));
    }
    // A fail log is written although no transmission was made, so the folder still shows what
    // became of the batch.
    EXPECT_EQ(LogFiles().filter(QStringLiteral("_FAIL_1.csv")).size(), 1);
    EXPECT_TRUE(Transmissions().empty());
}

}  // namespace
