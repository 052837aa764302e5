// The HTTP client checks certificates: a server whose certificate no trusted authority signed is
// refused before any request is sent.
#include "platform/http/HttpClient.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// A TLS server on a thread of its own offers a certificate that the client has no reason to trust.
// The constructor starts the thread and waits until the server has its port, so Port() can be used
// as soon as the object exists. The server and its sockets live inside run() and are used by that
// thread alone; the test learns about them through atomic members. The destructor ends the event
// loop and waits for the thread, so the members outlive the code that uses them.
class TSelfSignedServer : public QThread {
public:
    TSelfSignedServer(const QByteArray& certificate, const QByteArray& key) : certificate_(certificate), key_(key) {
        start();
        while (!ready_)
            QThread::msleep(5);
    }
    ~TSelfSignedServer() override {
        quit();
        wait();
    }
    quint16 Port() const { return port_; }
    bool SawRequest() const { return sawRequest_; }

protected:
    void run() override {
        QSslServer server;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(certificate_));
        tls.setPrivateKey(QSslKey(key_, QSsl::Rsa));
        // The server asks for no client certificate, so the only check left in the handshake is
        // the client's own.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(tls);
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    // Set only when request bytes arrive, so a connection or a handshake alone
                    // does not count. The reply below lets a client that accepts the certificate
                    // finish its call and reach the ADD_FAILURE.
                    sawRequest_ = true;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    socket->disconnectFromHost();
                });
            }
        });
        // Stored before ready_, because the constructor returns once ready_ is true and the port
        // may be read at once.
        port_ = server.serverPort();
        ready_ = true;
        exec();
    }

private:
    QByteArray certificate_, key_;
    std::atomic<quint16> port_{0};
    std::atomic<bool> ready_{false}, sawRequest_{false};
};

TEST(CertificateCheck, ASelfSignedServerIsRefused) {
    if (!QSslSocket::supportsSsl() || QStandardPaths::findExecutable("openssl").isEmpty())
        GTEST_SKIP() << "no TLS backend or openssl program to make a certificate";
    QTemporaryDir folder;
    const QString key = folder.filePath("key.pem"), cert = folder.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days", "1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile certFile(cert), keyFile(key);
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    TSelfSignedServer server(certFile.readAll(), keyFile.readAll());

    THttpClient http;
    http.SetTimeoutSeconds(10);
    try {
        http.Get(QStringLiteral("https://127.0.0.1:%1/checkversion").arg(server.Port()));
        ADD_FAILURE() << "the self-signed server was trusted";
    } catch (const EHttpError& e) {
        EXPECT_TRUE(e.Message().contains("certificate", Qt::CaseInsensitive)) << e.Message().toStdString();
    }
    EXPECT_FALSE(server.SawRequest()) << "nothing is sent to a server that is not trusted";
}

}  // namespace
