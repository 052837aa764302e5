// The association's remittance service against a local https responder whose certificate the client
// trusts alone: the request and its basic authentication, the credentials checked before anything
// is sent, the replies that fail, the service's own refusal, the period check and the records kept.
#include "entry/payroll/remittance/JsonQeraStar.h"
#include "entry/payroll/remittance/QeraStarRemittance.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/http/HttpClient.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <gtest/gtest.h>

namespace {

// Stands in for the user who is asked about a period mismatch. It keeps each question in order and
// gives the preset answer, so a test can check the wording and the number of questions as well as
// what the answer leads to.
class RecordingPeriodHost : public IQeraStarHost {
public:
    bool CancelImportForPeriod(const QString& question) override {
        asked << question;
        return cancel;
    }
    QStringList asked;
    bool cancel = true;
};

// Joins the JSON by plain concatenation with no escaping, so the arguments must already be fit for
// JSON, and records goes in as raw array text. Answer("202403", "[]") gives {"period": "202403",
// "records": []}. A message passed without an error is ignored.
QByteArray Answer(const char* period, const char* records, const char* error = nullptr, const char* message = nullptr) {
    QByteArray body = QByteArray("{\"period\": \"") + period + "\"";
    if (error)
        body += QByteArray(", \"error\": \"") + error + "\", \"message\": \"" + (message ? message : "") + "\"";
    return body + ", \"records\": " + records + "}";
}

// Three objects but only two ids, with the higher id first, so both the replacing of a repeated id
// and the sorting in Stored() show in the result: dues 45 gives way to 46 for id 2.
const char* const kTwoRecords =
        "[{\"id\": 2, \"ssn\": \"123456789\", \"lname\": \"Zed\", \"fname\": \"Al\", \"dues\": \"45\", \"hoursclock\": "
        "\"40\", \"unknown_pair\": \"kept nowhere\"}, {\"id\": 1, \"ssn\": \"001234567\", \"lname\": \"Abel\", "
        "\"fname\": \"Bo\", \"dues\": \"30\"}, {\"id\": 2, \"ssn\": \"123456789\", \"lname\": \"Zed\", \"fname\": "
        "\"Al\", \"dues\": \"46\"}]";

class QeraStarService : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp here, so the test body does not run and responder stays
        // null, but TearDown is still called.
        if (!certificate.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate.Error().toStdString();
        responder = std::make_unique<TLocalResponder>(&certificate);
        // This setting is static and outlives the fixture, so TearDown has to empty it again.
        THttpClient::SetDefaultCertificateAuthorities(certificate.CertificateFile());
        DefineQeraStarColumns(records);
        // The lambda looks up responder when it is called, not when it is assigned. It may capture
        // this because remittance belongs to the same fixture.
        remittance.ServiceRoot = [this] { return responder->Root() + QStringLiteral("/"); };
        remittance.UserName = [] { return QStringLiteral("remit"); };
        remittance.Password = [] { return QStringLiteral("s3cret:pw"); };
        // Replies for "202403" match this date; "202402" is the mismatch the period question is
        // tested with.
        remittance.BatchReportPeriod = QDate(2024, 3, 31);
    }
    void TearDown() override {
        if (!responder)
            return;
        THttpClient::SetDefaultCertificateAuthorities(QString());
        // The endpoints object is a local of the test that sets it, so the static pointer must not
        // stay behind for the next test.
        TServiceEndpoints::SetCurrent(nullptr);
    }
    // Turns the outcome of a fetch into text, so table cases can compare it directly. A fetch that
    // succeeds gives a marker that equals none of the expected messages, so an unexpected success
    // fails the comparison.
    QString Failure() {
        try {
            remittance.FetchQeraStarRemittance();
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
        return QStringLiteral("<no failure>");
    }
    QStringList Stored() {
        QStringList rows;
        // Ordering by id makes the result independent of the order in which the records arrived.
        records.SetIndexFieldNames(QStringLiteral("id"));
        for (records.First(); !records.Eof(); records.Next())
            rows << records.FieldByName(QStringLiteral("id"))->AsString() + u' ' +
                            records.FieldByName(QStringLiteral("lname"))->AsString() + u' ' +
                            records.FieldByName(QStringLiteral("dues"))->AsString();
        // Leaves the set in name order, so that the next fetch does not run on the id order this
        // helper needed.
        records.SetIndexFieldNames(QStringLiteral("lname;fname"));
        return rows;
    }

    TSelfSignedCertificate certificate;
    std::unique_ptr<TLocalResponder> responder;
    TClientDataSet records;
    RecordingPeriodHost host;
    // Declared after records and host because it is constructed from both; members are initialised
    // in the order of declaration.
    TQeraStarRemittance remittance{records, host};
};

TEST_F(QeraStarService, TheGetCarriesBasicAuthenticationAndTheRecordsAreKeptById) {
    responder->Reply(TScriptedReply{200, QStringLiteral("application/json"), Answer("202403", kTwoRecords)});
    remittance.FetchQeraStarRemittance();
    const std::vector<TRecordedRequest> requests = responder->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/api/ovx.asp"));
    // Basic authentication splits user and password at the first colon, so the colon inside the
    // password must be encoded unchanged.
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("authorization")),
              QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("remit:s3cret:pw").toBase64()));
    EXPECT_TRUE(requests[0].body.isEmpty());
    // The second record of id 2 replaces the first; a matching period asks nothing.
    EXPECT_EQ(Stored(), (QStringList{"1 Abel 30", "2 Zed 46"}));
    EXPECT_TRUE(host.asked.isEmpty());

    // A new download starts from an empty set.
    responder->Reply(TScriptedReply{200, QStringLiteral("application/json"), Answer("202403", "[]")});
    remittance.FetchQeraStarRemittance();
    EXPECT_TRUE(Stored().isEmpty());
}

