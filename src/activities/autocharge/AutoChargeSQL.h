#pragma once
// The member query of an automatic charge cut into its clauses and put together again with the run's
// condition on the charge-through date. The cut is made at the clause keywords that stand outside
// quotes and parentheses, and every clause keeps its text as written: a string literal of the query
// keeps its case. The query builder's table aliases ("MEMBER_1") are taken back to the table names.
#include "activities/ActivitiesExport.h"

#include <QString>

namespace activities {

struct OSTRIVO_ACTIVITIES_EXPORT TMemberQueryParts {
    QString Columns;  // after SELECT
    QString Tables;   // after FROM
    QString Where;    // after WHERE; empty without one
    QString Tail;     // GROUP BY, HAVING and ORDER BY with their keywords; empty without them
};

// Cuts a SELECT; the parts are empty for text that is not one.
OSTRIVO_ACTIVITIES_EXPORT TMemberQueryParts SplitMemberQuery(const QString& sql);

// "Select " columns " FROM " tables, the query's own condition and `condition` (each in parentheses,
// joined by AND) and the tail; `columnsOverride` replaces the column list when it is not empty (the
// count) and then leaves the tail out.
OSTRIVO_ACTIVITIES_EXPORT QString BuildMemberQuery(const TMemberQueryParts& parts, const QString& condition,
                                                   const QString& columnsOverride = QString());

}  // namespace activities
