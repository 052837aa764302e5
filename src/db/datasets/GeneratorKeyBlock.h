#pragma once
// Several new keys of a key column in one draw, for a routine that books a run of rows at once.
#include "db/DbExport.h"

#include <QString>
#include <vector>

// Up to `count` next values of the ascending generator, drawn in one step, in ascending order, those the
// table already uses left out: one round trip for the draw and one for the check, however many keys.
// The generator moves past all `count` values; a value the caller does not use stays unused, as the
// key of a cancelled insert does. Without the generator, the keys are drawn one by one by
// GetNextGeneratorKey, which makes it.
OSTRIVO_DB_EXPORT std::vector<int> GetNextGeneratorKeys(const QString& alias, const QString& tableName,
                                                        const QString& keyField, int count);
