#include "platform/http/TestResponder.h"

#include "support/LoopbackServer.h"
#include "support/SelfSignedCertificate.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

constexpr int kMaxConnections = 40;
constexpr int kLifetimeMs = 60000;

}  // namespace

TTestResponder::TTestResponder(const TSelfSignedCertificate* certificate) {
    if (certificate) {
        tls_ = true;
        certificate_ = certificate->Certificate();
        key_ = certificate->Key();
    }
    start();
    // The server thread tells when it listens; one that never does leaves Root() without a port.
    ready_.tryAcquire(1, 10000);
}

TTestResponder::~TTestResponder() {
    quit();
    wait();
}

QString TTestResponder::Root() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "https" : "http").arg(port_.load());
}

void TTestResponder::ReplyBody(const QByteArray& body, bool withLength) {
    QMutexLocker lock(&mutex_);
    body_ = body;
    withLength_ = withLength;
}

QByteArray TTestResponder::Heads() const {
    QMutexLocker lock(&mutex_);
    return heads_;
}

void TTestResponder::run() {
    std::unique_ptr<QTcpServer> server = ListenOnLoopback(tls_, certificate_, key_);
    server->setMaxPendingConnections(kMaxConnections);
    server->listen(QHostAddress::LocalHost, 0);
    int connections = 0;
    QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(), [&] {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            if (++connections >= kMaxConnections)
                server->close();
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return;
                QByteArray body;
                bool withLength = true;
                {
                    QMutexLocker lock(&mutex_);
                    heads_ += buffer->left(headEnd + 4);
                    body = body_;
                    withLength = withLength_;
                }
                ++requests_;
                buffer->clear();
                QByteArray out = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
                if (withLength)
                    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
                out += "Connection: close\r\n\r\n" + body;
                socket->write(out);
                socket->disconnectFromHost();
            });
        }
    });
    QTimer::singleShot(kLifetimeMs, server.get(), [this] { quit(); });
    port_ = server->serverPort();
    ready_.release();
    exec();
}