// The password is a function in the table so that the third case can throw while it is being read;
// the thrown text is replaced by the general download error.
TEST_F(QeraStarService, MissingOrUnreadableCredentialsSendNothing) {
    struct TCase {
        QString user;
        std::function<QString()> password;
        QString message;
    } const cases[] = {
            {QString(), [] { return QStringLiteral("pw"); }, TQeraStarRemittance::kUserNameError},
            {QStringLiteral("remit"), [] { return QString(); }, TQeraStarRemittance::kPasswordError},
            {QStringLiteral("remit"), []() -> QString { throw EDatabaseError(QStringLiteral("cannot be read")); },
             TQeraStarRemittance::kDownloadError},
    };
    // A good reply is waiting, so an empty set and an empty request list can only mean that the
    // fetch stopped before sending.
    responder->Reply(TScriptedReply{200, QStringLiteral("application/json"), Answer("202403", kTwoRecords)});
    for (const TCase& c : cases) {
        // Captures the current case by reference, which is enough because the function is called
        // only within this pass.
        remittance.UserName = [&] { return c.user; };
        remittance.Password = c.password;
        EXPECT_EQ(Failure(), c.message);
        EXPECT_TRUE(Stored().isEmpty());
    }
    EXPECT_TRUE(responder->Requests().empty());
}

