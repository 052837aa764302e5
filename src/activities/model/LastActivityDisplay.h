#pragma once
// The member's history of activities as shown beside an activity: every tracked kind of
// LAST_ACTIVITY_STRUCTURE, in FIELD_ORDER, with the member's last date of it (empty when the member
// never had one), under the captions "Last:" and "Date".
#include "activities/ActivitiesExport.h"
#include "db/access/NoBDEDataSets.h"

class OSTRIVO_ACTIVITIES_EXPORT TLastActivityDisplay : public TQuery {
public:
    TLastActivityDisplay();
    // Reads the kinds and the member's dates again.
    void ShowMember(int memberTableId);
};
