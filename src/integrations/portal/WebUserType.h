#pragma once
// The kinds of portal users and the option lists of kind names that decide which account controls
// each kind is offered: "Member; EmployerContact" names members and employer contacts.
#include "integrations/IntegrationsExport.h"

#include <QString>

enum class TWebUserType { wutMember, wutEmployer, wutEmployerContact, wutInstructor, wutStaff, wutApprentice };

// "member", "employer", "employercontact", "instructor", "staff", "apprentice".
OSTRIVO_INTEGRATIONS_EXPORT QString WebUserTypeListName(TWebUserType type);
// The identifier as the messages name it: "wutMember", "wutStaff", ...
OSTRIVO_INTEGRATIONS_EXPORT QString WebUserTypeIdentifier(TWebUserType type);
// Whether the kind is named in a list of kind names separated by commas or semicolons (spaces
// ignored, any case).
OSTRIVO_INTEGRATIONS_EXPORT bool WebUserTypeListed(const QString& list, TWebUserType type);
