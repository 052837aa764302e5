/*
 * Runs the openssl program once, in the constructor, to write a certificate and key into the
 * object's temporary folder, and reads them back from there on request.
 */
#include "support/SelfSignedCertificate.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TSelfSignedCertificate::TSelfSignedCertificate() {
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
        error_ = QStringLiteral("no openssl program to make a certificate");
        return;
    }
    const QString cert = folder_.filePath(QStringLiteral("cert.pem"));
    const QString key = folder_.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // The key is written without a passphrase (-nodes). The address is also given as
    // subjectAltName, because TLS clients match an IP host against that entry.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days", "1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        error_ = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
        return;
    }
    // Set only on success, so after a failure both paths stay empty and error_ holds the reason.
    certificateFile_ = cert;
    keyFile_ = key;
}

QByteArray TSelfSignedCertificate::Certificate() const { return ReadAll(certificateFile_); }
QByteArray TSelfSignedCertificate::Key() const { return ReadAll(keyFile_); }
