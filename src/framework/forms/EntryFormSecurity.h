#pragma once
// How an entry form applies the logged-in role's rights at its first show: through the application
// connection's SetDataControls (which hands the form to the custom rights handler under custom
// security). A replacement routine can be installed, for a program that applies rights otherwise.
#include "framework/FrameworkExport.h"

#include <functional>

class QWidget;
class TtvnDatabase;

using TEntryFormSecurityRoutine =
    std::function<void(TtvnDatabase& database, QWidget* form, bool clearAll, bool setDatasetsReadOnly)>;
// Installs the routine; an empty one restores the default.
OSTRIVO_FRAMEWORK_EXPORT void SetEntryFormSecurityRoutine(TEntryFormSecurityRoutine routine);
// Applies the rights of the session's application connection to the form; nothing when the session
// has no application connection.
OSTRIVO_FRAMEWORK_EXPORT void ApplyEntryFormSecurity(QWidget* form, bool clearAll, bool setDatasetsReadOnly);
