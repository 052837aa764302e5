// The calls to the maker's services against a responder of the test's own: the version check's
// request and its reading of replies, the client alert's form body and acknowledgement, and the issue
// report's JSON, login and attachment.
#include "shell/support/ClientAlert.h"
#include "shell/support/IssueReport.h"
#include "shell/support/MonthEndAlert.h"
#include "shell/support/ServiceEndpoints.h"
#include "shell/version/VersionCheckClient.h"

#include "db/crypto/HashUtils.h"
#include "support/LocalResponder.h"
#include "platform/http/HttpClient.h"
#include "support/FactorySecrets.h"
#include "support/SelfSignedCertificate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks each service call from both ends: what arrives at a local responder, and what the caller
// makes of the scripted reply. SetUp() points the endpoints at that responder, and a test that
// needs another route or a failure changes one endpoint and hands the set over again. The usual
// order is to script the reply, make the call and then read the recorded requests. This text is a
// complete version reply; cases that need a damaged one change or drop a single field, so a
// different outcome can be traced to that field.
const QByteArray kGoodReply = R"({"result":true,"RELEASE_VERSION":"3.7","UPDATE_AVAILABLE":true,"AUTO_RELEASE":false,)"
                              R"("REQUIRED_VERSION":"3.5","UPDATE_REQUIRED":true,"message":"ok"})";

class ServiceCalls : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        endpoints_.VersionProductionRoot = responder_.Root() + QStringLiteral("/production/");
        endpoints_.VersionSupportRoot = responder_.Root() + QStringLiteral("/ovxversion/service.dll/");
        endpoints_.AlertUrl = responder_.Root() + QStringLiteral("/scripts/tvnisapi.dll/alert");
        endpoints_.IssueTrackerRoot = responder_.Root() + QStringLiteral("/tracker/");
        // The current endpoints are set for the whole process from a member of the fixture, so
        // TearDown() takes them back before the member is destroyed.
        TServiceEndpoints::SetCurrent(&endpoints_);
    }
    void TearDown() override { TServiceEndpoints::SetCurrent(nullptr); }

    // Sets nothing about the web password or forced writes. The test of the request body counts on
    // that and expects "F" for the one and null for the other.
    static TVersionCheckRequest Request() {
        TVersionCheckRequest request;
        request.programCode = QStringLiteral("OVX");
        request.unionCode = QStringLiteral("ORVU");
        request.localNumber = QStringLiteral("2401");
        request.firebirdVersion = QStringLiteral("3.0.11");
        request.memberIdEncrypted = true;
        return request;
    }

    TLocalResponder responder_;
    TServiceEndpoints endpoints_;
};

TEST_F(ServiceCalls, TheVersionCheckReadsEachKindOfReply) {
    struct Case {
        const char* name;
        int status;
        const char* contentType;
        QByteArray body;
        bool result;
        // Only the beginning is compared, because a decoding error continues with a detail that
        // the table does not fix.
        const char* messageStart;
    };
    // Failure shows up at different stages. The text/plain case carries a good body and is still
    // refused for its type. Without a result field the decoding itself fails. With the result as
    // the text "true" the decoding succeeds and the message "ok" is kept, but the result is false,
    // since only a JSON true counts.
    const Case cases[] = {
        {"a good reply", 200, "application/json", kGoodReply, true, "ok"},
        {"JSON with a charset", 200, "application/json; charset=utf-8", kGoodReply, true, "ok"},
        {"no result", 200, "application/json", R"({"RELEASE_VERSION":"3.7","UPDATE_AVAILABLE":true,"AUTO_RELEASE":false,)"
                                               R"("REQUIRED_VERSION":"3.5","UPDATE_REQUIRED":true,"message":"ok"})",
         false, "Error in VersionCheckClient DecodeResponse(): "},
        {"result as text", 200, "application/json", QByteArray(kGoodReply).replace("\"result\":true", "\"result\":\"true\""),
         false, "ok"},
        {"not JSON", 200, "application/json", "<html>", false, "Error in VersionCheckClient DecodeResponse(): "},
        {"a server error", 500, "text/html", "oops", false, "Unexpected API response, Result Code = 500 and Content-Type = text/html"},
        {"not JSON by type", 200, "text/plain", kGoodReply, false, "Unexpected API response, Result Code = 200 and Content-Type = text/plain"},
    };
    for (const Case& c : cases) {
        responder_.Reply(TScriptedReply{c.status, QString::fromLatin1(c.contentType), c.body});
        const TVersionCheckResult out = CheckVersion(Request(), {});
        EXPECT_EQ(out.result, c.result) << c.name;
        EXPECT_TRUE(out.message.startsWith(QLatin1String(c.messageStart))) << c.name << ": " << out.message.toStdString();
    }
    // The last case of the table was refused, so the remaining fields are read from a new good
    // reply.
    responder_.Reply(TScriptedReply{200, QStringLiteral("application/json; charset=utf-8"), kGoodReply});
    const TVersionCheckResult out = CheckVersion(Request(), {});
    EXPECT_EQ(out.releaseVersion, "3.7");
    EXPECT_EQ(out.requiredVersion, "3.5");
    EXPECT_TRUE(out.updateAvailable);
    EXPECT_TRUE(out.updateRequired);
    EXPECT_FALSE(out.autoRelease);
}

