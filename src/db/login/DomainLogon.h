#pragma once
// The Windows domain logon with which an office may check a user's password against its domain. This
// system has no Windows domain: the check always fails and says why, and never accepts a login.
#include "db/DbExport.h"

#include <QString>

// "Windows domain logon is not available on this system."
OSTRIVO_DB_EXPORT QString DomainLogonUnavailableText();

// Tries a network logon of the user with the password in the domain (the workstation's own domain
// when none is given). Here it always fails; `failure` receives the reason.
OSTRIVO_DB_EXPORT bool AuthenticateDomainUser(const QString& domain, const QString& userName, const QString& password,
                            QString* failure = nullptr);
