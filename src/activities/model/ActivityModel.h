#pragma once
// The activity rows as the chooser reads them: which activity types are offered, the caption that
// finds a type again, the member filter of a type's QUERY_STATEMENT and the member-status filter of
// a requirement row.
#include "activities/ActivitiesExport.h"

#include <QString>

class TClientDataSet;
class TDataSet;

namespace activities {

// The code that stands for "no activity": the filler form of a member for whom nothing is enabled.
inline const QString kNoActivityCode = QStringLiteral("ZZZZ");
// The text of the filler form, and the warning when the requested activity is not enabled.
OSTRIVO_ACTIVITIES_EXPORT QString DefaultActivityNotAvailableText();

// Only activity types numbered 1 to 100 get a button.
constexpr bool ButtonNumberOffered(int buttonNumber) { return buttonNumber >= 1 && buttonNumber <= 100; }

// The text of a type's radio button, by which the chooser finds the row again.
OSTRIVO_ACTIVITIES_EXPORT QString CompleteCaption(TDataSet& activityType);

// A type's QUERY_STATEMENT as a filter over the member row: every ":Local_Code" (in any case) becomes
// the local union's number as a quoted literal.
OSTRIVO_ACTIVITIES_EXPORT QString MemberQueryFilter(const QString& queryStatement, const QString& localCode);

// A requirement row's MEMBER_STATUS as a filter over the member row: empty for all members (empty or
// exactly "ALL"), the status code test for one character, anything longer as it stands.
OSTRIVO_ACTIVITIES_EXPORT QString RequirementMemberFilter(const QString& memberStatus);

// Whether the member row (the current row of `member`) passes `filter` (empty: it does). The filter
// is tried on a private cursor, so `member` keeps its own filter and position. A filter the data
// layer cannot read raises its error.
OSTRIVO_ACTIVITIES_EXPORT bool MemberPasses(TClientDataSet& member, const QString& filter);

// Keeps, of the requirement rows, those of `activityCode` whose MEMBER_STATUS accepts the member, in
// CHARGE_ORDER; the others are deleted from memory only (CancelUpdates brings them back).
OSTRIVO_ACTIVITIES_EXPORT void NarrowRequirements(TClientDataSet& requirements, const QString& activityCode,
                                                  TClientDataSet& member);

}  // namespace activities