TEST_F(ServiceCalls, OnlyAJsonTrueIsTrue) {
    TVersionCheckResult out;
    // The return value says only that the reply could be decoded. The flag that came as a text is
    // false in the result, yet the call itself succeeds.
    EXPECT_TRUE(DecodeResponse(QString::fromUtf8(QByteArray(kGoodReply).replace("\"UPDATE_AVAILABLE\":true",
                                                                                  "\"UPDATE_AVAILABLE\":\"true\"")),
                               out));
    EXPECT_FALSE(out.updateAvailable);
}

TEST_F(ServiceCalls, TheVersionRequestCarriesTheProgramsFactsInTheServicesOrder) {
    responder_.Reply(TScriptedReply{200, QStringLiteral("application/json"), kGoodReply});
    const TVersionCheckResult out = CheckVersion(Request(), {});
    ASSERT_EQ(responder_.Requests().size(), 1u);
    const TRecordedRequest request = responder_.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/production/checkversion");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body.value("UNION_CODE").toString(), "ORVU");
    EXPECT_EQ(body.value("LOCAL_NUMBER").toString(), "2401");
    // The flags travel as the texts "T" and "F", not as JSON booleans.
    EXPECT_EQ(body.value("MEMBER_ID_ENCRYPTED").toString(), "T");
    EXPECT_EQ(body.value("WEB_PWD_ENCRYPTED").toString(), "F");
    // Compared with the version that the call itself reports, so the test does not have to change
    // with each release.
    EXPECT_EQ(body.value("BUILD").toString(), out.currentVersion);
    EXPECT_EQ(body.value("CURRENT_VERSION").toString(), out.currentVersion);
    EXPECT_TRUE(body.value("FORCED_WRITES").isNull());
    // QJsonObject sorts its keys and so loses the order in which they were sent; the order is
    // therefore read from the raw body. The value checks above matter here too, because indexOf()
    // gives -1 for a name that is absent, which would count as coming first.
    const QByteArray text = request.body;
    EXPECT_LT(text.indexOf("UNION_CODE"), text.indexOf("LOCAL_NUMBER"));
    EXPECT_LT(text.indexOf("WEB_PWD_ENCRYPTED"), text.indexOf("CURRENT_VERSION"));
    EXPECT_LT(text.indexOf("CURRENT_VERSION"), text.indexOf("FORCED_WRITES"));
}

