/*
 * Applies the role's rights to a form through the application connection, handing the work to an
 * installed routine when there is one.
 */
#include "framework/forms/EntryFormSecurity.h"

#include "db/connection/tvnDatabase.h"

namespace {
TEntryFormSecurityRoutine& Routine() {
    static TEntryFormSecurityRoutine routine;
    return routine;
}
}  // namespace

void SetEntryFormSecurityRoutine(TEntryFormSecurityRoutine routine) {
    Routine() = std::move(routine);
}

void ApplyEntryFormSecurity(QWidget* form, bool clearAll, bool setDatasetsReadOnly) {
    TtvnDatabase* database = FindApplicationDatabase();
    if (!database)
        return;
    // The routine replaces SetDataControls entirely, and it too runs only when a connection
    // exists.
    if (Routine()) {
        Routine()(*database, form, clearAll, setDatasetsReadOnly);
        return;
    }
    database->SetDataControls(form, clearAll, setDatasetsReadOnly);
}
