#pragma once
// The settings of TVN_ROLE_DATA that belong to a form, applied by the custom security of the
// program's data module: first the rows of "DEFAULT", then those of the current user name, each
// row naming a component of the form (SUBOBJECT_NAME) and one setting (FLAGS):
//   0 shows, enables and unlocks it (Visible, Enabled, TabVisible, TabEnabled true, ReadOnly false)
//   1 hides it, 2 makes it read-only, 3 disables it, 4 hides its tab, 5 disables its tab.
// A user's rows come after the default rows and therefore win. A row whose FLAGS is NULL or
// unknown hides its component. Database errors propagate.
#include "framework/FrameworkExport.h"
class QObject;
class QWidget;
class TtvnDatabase;

OSTRIVO_FRAMEWORK_EXPORT void ApplyRoleControlProperties(TtvnDatabase& connection, QWidget* form);
// One setting on one component; a number outside 0 to 5 (or a setting that could not be read)
// hides it, as 1 does.
OSTRIVO_FRAMEWORK_EXPORT void ApplyRoleControlSetting(QObject* component, int setting);
