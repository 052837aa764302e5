#pragma once
// The kind letters of CHARGE_TYPE.DATE_VARIABLE_TYPE and what paying a charge of each kind does to the
// member's paid-through row, and the period convention of every period column of the dues records:
// a period is stored as its last day, and a missing date (NULL, or a value not after 30 December
// 1899, the zero date) means "no period".
#include "dues/DuesExport.h"
#include "framework/periods/Periods.h"

#include <QChar>
#include <QDate>
#include <QString>

class TField;

namespace dues {

enum class TChargeKind {
    Periodic,  // M Q 4 Y F W B S H: PAID_THRU_DATE moves to the charge's PAID_THRU_DATE
    Count,     // C: PAID_THRU_COUNT grows by CHARGE_QUANTITY
    Money,     // Z: no date moves; the amount goes to the money hook
    None,      // empty or any other letter: no paid-through row
};

// The charge kind letter: the first letter of the column, a blank when empty.
OSTRIVO_DUES_EXPORT QChar ChargeKindLetter(const QString& dateVariableType);
// The item kind letter: the first letter after trimming, the null character when empty.
OSTRIVO_DUES_EXPORT QChar ItemKindLetter(const QString& dateVariableType);

OSTRIVO_DUES_EXPORT TChargeKind ChargeKindOf(QChar letter);
// 4 B C F H M Q S W Y: kinds that keep a paid-through row.
OSTRIVO_DUES_EXPORT bool KeepsPaidThruRow(QChar letter);
// B M Q S W Y: the kinds whose paid-through row is checked before pricing and whose restriction
// period is enforced.
OSTRIVO_DUES_EXPORT bool IsDatedKind(QChar letter);
OSTRIVO_DUES_EXPORT bool IsCountKind(QChar letter);
OSTRIVO_DUES_EXPORT bool IsPartialPayKind(QChar letter);
// The period type of a letter that names one (C gives ptCount); ptNone otherwise.
OSTRIVO_DUES_EXPORT TtvnPeriodType KindPeriodType(QChar letter);

// --- period convention
OSTRIVO_DUES_EXPORT bool HasPeriod(const QDate& date);
// The period held by a date or date-time field; a null date for NULL and the zero date.
OSTRIVO_DUES_EXPORT QDate PeriodOf(const TField* field);
// Writes a period (a null date writes NULL) in the field's own representation.
OSTRIVO_DUES_EXPORT void SetPeriod(TField* field, const QDate& date);
// "mm/yyyy", the form periods take in messages.
OSTRIVO_DUES_EXPORT QString PeriodMessageText(const QDate& date);

}  // namespace dues
