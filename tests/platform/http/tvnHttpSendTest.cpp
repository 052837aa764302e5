// The program's small HTTP client and its uploader against a local responder: what each request
// sends and takes back, the multipart body byte for byte, failure replies, the proxy the environment
// names per protocol, upload progress and the support upload.
#include "platform/http/SystemProxy.h"
#include "platform/http/tvnHttpFileUploader.h"
#include "platform/http/tvnHttpSend.h"
#include "platform/settings/SecretSettings.h"
#include "support/FactorySecrets.h"
#include "support/LocalResponder.h"
#include "support/SelfSignedCertificate.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <linux/sockios.h>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kProxyVariables[] = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                       "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};

// Clears the proxy variables for the test and puts them back after it.
class ProxyEnvironment {
public:
    ProxyEnvironment() {
        for (const char* name : kProxyVariables) {
            if (qEnvironmentVariableIsSet(name))
                saved_[name] = qgetenv(name);
            qunsetenv(name);
        }
    }
    ~ProxyEnvironment() {
        for (const char* name : kProxyVariables)
            qunsetenv(name);
        for (const auto& [name, value] : saved_)
            qputenv(name.c_str(), value);
    }
    void Set(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

private:
    std::map<std::string, QByteArray> saved_;
};

class TvnHttpSend : public ::testing::Test {
protected:
    QString WriteFile(const QString& name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // The boundary the request's content type names.
    static QString BoundaryOf(const TRecordedRequest& request) {
        return request.headers.value("content-type").section("boundary=", 1);
    }

    ProxyEnvironment environment_;
    QTemporaryDir folder_;
    TLocalResponder responder_;
};

TEST_F(TvnHttpSend, EachRequestSendsItsBodyAndTakesTheReplyItsWay) {
    responder_.Reply(TScriptedReply(200, "text/plain", "first line\r\nsecond line\r\n"));
    TtvnHttpSend http;
    int connects = 0, closes = 0;
    http.OnConnect = [&](TtvnHttpSend*, const QString& server) {
        ++connects;
        EXPECT_TRUE(server.startsWith("127.0.0.1:")) << server.toStdString();
    };
    http.OnCloseSocket = [&](TtvnHttpSend*, const QString&) { ++closes; };

    QStringList lines;
    ASSERT_TRUE(http.GetText(responder_.Root() + "/text", lines));
    EXPECT_EQ(lines, QStringList({"first line", "second line"}));

    QByteArray bytes;
    ASSERT_TRUE(http.GetBinary(responder_.Root() + "/bytes", bytes));
    EXPECT_EQ(bytes, "first line\r\nsecond line\r\n");

    const QString target = folder_.filePath("fetched.txt");
    WriteFile("fetched.txt", QByteArray(100, 'x'));  // an older, longer file is replaced whole
    ASSERT_TRUE(http.GetFile(responder_.Root() + "/file", target));
    QFile fetched(target);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), bytes);

    QStringList posted;
    ASSERT_TRUE(http.PostURL(responder_.Root() + "/form", "Local=12&Name=Jos\u00e9+\u0141", posted));
    EXPECT_EQ(posted.size(), 2);

    const auto requests = responder_.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[2].path, "/file");
    EXPECT_EQ(requests[3].method, "POST");
    EXPECT_EQ(requests[3].headers.value("content-type"), "application/x-www-form-urlencoded");
    // Latin-1 as it stands, anything beyond it as "?".
    EXPECT_EQ(requests[3].body, QByteArray("Local=12&Name=Jos\xe9+?"));
    EXPECT_EQ(http.CurrentConnectionNumber(), 4);
    EXPECT_EQ(connects, 4);
    EXPECT_EQ(closes, 4);
    EXPECT_FALSE(http.TryingConnection());
}

