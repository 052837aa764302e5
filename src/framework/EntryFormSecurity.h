#pragma once
// How an entry form applies the logged-in role's rights at its first show. The role layer installs
// its SetDataControls here; until it does, the application connection's own custom rights handler
// (OnCustomSetDataControls) is called, which is what the program's custom security uses.
#include <functional>

class QWidget;
class TtvnDatabase;

using TEntryFormSecurityRoutine =
    std::function<void(TtvnDatabase& database, QWidget* form, bool clearAll, bool setDatasetsReadOnly)>;
// Installs the routine; an empty one restores the default.
void SetEntryFormSecurityRoutine(TEntryFormSecurityRoutine routine);
// Applies the rights of the session's application connection to the form; nothing when the session
// has no application connection.
void ApplyEntryFormSecurity(QWidget* form, bool clearAll, bool setDatasetsReadOnly);