TEST_F(ServiceCalls, TestModeAndDeveloperRunsUseTheSupportRoot) {
    // Empty braces leave both flags of the choice false, which is the production case. Either flag
    // alone is enough for the support root.
    EXPECT_EQ(GetVersionServiceURL({}), endpoints_.VersionProductionRoot);
    EXPECT_EQ(GetVersionServiceURL({true, false}), endpoints_.VersionSupportRoot);
    EXPECT_EQ(GetVersionServiceURL({false, true}), endpoints_.VersionSupportRoot);
    // SetUp() does not set a test root. Once there is one, it takes the place of the support root
    // when both flags are on. Only the address is compared, so nothing has to answer there.
    endpoints_.VersionTestRoot = QStringLiteral("http://test.invalid/");
    TServiceEndpoints::SetCurrent(&endpoints_);
    EXPECT_EQ(GetVersionServiceURL({true, true}), "http://test.invalid/");
}

TEST_F(ServiceCalls, AVersionServiceThatCannotBeReachedIsACommunicationFailure) {
    // Listening on port 0 makes the system pick a free port. After close() nobody listens on it,
    // so the connection is refused quickly and the test need not wait for a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const TVersionCheckResult out = CheckVersionAt(QStringLiteral("http://127.0.0.1:%1/").arg(port), Request());
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.message, "Communication failure");
    // An empty root has to end in a result of false, like an unreachable server, and not in an
    // exception.
    endpoints_.VersionProductionRoot.clear();
    TServiceEndpoints::SetCurrent(&endpoints_);
    EXPECT_FALSE(CheckVersion(Request(), {}).result) << "an address that is not set is no success";
    EXPECT_THROW(VersionManager::VersionNumber("/bin/sh"), std::runtime_error) << "only the program has a version";
}

TEST_F(ServiceCalls, FormEncodingKeepsTheSafeCharactersAndEscapesTheRest) {
    // A space becomes a plus sign and the escapes use small hex digits, as in "%3a" for the colon.
    // The last case fixes the character set: the u with two dots is the single byte FC, as in
    // Latin-1, where UTF-8 would give two bytes.
    const std::pair<QString, QByteArray> cases[] = {
        {"Period: 06/30/2024, OVX", "Period%3a+06%2f30%2f2024%2c+OVX"},
        {"a&b=c", "a%26b%3dc"},
        {"!$'()*-.@_", "!$'()*-.@_"},
        {QString::fromUtf8("M\u00fcller"), "M%fcller"},
    };
    for (const auto& [value, encoded] : cases) {
        EXPECT_EQ(FormEncode(value), encoded) << value.toStdString();
        // The way back is checked on the same pairs, so nothing is lost in either direction.
        EXPECT_EQ(FormDecode(encoded), value) << value.toStdString();
    }
}

TEST_F(ServiceCalls, AnAlertPostsItsFieldsAndNeedsTheAcknowledgement) {
    // The acknowledgement is enciphered first and form-encoded second. The line break after it
    // belongs to neither step and must not disturb the reading: the reply comes out as "GOT IT 42"
    // alone.
    responder_.Reply(TScriptedReply{200, QStringLiteral("text/plain"), FormEncode(EncryptWithAppKey("GOT IT 42")) + "\r\n"});
    QStringList reply;
    SendClientAlert("OVORVUEXP", "2401", "ORVU", "MONTHEND", "PREP", "Period: 06/30/2024, v 1", &reply);
    EXPECT_EQ(reply, QStringList{"GOT IT 42"});
    const TRecordedRequest request = responder_.Requests().at(0);
    EXPECT_EQ(request.path, "/scripts/tvnisapi.dll/alert");
    EXPECT_EQ(request.headers.value("user-agent"), "Mozilla/4.0+(compatible;+MSIE+6.0;+Windows+NT+5.1;+SV1)");
    // Splitting at "&" and "=" works because FormEncode() escapes both inside a value. The names
    // go into a list as well as into the map, since a QMap sorts its keys and the order of the
    // fields is checked too.
    const QList<QByteArray> pairs = request.body.split('&');
    QStringList names;
    QMap<QString, QString> values;
    for (const QByteArray& pair : pairs) {
        names << QString::fromLatin1(pair.left(pair.indexOf('=')));
        values[names.last()] = FormDecode(pair.mid(pair.indexOf('=') + 1));
    }
    EXPECT_EQ(names, (QStringList{"Local_Time", "Union_Code", "Local_Code", "App_Name", "Client_Alert_Code",
                                  "Client_Alert_Sub_Code", "Valid", "Client_Alert_Data"}));
    EXPECT_TRUE(request.body.contains("Client_Alert_Data=Period%3a+06%2f30%2f2024%2c+v+1"));
    EXPECT_EQ(DecryptWithAppKey(values["Valid"]), "1597024681357913");

    struct Failure {
        QByteArray body;
        const char* detail;
    };
    // The two bodies fail at different steps: "NOPE" can be deciphered but is not the expected
    // answer, while the other body cannot be deciphered at all. The error text has to tell these
    // apart.
    const Failure failures[] = {
        {FormEncode(EncryptWithAppKey("NOPE")), "Acknowledgement failure from host."},
        {"not-enciphered", "Acknowledgement (decryption) failure from host."},
    };
    for (const Failure& f : failures) {
        responder_.Reply(TScriptedReply{200, QStringLiteral("text/plain"), f.body});
        try {
            // The reply list is left out here; it is optional.
            SendClientAlert("OVORVUEXP", "2401", "ORVU", "MONTHEND", "PREP", "x");
            ADD_FAILURE() << "no error for " << f.detail;
        } catch (const EClientAlertError& e) {
            EXPECT_TRUE(e.Message().startsWith("OVORVUEXP (a Tessaline application) cannot send a message"));
            // The detail is set off by a single carriage return, without a line feed.
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\rThe specific error message is: ") + QLatin1String(f.detail)))
                << e.Message().toStdString();
        }
    }
}

