#pragma once
// The role rows of the charge types (CHARGE_TYPE_ROLE) as the module's rules read them.
#include "dues/DuesExport.h"

#include <QString>
#include <QVariant>

class TCustDuesActivityDataForm;
class TDataSet;

namespace dues {

// The current user's role: the module's CurrentRole, else the application connection's.
OSTRIVO_DUES_EXPORT QString CurrentRoleOf(TCustDuesActivityDataForm& module);
// A column of the role row (role, code), opening the role table when needed; invalid without a row.
OSTRIVO_DUES_EXPORT QVariant RoleValue(TDataSet& roles, const QString& role, const QString& code, const char* column);

}  // namespace dues
