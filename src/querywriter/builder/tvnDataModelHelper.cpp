/*
 * Builds one helper on the first call, fills in its settings, and hands back that same object on
 * later calls.
 */
#include "querywriter/builder/tvnDataModelHelper.h"

#include "db/connection/ProgramDatabaseName.h"

TtvnDataModelHelper& MainDataModelHelper() {
    static TtvnDataModelHelper helper = [] {
        TtvnDataModelHelper h;
        h.DatabaseName = ProgramDatabaseName();
        h.ExcludeList = QStringList{QStringLiteral("TVN_Role_Data"), QStringLiteral("WEB_USER")};
        h.ShowSystemTables = false;
        return h;
    }();
    return helper;
}
