/*
 * Looks up the program's own connection and tests its login; a connection not found or of another
 * class gives false.
 */
#include "entry/maintenance/CheckedSysdba.h"

#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "records/helper/MemberRights.h"

bool ProgramLoginIsCheckedSysdba() {
    auto* database = dynamic_cast<TtvnDatabase*>(Session().FindDatabase(ProgramDatabaseName()));
    return database && CheckedSysdbaLogin(*database);
}
