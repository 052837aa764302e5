/*
 * Sets the tax flag across the whole charge type table with one update inside a transaction scope.
 */
#include "records/dialogs/PayCodeSelection.h"

#include "db/access/NoBDE.h"

int TPayCodeSelection::SetAll(bool include) {
    TTransactionScope scope(database_);
    TQuery update;
    update.SetDatabaseName(database_.DatabaseName);
    // A plain <> would pass over rows where TAX_RELATED is null; with "is distinct from" they are
    // set and counted too.
    update.SetSQLText(QStringLiteral("update CHARGE_TYPE_ITEM set TAX_RELATED = :Value "
                                     "where TAX_RELATED is distinct from :Same"));
    const QString value = include ? QStringLiteral("T") : QStringLiteral("F");
    update.ParamByName(QStringLiteral("Value")).SetAsString(value);
    update.ParamByName(QStringLiteral("Same")).SetAsString(value);
    const int changed = update.ExecSQL();
    scope.Commit();
    return changed;
}
