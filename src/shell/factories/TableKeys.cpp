#include "shell/factories/TableKeys.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"

int GenerateNextTableID(TDatabase& database, const QString& generatorName, int increment) {
    const QString generator = PlainSqlIdentifier(generatorName);
    TQuery query;
    query.SetDatabaseName(database.DatabaseName);
    // The name is a checked identifier and the increment an integer: neither can be a parameter.
    query.SetSQLText(QStringLiteral("SELECT GEN_ID(%1,%2) FROM RDB$DATABASE").arg(generator).arg(increment));
    query.Open();
    const int key = query.IsEmpty() ? 0 : query.Fields()[0]->AsInteger();
    query.Close();
    return key;
}