TEST_F(TvnHttpSend, TheMultipartBodyIsExactlyThePartsFraming) {
    TtvnHttpSend http;
    QStringList reply;
    // Two bytes: far smaller than the part's own header.
    ASSERT_TRUE(http.PostFile(responder_.Root() + "/post", "UploadedFile", "/some/folder/report.zip", "ab", reply));
    const auto requests = responder_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const QString boundary = BoundaryOf(requests[0]);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}_Synapse_boundary$").match(boundary).hasMatch()) << boundary.toStdString();
    EXPECT_EQ(requests[0].headers.value("content-type"), "multipart/form-data; boundary=" + boundary);
    const QByteArray b = boundary.toLatin1();
    EXPECT_EQ(requests[0].body, "--" + b + "\r\n" +
                                    "content-disposition: form-data; name=\"UploadedFile\"; filename=\"report.zip\"\r\n"
                                    "Content-Type: Application/octet-string\r\n\r\n"
                                    "ab\r\n--" + b + "--\r\n");

    // Text for such a body: Latin-1 kept, anything beyond it a "?", written as UTF-8.
    QBuffer stuffed;
    stuffed.open(QIODevice::WriteOnly);
    TtvnHttpSend::ConvertToAnsiandStuffInStream(stuffed, QStringLiteral("Caf\u00e9 \u20ac1"));
    EXPECT_EQ(stuffed.data(), QByteArray("Caf\xc3\xa9 ?1"));

    // The one-shot post of a file names it as given and frames it the same way.
    const QString path = WriteFile("list.csv", "1,2\n");
    QString error;
    ASSERT_TRUE(http.PostFile(responder_.Root() + "/one-shot", "F", path, reply, error)) << error.toStdString();
    const TRecordedRequest oneShot = responder_.Requests().at(1);
    const QByteArray b2 = BoundaryOf(oneShot).toLatin1();
    EXPECT_EQ(oneShot.body, "--" + b2 + "\r\ncontent-disposition: form-data; name=\"F\"; filename=\"" + path.toLatin1() +
                                "\"\r\nContent-Type: Application/octet-string\r\n\r\n1,2\n\r\n--" + b2 + "--\r\n");
}

TEST_F(TvnHttpSend, AFailureReplyIsAFailureCarryingItsStatus) {
    responder_.Reply(TScriptedReply(500, "text/plain", "trace of the server", "Internal Server Error"));
    TtvnHttpSend http;
    QStringList lines{"kept"};
    EXPECT_FALSE(http.GetText(responder_.Root() + "/x?member=1234567", lines));
    EXPECT_EQ(lines, QStringList{"kept"}) << "a failure reply is no data";
    EXPECT_EQ(http.ResultCode(), 500);
    EXPECT_EQ(http.ResultString(), "Internal Server Error");
    EXPECT_TRUE(http.LastError().contains("500")) << http.LastError().toStdString();
    EXPECT_FALSE(http.LastError().contains("1234567")) << "the query stays out of the message";

    const QString target = folder_.filePath("not-there.bin");
    EXPECT_FALSE(http.GetFile(responder_.Root() + "/file", target));
    EXPECT_FALSE(QFile::exists(target)) << "a failed download leaves no file that looks like one";

    QByteArray data;
    EXPECT_FALSE(http.PostURL(responder_.Root() + "/form", "a=1", data));
    QString error;
    EXPECT_FALSE(http.PostFile(responder_.Root() + "/one-shot", "F", WriteFile("f.txt", "x"), lines, error));
    EXPECT_TRUE(error.contains("500")) << error.toStdString();

    // A 404 is one as well; a transfer that cannot be made raises, and the one-shot post returns it.
    responder_.Reply(TScriptedReply(404, "text/plain", "no"));
    EXPECT_FALSE(http.GetBinary(responder_.Root() + "/gone", data));
    EXPECT_EQ(http.ResultCode(), 404);
    QString socketError;
    http.OnSocketError = [&](TtvnHttpSend*, const QString& text) { socketError = text; };
    EXPECT_THROW(http.GetBinary("http://127.0.0.1:1/closed", data), EHttpError);
    EXPECT_FALSE(socketError.isEmpty());
    EXPECT_FALSE(http.PostFile("http://127.0.0.1:1/closed", "F", WriteFile("g.txt", "x"), lines, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_THROW(http.PostFile(responder_.Root(), "F", folder_.filePath("missing.txt"), lines, error), EHttpError);
}

// A server that answers one request with the start of a reply and then resets the connection.
class TResettingServer {
public:
    TResettingServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
                return;
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, got);
            }
            const QByteArray partial = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nFile was rec";
            ::send(connection, partial.constData(), size_t(partial.size()), 0);
            // The reset follows once the client has the partial reply: nothing of it is left unacknowledged.
            for (QDeadlineTimer received(5000); !received.hasExpired();) {
                int unacknowledged = 0;
                if (::ioctl(connection, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0)
                    break;
                std::this_thread::yield();
            }
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(connection);
        });
    }
    ~TResettingServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    QString Root() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

