/*
 * Answers each domain logon request with a refusal and, if the caller wants it, the reason.
 */
#include "db/login/DomainLogon.h"

QString DomainLogonUnavailableText() {
    return QStringLiteral("Windows domain logon is not available on this system.");
}

bool AuthenticateDomainUser(const QString&, const QString&, const QString&, QString* failure) {
    if (failure)
        *failure = DomainLogonUnavailableText();
    return false;
}
