#pragma once
// What the import screens share: the program's connection, and button handlers whose failures are
// shown to the person at the screen instead of reaching the event loop.
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <exception>

namespace importscreen {

inline TtvnDatabase& RequireDatabase() {
    TtvnDatabase* database = FindApplicationDatabase();
    if (!database)
        DatabaseError(QStringLiteral("There is no connection to the database."));
    return *database;
}

// Runs a button's work; a silent abort ends it quietly, anything else is shown.
template <class F>
void Guarded(F&& work) {
    try {
        work();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

}  // namespace importscreen