// The cases also fix which check wins: an unreadable period is reported even when the reply
// carries a refusal, and a refusal is reported with status 200 as well as 403. Month 13 in
// "202413" counts as unreadable.
TEST_F(QeraStarService, FailedRepliesAndTheServicesRefusalSayWhy) {
    struct TCase {
        int status;
        const char* contentType;
        QByteArray body;
        QString message;
    } const cases[] = {
            {401, "text/html", "<html><body>401 Unauthorized</body></html>", TQeraStarRemittance::kDownloadError},
            {200, "text/html", "<html>maintenance</html>", TQeraStarRemittance::kDownloadError},
            {200, "application/json", "[1, 2]", TQeraStarRemittance::kDownloadError},
            // A JSON object with a failure status counts only as the service's own refusal.
            {503, "application/json", Answer("202403", kTwoRecords), TQeraStarRemittance::kDownloadError},
            {200, "application/json", Answer("202403", kTwoRecords, "true", "Account suspended"),
             QStringLiteral("Error from QERA-STAR: Account suspended")},
            {403, "application/json", Answer("202403", "[]", "true", "Bad password"),
             QStringLiteral("Error from QERA-STAR: Bad password")},
            {200, "application/json", Answer("2024-3", kTwoRecords, "true", "Account suspended"),
             TQeraStarRemittance::kInvalidPeriod},
            {200, "application/json", Answer("202413", kTwoRecords), TQeraStarRemittance::kInvalidPeriod},
            {200, "application/json", Answer("202403", "[{\"id\": 1, \"lname\": \"A\"}, 7]"),
             QStringLiteral("Json Array member is not a Json Object")},
    };
    for (const TCase& c : cases) {
        responder->Reply(TScriptedReply{c.status, QString::fromLatin1(c.contentType), c.body});
        EXPECT_EQ(Failure(), c.message) << c.body.toStdString();
        // In the last case the first array member is a good record, so this also shows that a bad
        // member later on leaves nothing behind.
        EXPECT_TRUE(Stored().isEmpty()) << c.body.toStdString();
    }
    EXPECT_TRUE(host.asked.isEmpty());
    // A value longer than its column is refused by the column's name, never cut, and nothing is kept.
    responder->Reply(TScriptedReply{200, QStringLiteral("application/json"),
                                    Answer("202403", "[{\"id\": 1, \"dues\": \"45\"}, {\"id\": 2, \"dues\": \"45.00\"}]")});
    // "45" fits the column and the five characters of "45.00" do not. The record that fits comes
    // first, so the empty set below proves that the whole download is dropped.
    const QString refusal = Failure();
    EXPECT_TRUE(refusal.contains(QStringLiteral("dues"))) << refusal.toStdString();
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(QeraStarService, AnotherMonthIsAskedAboutAndNoStillKeepsTheRecords) {
    responder->Reply(TScriptedReply{200, QStringLiteral("application/json"), Answer("202402", kTwoRecords)});
    for (const bool cancel : {true, false}) {
        host.cancel = cancel;
        // Cleared on each pass, so the comparison below proves exactly one question per fetch.
        host.asked.clear();
        remittance.FetchQeraStarRemittance();
        EXPECT_EQ(host.asked, QStringList{QStringLiteral("The Qera-Star period (02/2024) does not match the period set "
                                                         "in this batch (03/2024), cancel import?")});
        // Two and not three after a no, because the repeated id is merged here too.
        EXPECT_EQ(Stored().size(), cancel ? 0 : 2);
    }
}

TEST_F(QeraStarService, AnUntrustedCertificateIsRefusedBeforeAnyRequest) {
    // Takes back the trust SetUp gave. The TLS handshake then fails, and no HTTP request can be
    // sent before it completes.
    THttpClient::SetDefaultCertificateAuthorities(QString());
    responder->Reply(TScriptedReply{200, QStringLiteral("application/json"), Answer("202403", kTwoRecords)});
    EXPECT_EQ(Failure(), TQeraStarRemittance::kDownloadError);
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(QeraStarService, TheAddressIsTheDataSettingsFilesAndAnUnsetOneSaysSo) {
    TClientDataSet own;
    // ServiceRoot is left unassigned on this instance, so the address has to come from the current
    // TServiceEndpoints.
    TQeraStarRemittance fromSettings(own, host);
    fromSettings.UserName = remittance.UserName;
    fromSettings.Password = remittance.Password;
    fromSettings.BatchReportPeriod = remittance.BatchReportPeriod;
    TServiceEndpoints endpoints;
    TServiceEndpoints::SetCurrent(&endpoints);
    try {
        fromSettings.FetchQeraStarRemittance();
        ADD_FAILURE() << "an unset address was used";
    } catch (const ERemittanceServiceError& e) {
        EXPECT_EQ(e.Message(), EndpointNotConfiguredText(QStringLiteral("RemittanceServiceRoot")));
    }
    // Given without the trailing slash that SetUp appends, so this form of the root has to work
    // too.
    endpoints.RemittanceServiceRoot = responder->Root();
    TServiceEndpoints::SetCurrent(&endpoints);
    responder->Reply(TScriptedReply{200, QStringLiteral("application/json"), Answer("202403", kTwoRecords)});
    fromSettings.FetchQeraStarRemittance();
    EXPECT_EQ(own.RecordCount(), 2);
    // One request in total: the first fetch, with no address set, sent nothing.
    EXPECT_EQ(responder->Requests().size(), 1u);
}

}  // namespace
