#pragma once
// The changes a person makes to the listed checks on "Edit/Export Automatic Checks" — checks added for
// a member, amounts and dates edited, checks deleted — written together in one transaction: a failure
// writes none of them.
#include "activities/ActivitiesExport.h"
#include "activities/checks/CheckInterchangeExport.h"

#include <QDate>
#include <vector>

class TDatabase;

namespace activities {

struct OSTRIVO_ACTIVITIES_EXPORT TCheckEdits {
    std::vector<TMemberCheck> Added;
    std::vector<TMemberCheck> Changed;  // by CheckTableID: amount and check date
    std::vector<int> Deleted;           // CheckTableIDs
    bool Empty() const { return Added.empty() && Changed.empty() && Deleted.empty(); }
};

// Returns the keys the added checks were written under.
OSTRIVO_ACTIVITIES_EXPORT std::vector<int> SaveCheckEdits(TDatabase& database, const TCheckEdits& edits);

// A new check for the member: the member's name and address, the check date, the definition's code
// (empty for none), no transaction, not exported. Raises when the member does not exist.
OSTRIVO_ACTIVITIES_EXPORT TExportCheck NewCheckForMember(TDatabase& database, int memberTableID, const QString& code,
                                                         const QDate& checkDate);

}  // namespace activities