TEST_F(ServiceCalls, TheMonthEndAlertNamesThePeriodAndVersionAndItsFailureIsIgnored) {
    // The date is written month first with two digits each, so 30 June 2024 becomes 06/30/2024
    // whatever the locale of the machine.
    EXPECT_EQ(MonthEndAlertData(QDate(2024, 6, 30), "ostrivo"),
              "Period: 06/30/2024, ostrivo Program Version: " + ProgramVersionText());
    // Here the answer is "GOT IT" with nothing after it, which is enough; the "42" in the alert
    // test is an addition that may be absent.
    responder_.Reply(TScriptedReply{200, QStringLiteral("text/plain"), FormEncode(EncryptWithAppKey("GOT IT"))});
    EXPECT_TRUE(SendMonthEndAlert("2401", "PREP", QDate(2024, 6, 30)));
    const QByteArray body = responder_.Requests().back().body;
    EXPECT_TRUE(body.contains("Client_Alert_Code=MONTHEND&Client_Alert_Sub_Code=PREP"));
    EXPECT_TRUE(body.contains("Union_Code=ORVU&Local_Code=2401"));
    // A server error comes back as false. An exception from the call would fail this test, so the
    // caller needs no handler for a service that is down.
    responder_.Reply(TScriptedReply{500, QStringLiteral("text/plain"), "down"});
    EXPECT_FALSE(SendMonthEndAlert("2401", "PREP", QDate(2024, 6, 30)));
}

TEST_F(ServiceCalls, TheIssueJsonEscapesItsTexts) {
    const TIssueFields fields{"2401", "Prints \"twice\"", "Line one\nback\\slash", "O'Hara", "oh@example.org", "Bug"};
    // The text is parsed again rather than compared. A quote or a line break left unescaped would
    // make it invalid JSON, and the object would come out empty.
    const QJsonObject issue = QJsonDocument::fromJson(TIssueReport::IssueJson(fields)).object().value("fields").toObject();
    // The local number is put in front of the person's summary: "2401" gives "LU2401:".
    EXPECT_EQ(issue.value("summary").toString(), "LU2401:Prints \"twice\"");
    // The lines added by the report end in a carriage return and a line feed, while the line break
    // inside the person's own text stays a bare line feed.
    EXPECT_EQ(issue.value("description").toString(),
              "REPORTED BY ORVU LOCAL# 2401\r\nContact Name: O'Hara\r\nContact E-Mail: oh@example.org\r\nLine one\nback\\slash");
    EXPECT_EQ(issue.value("project").toObject().value("key").toString(), "OVEXP");
    EXPECT_EQ(issue.value("issuetype").toObject().value("name").toString(), "Bug");
}

