#pragma once
// The contractors an organised member may name: the employers' names with the contractors named
// before (ORGANIZED_CONTRACTOR). A name typed that is in neither is kept in ORGANIZED_CONTRACTOR at
// once, so that every workstation offers it from then on.
#include "records/RecordsExport.h"

#include <QString>

class TDatabase;

namespace OrganizedContractors {

// CONTRACTOR_NAME holds this many characters.
inline constexpr int kNameWidth = 35;

// The list's statement: the employers' names and the contractors named before.
OSTRIVO_RECORDS_EXPORT QString ListSelect();

// Keeps `name` (trimmed) as a contractor; nothing for an empty name. A name longer than the column
// is refused with a message and nothing is written. A name another workstation has just added is no
// error: it stays once.
OSTRIVO_RECORDS_EXPORT void Add(TDatabase& database, const QString& name);

}  // namespace OrganizedContractors
