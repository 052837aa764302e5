#pragma once
// Report periods: the period types, the text people read and type for a period, and the arithmetic
// that dues, activities, per-capita and scheduling code share. A period is always stored as the date of
// its last day. Dates are QDate; a null QDate means "no date" everywhere.
//
// Period text follows the process's short date format (FormatSettings().ShortDateFormat): months and
// days are written with two digits when that format asks for two, and weekly text is read back with it.
// The program sets that format to month/day/year with two-digit months and days at start-up.
#include "framework/FrameworkExport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class TField;

// In this order: the ordinal is stored.
enum TtvnPeriodType {
    ptMonthly,
    ptQuarterly,
    ptQuarterSeason,
    ptYearly,
    ptFiscalYearly,
    ptWeekly,
    ptBiWeekly,
    ptSemiMonthly,
    ptCount,
    ptBiAnnual,
    ptNone,
};

// Raised by the period controls for bounds that contradict each other. Period text conversion lets it
// pass unchanged. Every other period error is a std::runtime_error with the message of the rule.
class OSTRIVO_FRAMEWORK_EXPORT EtvnPeriodException : public std::runtime_error {
public:
    explicit EtvnPeriodException(const QString& message);
};

// May switch end-snapping off for a type by setting `snap` (which arrives true) to false. Unset, as in
// the whole program, snapping is always on.
using TPeriodSnapHook = std::function<void(TtvnPeriodType type, bool& snap)>;
extern OSTRIVO_FRAMEWORK_EXPORT TPeriodSnapHook PeriodSnapHook;

// The one-letter code of a type ("M", "Q", "4", "Y", "F", "W", "B", "S", "C", "H"); empty for ptNone.
OSTRIVO_FRAMEWORK_EXPORT QString PeriodTypeToChar(TtvnPeriodType type);
// The type of a one-letter code, either case. Never ptNone.
OSTRIVO_FRAMEWORK_EXPORT TtvnPeriodType PeriodTypeFromString(const QString& text);
// The long name of a one-letter code ("Monthly", ...).
OSTRIVO_FRAMEWORK_EXPORT QString PeriodTypeName(const QString& text);
// The sample text that stands for the type's format in messages ("MM/YYYY or M/YYYY", ...).
OSTRIVO_FRAMEWORK_EXPORT QString PeriodFormatHint(TtvnPeriodType type);

// The text of the period that contains the date; empty for no date and for ptNone.
OSTRIVO_FRAMEWORK_EXPORT QString PeriodToString(TtvnPeriodType type, const QDate& date);
// The end date of the period the text names; no date for empty text or the type's sample text.
OSTRIVO_FRAMEWORK_EXPORT QDate StringToPeriod(const QString& text, TtvnPeriodType type);

OSTRIVO_FRAMEWORK_EXPORT QDate LastDayOfMonth(const QDate& date);

// The end date `count` periods away from the period of `date`. With `normalize` false a date that is
// not a period end of the type is refused.
OSTRIVO_FRAMEWORK_EXPORT QDate IncPeriod(TtvnPeriodType type, int count, bool normalize, const QDate& date);
// The end date of the period that contains the date.
OSTRIVO_FRAMEWORK_EXPORT QDate PeriodEndDate(TtvnPeriodType type, const QDate& date);
OSTRIVO_FRAMEWORK_EXPORT QDate NormalizePeriodDate(TtvnPeriodType type, const QDate& date);
// The first day of the period that contains the date.
OSTRIVO_FRAMEWORK_EXPORT QDate PeriodStartDate(TtvnPeriodType type, const QDate& date);
// The number of periods forward from date1 to date2 (negative when date2 is earlier).
OSTRIVO_FRAMEWORK_EXPORT int PeriodCount(TtvnPeriodType type, const QDate& date1, const QDate& date2);

// Whether charging `count` periods after the charge-thru date stays inside one group period.
OSTRIVO_FRAMEWORK_EXPORT bool ChargeThruWithinPeriod(TtvnPeriodType chargeType, int count, TtvnPeriodType groupType,
                            const QDate& chargeThru);
// Charge periods to the start (zero or less) or to the end of the group period.
OSTRIVO_FRAMEWORK_EXPORT int PeriodsToPeriodBoundary(TtvnPeriodType chargeType, TtvnPeriodType groupType, bool toStart,
                            const QDate& date);
// The next run date of a scheduled item: day text "First", "Last" or a day number in the next period.
OSTRIVO_FRAMEWORK_EXPORT QDate NextScheduledDate(TtvnPeriodType type, const QString& dayText, const QDate& date);

// Boundary helpers of the period keys: period text and type in, an end date out.
OSTRIVO_FRAMEWORK_EXPORT QDate FirstPeriodOfMonth(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate FirstPeriodOfPreviousMonth(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate FirstPeriodOfNextMonth(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate FirstPeriodOfYear(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate FirstPeriodOfPreviousYear(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate FirstPeriodOfNextYear(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate LastPeriodOfMonth(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate LastPeriodOfNextMonth(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate LastPeriodOfYear(const QString& periodText, TtvnPeriodType type);
OSTRIVO_FRAMEWORK_EXPORT QDate LastPeriodOfNextYear(const QString& periodText, TtvnPeriodType type);

// Moves a scheduled item's next date after a run, when its method field holds "R" or "A": frequency
// (a period letter, "M" when empty), day ("First" when empty) and next date (today when empty) are
// fields of the item's data set, which is put into edit mode and posted. The date steps one period at
// a time until it lies after `today`.
OSTRIVO_FRAMEWORK_EXPORT void ResetNextProcessDate(TField* method, TField* frequency, TField* day, TField* nextDate,
                                                   const QDate& today = QDate::currentDate());