// The tracker's login goes over https only: its responder has a certificate made for the test, which
// every client trusts while the test runs.
TEST_F(ServiceCalls, AnIssueIsReportedWithTheTrackersLoginAndItsFileFollows) {
    TSelfSignedCertificate certificate;
    if (!certificate.Made() || !QSslSocket::supportsSsl())
        GTEST_SKIP() << "no certificate or TLS backend: " << certificate.Error().toStdString();
    // The fixture's own responder has no certificate, so this test needs a second one. The
    // certificate is declared before it and therefore outlives the responder that was given a
    // pointer to it.
    TLocalResponder tracker(&certificate);
    endpoints_.IssueTrackerRoot = tracker.Root() + QStringLiteral("/tracker/");
    TServiceEndpoints::SetCurrent(&endpoints_);
    // The trusted authority is a default for all clients of the process. An object whose
    // destructor takes it back works even when an ASSERT leaves the test early or an exception
    // passes through.
    struct TTrust {
        explicit TTrust(const QString& file) { THttpClient::SetDefaultCertificateAuthorities(file); }
        ~TTrust() { THttpClient::SetDefaultCertificateAuthorities(QString()); }
    } trust(certificate.CertificateFile());
    // One Report() makes two different requests, so the reply is chosen by the path: an empty list
    // for the attachment, otherwise a new issue with its key.
    tracker.Reply([](const TRecordedRequest& request) {
        if (request.path.endsWith("/attachments"))
            return TScriptedReply{200, QStringLiteral("application/json"), "[]"};
        return TScriptedReply{201, QStringLiteral("application/json"), R"({"id":"1","key":"OVEXP-12"})"};
    });
    QTemporaryDir folder;
    const QString file = folder.filePath("screen.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("what I saw");
    // Closed before the report so that the buffered text is on disk when the file is read by its
    // name.
    out.close();
    const TIssueFields fields{"2401", "Summary", "Description", "Name", "", "Improvement"};
    // The key in the first reply is used twice: as the return value, and in the address to which
    // the attachment goes.
    EXPECT_EQ(TIssueReport().Report(fields, file), "OVEXP-12");
    const auto requests = tracker.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/tracker/rest/api/2/issue");
    EXPECT_EQ(requests[0].headers.value("authorization"), "Basic " + QByteArray("kfoz:kfoz").toBase64());
    EXPECT_EQ(requests[1].path, "/tracker/rest/api/2/issue/OVEXP-12/attachments");
    // This header turns off the tracker's check against cross-site requests, which would otherwise
    // refuse the upload.
    EXPECT_EQ(requests[1].headers.value("x-atlassian-token"), "nocheck");
    EXPECT_TRUE(requests[1].body.contains("what I saw"));
    EXPECT_TRUE(requests[1].body.contains("name=\"file\""));

    // From here on each request gets this one reply. A refusal by the tracker gives an empty key
    // and no exception, unlike an address without https, which throws.
    tracker.Reply(TScriptedReply{400, QStringLiteral("application/json"), R"({"errors":{}})"});
    EXPECT_EQ(TIssueReport().Report(fields, file), QString()) << "a refused issue has no key";
}

TEST_F(ServiceCalls, TheTrackersLoginIsNeverSentInTheClear) {
    const TIssueFields fields{"2401", "Summary", "Description", "Name", "", "Bug"};
    try {
        // SetUp() left the tracker root at a plain http address, so the call needs no further
        // preparation to be refused.
        TIssueReport().Report(fields, QString());
        ADD_FAILURE() << "the issue was reported over plain http";
    } catch (const EHttpError& e) {
        EXPECT_TRUE(e.Message().contains("https")) << e.what();
    }
    EXPECT_THROW(TIssueReport().Components(), EHttpError);
    // The exception alone could also come after sending. The empty list shows that both calls
    // stopped before a request went out.
    EXPECT_TRUE(responder_.Requests().empty()) << "the login went out in the clear";
}

}  // namespace