private:
    int listener_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
};

TEST_F(TvnHttpSend, AResetConnectionEndsTheReplyOnlyWhenThePostSaysSo) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignoring a reset" : "taking a reset as a failure");
        TResettingServer server;
        TtvnHttpSend http;
        http.IgnoreConnectionReset = ignore;
        QByteArray data;
        if (!ignore) {
            EXPECT_THROW(http.PostURL(server.Root() + "/post", "a=1", data), EHttpError);
            continue;
        }
        EXPECT_TRUE(http.PostURL(server.Root() + "/post", "a=1", data));
        EXPECT_EQ(data, "File was rec") << "what came before the reset";
    }
}

TEST_F(TvnHttpSend, TheEnvironmentNamesAProxyPerProtocolOrOneForAll) {
    struct TCase {
        const char* label;
        std::vector<std::pair<const char*, const char*>> variables;
        const char* protocol;
        const char* host;
        const char* port;
    };
    const TCase cases[] = {
        {"one per protocol: http", {{"http_proxy", "http://web.proxy:3128/"}, {"https_proxy", "secure.proxy:8443"}}, "http", "web.proxy", "3128"},
        {"one per protocol: https", {{"http_proxy", "http://web.proxy:3128/"}, {"https_proxy", "secure.proxy:8443"}}, "https", "secure.proxy", "8443"},
        {"an empty protocol is http", {{"http_proxy", "web.proxy:3128"}}, "", "web.proxy", "3128"},
        {"one for all", {{"all_proxy", "every.proxy:8080"}}, "https", "every.proxy", "8080"},
        {"its own before the one for all", {{"all_proxy", "every.proxy:8080"}, {"http_proxy", "own.proxy:81"}}, "http", "own.proxy", "81"},
        {"upper case spelling", {{"HTTPS_PROXY", "upper.proxy:9000"}}, "https", "upper.proxy", "9000"},
        {"a sign-in in the value is not taken", {{"http_proxy", "http://user:pw@auth.proxy:3128"}}, "http", "auth.proxy", "3128"},
        {"none", {}, "http", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        ProxyEnvironment scoped;
        for (const auto& [name, value] : c.variables)
            scoped.Set(name, QString::fromLatin1(value));
        const TSystemProxy proxy = GetSystemProxy(QString::fromLatin1(c.protocol));
        EXPECT_EQ(proxy.host, QString::fromLatin1(c.host));
        EXPECT_EQ(proxy.port, QString::fromLatin1(c.port));
    }
    ProxyEnvironment scoped;
    scoped.Set("no_proxy", "localhost intranet.local");
    scoped.Set("http_proxy", "p:1");
    EXPECT_EQ(GetSystemProxy("http").bypass, "localhost,intranet.local");
}

TEST_F(TvnHttpSend, TheProxyIsTakenOncePerProtocolByEachClient) {
    TLocalResponder first, second;
    const QString firstAddress = first.Root().mid(QStringLiteral("http://").size());
    environment_.Set("http_proxy", "http://" + firstAddress + "/");
    TtvnHttpSend http;
    QByteArray data;
    ASSERT_TRUE(http.GetBinary("http://members.example.invalid/a", data));
    // Named by the environment only after the first request: the client does not read it again.
    environment_.Set("http_proxy", second.Root());
    ASSERT_TRUE(http.GetBinary("http://members.example.invalid/b", data));
    ASSERT_EQ(first.Requests().size(), 2u);
    EXPECT_EQ(first.Requests()[0].path, "http://members.example.invalid/a") << "the request went through the proxy";
    EXPECT_EQ(first.Requests()[1].path, "http://members.example.invalid/b");
    EXPECT_TRUE(second.Requests().empty());

    // A new client reads the environment as it is now.
    TtvnHttpSend fresh;
    ASSERT_TRUE(fresh.GetBinary("http://members.example.invalid/c", data));
    ASSERT_EQ(second.Requests().size(), 1u);
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(TvnHttpSend, TheUploaderReportsProgressAndNamesTheFileWithoutItsFolder) {
    const QByteArray content(200000, 'm');
    const QString path = WriteFile("percap-2026-11.zip", content);
    TtvnHTTPFileUploader uploader;
    qint64 lastSent = 0, toSend = 0;
    int reports = 0;
    uploader.OnUploadProgress = [&](TtvnHTTPFileUploader*, qint64 bytesToSend, qint64 bytesSent) {
        ++reports;
        EXPECT_GE(bytesSent, lastSent) << "the count only grows";
        lastSent = bytesSent;
        toSend = bytesToSend;
    };
    QStringList reply;
    ASSERT_TRUE(uploader.UploadFile(responder_.Root() + "/up", "UploadedFile", path, reply));
    EXPECT_GT(reports, 0);
    EXPECT_EQ(toSend, content.size());
    EXPECT_GE(lastSent, content.size());
    const TRecordedRequest request = responder_.Requests().at(0);
    EXPECT_TRUE(request.body.contains("filename=\"percap-2026-11.zip\"")) << request.body.left(200).toStdString();
    EXPECT_TRUE(request.body.contains(content));

    // An arriving name replaces it; progress is reported only during an upload.
    reports = 0;
    lastSent = 0;
    ASSERT_TRUE(uploader.UploadFile(responder_.Root() + "/up", "UploadedFile", path, reply, "renamed.zip"));
    EXPECT_TRUE(responder_.Requests().at(1).body.contains("filename=\"renamed.zip\""));
    const int duringUploads = reports;
    ASSERT_TRUE(uploader.PostURL(responder_.Root() + "/form", QString(5000, 'a'), reply));
    EXPECT_EQ(reports, duringUploads);
    EXPECT_THROW(uploader.UploadFile(responder_.Root(), "F", folder_.filePath("none.zip"), reply), EHttpError);
}

TEST_F(TvnHttpSend, TheSupportUploadSignsInAndEncodesItsSubFolder) {
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend for the responder";
    TSelfSignedCertificate certificate;
    if (!certificate.Made())
        GTEST_SKIP() << certificate.Error().toStdString();
    UseFactorySecrets();
    TLocalResponder https(&certificate);
    struct TRestore {
        ~TRestore() { TSecretSettings::SetValue("SupportUploadRoot", QString()); }
    } restore;
    TSecretSettings::SetValue("SupportUploadRoot", https.Root() + "/");
    https.Reply(TScriptedReply(200, "text/html", "<html>File was received</html>"));

    TtvnHTTPFileUploader uploader;
    uploader.SetCertificateAuthorities(certificate.CertificateFile());
    const QString path = WriteFile("officers.txt", "Jane Doe\r\n");
    QStringList reply;
    EXPECT_TRUE(uploader.UploadFileToTVN(path, reply, "Local 12/Nov & Dec"));
    const TRecordedRequest request = https.Requests().at(0);
    EXPECT_EQ(request.path, "/scripts/transfer.dll/Upload?SubFolder=Local%2012%2FNov%20%26%20Dec");
    const QByteArray login = (TSecretSettings::Value("SupportUploadUser") + ":" +
                              TSecretSettings::Value("SupportUploadPassword")).toUtf8();
    EXPECT_EQ(request.headers.value("authorization"), "Basic " + QString::fromLatin1(login.toBase64()));
    EXPECT_EQ(request.headers.value("user-agent"), "Mozilla/4.0+(compatible;+MSIE+6.0;+Windows+NT+5.1;+SV1)");
    EXPECT_TRUE(request.body.contains("name=\"UploadedFile\"; filename=\"officers.txt\""));

    // Without a sub-folder the address has no query; a reply without the word is no upload.
    https.Reply(TScriptedReply(200, "text/html", "<html>Upload refused</html>"));
    EXPECT_FALSE(uploader.UploadFileToTVN(path, reply));
    EXPECT_EQ(https.Requests().at(1).path, "/scripts/transfer.dll/Upload");
    https.Reply(TScriptedReply(401, "text/html", "File was received"));
    EXPECT_FALSE(uploader.UploadFileToTVN(path, reply)) << "a refused sign-in is no upload, whatever the page says";

    // Without the server's address nothing is sent.
    TSecretSettings::SetValue("SupportUploadRoot", QString());
    EXPECT_THROW(uploader.UploadFileToTVN(path, reply), EHttpError);
    EXPECT_EQ(https.Requests().size(), 3u);
}

}  // namespace
