#pragma once
// The member screen's features beside loading and saving a member, as rules without a window: the
// ZIP's plus-4 split off while an address is verified and joined back after, hand-entered work hours,
// the running number of a course taken again, and the portability permit's dates.
#include "records/RecordsExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TDatabase;
class TDataSet;

namespace ZipPlus4 {
// "80202-1234" (or "802021234") gives ZIP "80202" and PLUS_4 "1234" on the member row (which is put
// in edit); a ZIP of five characters or fewer is left alone. True when it split.
OSTRIVO_RECORDS_EXPORT bool SplitForVerification(TDataSet& member);
// A PLUS_4 left after verification joins the ZIP again ("80202-1234") and is emptied.
OSTRIVO_RECORDS_EXPORT void JoinAfterVerification(TDataSet& member);
}  // namespace ZipPlus4

// Work hours entered by hand: CHARGE rows of the hours charge code with PAYMENT_TABLE_ID -999998.
// Rows that came with a payment can be neither edited nor deleted here.
class OSTRIVO_RECORDS_EXPORT TMemberHoursRules {
public:
    static constexpr int kHandEntered = -999998;

    // The new row's values (the data set is in insert): the member, the mark of hand entry, the
    // hours code, now, applied, the end of the month before today's and the member's job class.
    static void InitializeNewRow(TDataSet& hours, int memberTableID, const QString& hoursChargeCode,
                                 const QString& jobClassCode, const QDateTime& now);
    // Raises "Nothing to edit." or the payment row's refusal.
    static void CheckCanEdit(TDataSet& hours);
    // Raises "Nothing to delete." or the payment row's refusal.
    static void CheckCanDelete(TDataSet& hours);
    static bool IsHandEntered(TDataSet& hours);
};

// The class type of a course taken: its code, ": " and the member's count of courses with that code
// plus one ("CODE: 2" for the second).
OSTRIVO_RECORDS_EXPORT QString NextClassTypeCode(TDatabase& database, int memberTableID, const QString& classCode);

// The portability permit of a job-history row (PORTABILITY, PERMIT_ISSUE_DATE, PERMIT_EXPIRE_DATE).
namespace PortabilityPermit {
// "Portability" ticked on a row without an issue date: issued today, expiring in three months;
// otherwise, while the row is edited, both dates are cleared. The row is posted.
OSTRIVO_RECORDS_EXPORT void PortabilityClicked(TDataSet& permit, const QDate& today);
// A date typed as text into one of the two date fields: stored (an empty text clears it) and the row
// posted. Raises for a text that is no date, storing nothing.
OSTRIVO_RECORDS_EXPORT void SetDateText(TDataSet& permit, const QString& fieldName, const QString& text);
}  // namespace PortabilityPermit

// The value an online form's field shows: FIELD_VALUE with every line feed a blank, or, when that is
// empty and the date value is set, the date as "mm/dd/yyyy".
OSTRIVO_RECORDS_EXPORT QString OnlineFormDisplayValue(const QString& fieldValue, const QDate& dateValue);
