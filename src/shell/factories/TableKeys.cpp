#include "shell/factories/TableKeys.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/SqlIdentifier.h"

int GenerateNextTableID(TDatabase& database, const QString& generatorName, int increment) {
    const QString generator = PlainSqlIdentifier(generatorName);
    // The name is a checked identifier and the increment an integer: neither can be a parameter.
    return SelectOneKept(database, QStringLiteral("SELECT GEN_ID(%1,%2) FROM RDB$DATABASE").arg(generator).arg(increment))
        .toInt();
}
