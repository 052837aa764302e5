#pragma once
// A certificate for 127.0.0.1 and its key, made by the openssl program in a folder of their own that
// goes with the object. The tests' https responders present it, and the HTTP client under test trusts
// it as its only authority.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TSelfSignedCertificate {
public:
    TSelfSignedCertificate();
    // Empty when no certificate could be made (then Error() says why).
    const QString& CertificateFile() const { return certificateFile_; }
    QByteArray Certificate() const;
    QByteArray Key() const;
    bool Made() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }

private:
    QTemporaryDir folder_;
    QString certificateFile_, keyFile_, error_;
};
