/*
 * Takes the bundle from the caller, else the environment; the folder comes from the environment
 * even beside a chosen bundle.
 */
#include "platform/http/TrustedAuthorities.h"

#include <QFile>

TTrustedAuthorities TrustedAuthorities(const QString& chosenFile) {
    TTrustedAuthorities trusted;
    trusted.file = chosenFile.isEmpty() ? qgetenv("SSL_CERT_FILE") : QFile::encodeName(chosenFile);
    trusted.folder = qgetenv("SSL_CERT_DIR");
    return trusted;
}
