#pragma once
// What sets the two arrears runs apart: the words of their prompts, the status they write, the batch
// they make and how the effective date of a member's change is found. Each screen leaf fills one.
#include "entry/EntryExport.h"

#include <QDate>
#include <QString>

struct OSTRIVO_ENTRY_EXPORT TArrearsSettings {
    QString FArrearsType;          // "Drop", "Withdrawal": prompts, note type, report names
    int MonthsBehind = 6;          // the default cut-off's distance from today
    QString PastVerb;              // first word of the default note text
    QString NewStatusCode;         // "I", "W"
    QString NewStatusDescription;  // "Inactive", "Withdrawn"
    QString ABatchName;            // prefix of the proposed batch name
    QString ABatchType;            // BATCH_TYPE_CODE of the new batch
    QString ActivityCode;          // activity and display code of each member transaction
    // Only members of this type are listed (withdrawal: "BA"); empty lists every type.
    QString MemberType;
    // The change takes effect the month after the paid-thru date instead of at the batch period.
    bool EffectiveAfterPaidThru = false;
    // The administrator option that adds the employment and registration clean-up.
    QString ClearOption;

    // The note type: the arrears word in capitals ("DROP").
    QString NoteType() const { return FArrearsType.toUpper(); }
};

OSTRIVO_ENTRY_EXPORT TArrearsSettings InactiveArrearsSettings();
OSTRIVO_ENTRY_EXPORT TArrearsSettings WithdrawalArrearsSettings();

// The last day of the date's month.
OSTRIVO_ENTRY_EXPORT QDate ArrearsMonthEnd(const QDate& date);
// The default cut-off: the end of the month MonthsBehind months before today's month.
OSTRIVO_ENTRY_EXPORT QDate ArrearsCutoffDate(const TArrearsSettings& settings, const QDate& today);
