/*
 * Removes a district together with the member rows that name it. Both deletes share one set of key
 * values and one transaction scope, and the commit comes after the second.
 */
#include "records/districts/PoliticalDivisions.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"

int TPoliticalDivisions::RemoveDistrict(const TPoliticalDistrictKey& district) {
    // All four parts are needed, since the same division code can occur under another state or
    // type.
    const TSqlParamValues keys{{QStringLiteral("COUNTRY_CODE"), district.Country},
                               {QStringLiteral("STATE_CODE"), district.State},
                               {QStringLiteral("DIVISION_TYPE_CODE"), district.DivisionType},
                               {QStringLiteral("DIVISION_CODE"), district.Division}};
    TTransactionScope scope(database_);
    // Member rows go first, so they never name a district already deleted; their count is the
    // result.
    const int members = ExecOne(database_,
                                QStringLiteral("DELETE FROM MEMBER_DIVISION WHERE COUNTRY_CODE = :COUNTRY_CODE "
                                               "AND STATE_CODE = :STATE_CODE AND DIVISION_TYPE_CODE = :DIVISION_TYPE_CODE "
                                               "AND DIVISION_CODE = :DIVISION_CODE"),
                                keys);
    ExecOne(database_,
            QStringLiteral("DELETE FROM POLITICAL_DIVISION WHERE COUNTRY_CODE = :COUNTRY_CODE AND STATE_CODE = :STATE_CODE "
                           "AND DIVISION_TYPE_CODE = :DIVISION_TYPE_CODE AND DIVISION_CODE = :DIVISION_CODE"),
            keys);
    // An exception from either delete skips this commit.
    scope.Commit();
    return members;
}
