#pragma once
// The certificate authorities a TLS connection of libcurl trusts. A file the program names wins;
// otherwise the system's usual settings count, as OpenSSL's own programs read them: SSL_CERT_FILE
// names a bundle (in place of libcurl's built-in one) and SSL_CERT_DIR a folder of hashed
// certificates. An office whose mail relay has a certificate authority of its own trusts it there.
// The check itself is never switched off.
#include <QByteArray>
#include <QString>

struct TTrustedAuthorities {
    QByteArray file;    // empty: libcurl's built-in bundle
    QByteArray folder;  // empty: libcurl's built-in folder
};

TTrustedAuthorities TrustedAuthorities(const QString& chosenFile);
