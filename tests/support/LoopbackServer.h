#pragma once
// The listening socket of the tests' local HTTP responders: plain, or TLS presenting the given
// certificate and key (a TLS server hands a connection on once its handshake is done). It listens
// on 127.0.0.1 only, on a port of the system's choosing. Header-only: the executables that use it link
// Qt Network themselves.
#include <QByteArray>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <memory>

inline std::unique_ptr<QTcpServer> ListenOnLoopback(bool tls, const QByteArray& certificate, const QByteArray& key) {
    std::unique_ptr<QTcpServer> server;
    if (tls) {
        auto ssl = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(certificate));
        config.setPrivateKey(QSslKey(key, QSsl::Rsa));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(config);
        server = std::move(ssl);
    } else {
        server = std::make_unique<QTcpServer>();
    }
    return server;
}
