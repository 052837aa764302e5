// What the HTTP client refuses to send and to take, tried against a local responder (https with a
// certificate made for the fixture, which the client is told to trust).
#include "platform/http/HttpClient.h"
#include "platform/http/TestResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QSslSocket>
#include <functional>
#include <gtest/gtest.h>

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend for the responder";
        if (!certificate_.Made())
            GTEST_SKIP() << certificate_.Error().toStdString();
        https_ = std::make_unique<TTestResponder>(&certificate_);
        client_.SetTimeoutSeconds(10);
        client_.SetCertificateAuthorities(certificate_.CertificateFile());
    }

    // The request fails with a message holding `words`, before the responder sees anything.
    void ExpectRefused(const std::function<void()>& request, const char* words, const TTestResponder& responder) {
        try {
            request();
            ADD_FAILURE() << "the request was made; the responder saw:\n" << responder.Heads().toStdString();
        } catch (const EHttpError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(words), Qt::CaseInsensitive)) << e.what();
        }
        EXPECT_EQ(responder.Requests(), 0) << responder.Heads().toStdString();
    }

    TSelfSignedCertificate certificate_;
    std::unique_ptr<TTestResponder> https_;
    THttpClient client_;
};

TEST_F(HttpClientTest, ASignInGoesOverHttpsOnly) {
    client_.SetBasicAuthentication("tracker", "s3cret");
    TTestResponder plain;
    ExpectRefused([&] { client_.Get(plain.Root() + "/rest/api/2/project"); }, "https", plain);
    ExpectRefused([&] { client_.Post(plain.Root() + "/issue", "{}", "application/json"); }, "https", plain);
    THttpClient inAddress;
    const QString withUser = plain.Root().replace("http://", "http://tracker:s3cret@") + "/x";
    ExpectRefused([&] { inAddress.Get(withUser); }, "https", plain);

    const THttpReply reply = client_.Get(https_->Root() + "/rest/api/2/project");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "ok");
    EXPECT_TRUE(https_->Heads().contains("Authorization: Basic dHJhY2tlcjpzM2NyZXQ=")) << https_->Heads().toStdString();
}

