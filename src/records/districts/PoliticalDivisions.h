#pragma once
// The political division set-up's writes that go beyond one row: removing a district also removes
// the members' rows of it (MEMBER_DIVISION), both in one database transaction.
#include "records/RecordsExport.h"

#include <QString>

class TDatabase;

struct OSTRIVO_RECORDS_EXPORT TPoliticalDistrictKey {
    QString Country;
    QString State;
    QString DivisionType;
    QString Division;
};

class OSTRIVO_RECORDS_EXPORT TPoliticalDivisions {
public:
    explicit TPoliticalDivisions(TDatabase& database) : database_(database) {}

    // Deletes the district and every member's row of it; all or nothing. Returns the member rows
    // removed.
    int RemoveDistrict(const TPoliticalDistrictKey& district);

private:
    TDatabase& database_;
};