TEST_F(HttpClientTest, NoCredentialOfAnyKindGoesOverPlainHttp) {
    TTestResponder plain;
    struct Case {
        const char* what;
        std::function<void(THttpClient&, const QString& root)> send;
    };
    const Case cases[] = {
        {"a bearer token", [](THttpClient& c, const QString& root) {
             c.AddHeader("Authorization", "Bearer abc123");
             c.Get(root + "/contacts");
         }},
        {"a key header", [](THttpClient& c, const QString& root) {
             c.AddHeader("X-Api-Key", "abc123");
             c.Post(root + "/send", "{}", "application/json");
         }},
        {"a key in the address", [](THttpClient& c, const QString& root) { c.Get(root + "/v2/lists?api_key=abc123"); }},
        {"a token in the address", [](THttpClient& c, const QString& root) { c.Get(root + "/x?page=1&access_token=abc"); }},
        {"a password in a JSON body", [](THttpClient& c, const QString& root) {
             c.Post(root + "/auth/login", R"({"username":"clerk","password":"s3cret"})", "application/json;charset=UTF-8");
         }},
        {"a token deep in a JSON body", [](THttpClient& c, const QString& root) {
             const QByteArray body = R"({"data":[{"refresh_token":"abc"}]})";
             c.Send("PUT", root + "/x", &body, "application/json");
         }},
        {"a password in a form", [](THttpClient& c, const QString& root) {
             c.Post(root + "/login", "user=clerk&password=s3cret", "application/x-www-form-urlencoded");
         }},
        {"a secret the caller marks", [](THttpClient& c, const QString& root) {
             c.SetCarriesCredentials(true);
             c.Post(root + "/send", "<code>42</code>", "text/xml");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THttpClient client;
        ExpectRefused([&] { c.send(client, plain.Root()); }, "https only", plain);
        THttpClient secure;
        secure.SetCertificateAuthorities(certificate_.CertificateFile());
        const int before = https_->Requests();
        EXPECT_NO_THROW(c.send(secure, https_->Root()));
        EXPECT_EQ(https_->Requests(), before + 1) << "over https it goes";
    }
    THttpClient open;
    open.AddHeader("Accept", "*/*");
    EXPECT_EQ(open.Post(plain.Root() + "/status?page=2", R"({"username":"clerk","password":""})", "application/json").status,
              200)
        << "a request without a secret may still use plain http";
    EXPECT_EQ(plain.Requests(), 1);
}

TEST_F(HttpClientTest, AHeaderWithALineBreakIsRefused) {
    const QString injected[] = {"value\r\nX-Injected: 1", "value\nX-Injected: 1", "value\rX-Injected: 1"};
    for (const QString& value : injected) {
        SCOPED_TRACE(value.toStdString());
        THttpClient client;
        client.SetCertificateAuthorities(certificate_.CertificateFile());
        ExpectRefused(
            [&] {
                client.AddHeader("Accept", value);
                client.Get(https_->Root() + "/");
            },
            "line break", *https_);
    }
    THttpClient client;
    client.SetCertificateAuthorities(certificate_.CertificateFile());
    ExpectRefused([&] { client.Post(https_->Root() + "/", "{}", "application/json\r\nX-Injected: 1"); }, "line break",
                  *https_);
    ExpectRefused([&] { client.SetUserAgent("agent\nX-Injected: 1"); }, "line break", *https_);
    EXPECT_THROW(client.AddHeader("X-Bad: name", "v"), EHttpError);
    EXPECT_FALSE(https_->Heads().contains("X-Injected"));
}

TEST_F(HttpClientTest, AReplyPastTheCallersCapFailsAndSaysSo) {
    EXPECT_EQ(client_.MaxReplyBytes(), THttpClient::kDefaultMaxReplyBytes) << "a cap without the caller's word";
    client_.SetMaxReplyBytes(1000);
    for (bool withLength : {true, false}) {
        SCOPED_TRACE(withLength ? "with its length" : "up to the connection's end");
        https_->ReplyBody(QByteArray(5000, 'x'), withLength);
        try {
            client_.Get(https_->Root() + "/big");
            ADD_FAILURE() << "a reply five times the cap was taken";
        } catch (const EHttpError& e) {
            EXPECT_TRUE(e.Message().contains("larger than the 1000 bytes")) << e.what();
        }
    }
    https_->ReplyBody(QByteArray(1000, 'y'), false);
    EXPECT_EQ(client_.Get(https_->Root() + "/fits").body.size(), 1000) << "a reply of the cap itself is taken";
    EXPECT_THROW(client_.SetMaxReplyBytes(0), EHttpError);
}

// A limit libcurl does not take fails the request instead of going unchecked.
TEST_F(HttpClientTest, ALimitThatIsNotTakenFailsTheRequest) {
    client_.SetTimeoutSeconds(-1);
    ExpectRefused([&] { client_.Get(https_->Root() + "/"); }, "time-out", *https_);
}

}  // namespace

namespace {

TEST_F(HttpClientTest, OtherVerbsGoOutAsTheyAreNamedAndAVerbThatIsNoWordIsRefused) {
    const QByteArray body = R"({"name": "x"})";
    EXPECT_EQ(client_.Send("PUT", https_->Root() + "/v3/contacts", &body, "application/json").status, 200);
    EXPECT_TRUE(https_->Heads().startsWith("PUT /v3/contacts HTTP/1.1")) << https_->Heads().toStdString();
    EXPECT_TRUE(https_->Heads().contains("Content-Type: application/json")) << https_->Heads().toStdString();
    EXPECT_EQ(client_.Send("DELETE", https_->Root() + "/v3/lists/7").status, 200);
    EXPECT_TRUE(https_->Heads().contains("DELETE /v3/lists/7 HTTP/1.1")) << https_->Heads().toStdString();
    TTestResponder other(&certificate_);
    ExpectRefused([&] { client_.Send("GET /x HTTP/1.1\r\nX-Injected: 1\r\n", other.Root() + "/"); }, "no HTTP verb", other);
    ExpectRefused([&] { client_.Send("put", other.Root() + "/"); }, "no HTTP verb", other);
}

}  // namespace
