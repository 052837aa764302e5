#pragma once
// What one run of "Change Membership Information" changes: the member fields the member screen's
// audited save writes, and the paid-through overrides written under one hidden audit transaction.
// Only the values the person changed count; a change back to the value given is none.
#include "records/RecordsExport.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The dialog's one row, by the dialog's field names (CARD_NUMBER, LOCAL_CODE, INITIATION_DATE,
// MEMBER_TYPE_CODE, MEMBER_STATUS_CODE, PRIOR_INIT_PAID, INACTIVE_REASON, DUES_PAID_THRU_DATE,
// WORK_PAID_THRU_DATE, DB_COUNT, INIT_PAID, DIFF_PAID); a missing or null value is none.
using TSpecialFieldRow = QMap<QString, QVariant>;

// The questions of a field change for a person; the defaults answer a batch caller.
class OSTRIVO_RECORDS_EXPORT IIOFieldChangeHost {
public:
    virtual ~IIOFieldChangeHost() = default;
    // The reason an active member becomes inactive; false when the person cancels. Default: cancelled.
    virtual bool AskInactiveReason(QString& reason) { (void)reason; return false; }
};

struct OSTRIVO_RECORDS_EXPORT TPaidThruOverride {
    QString ChargeCode;      // "D", "W", "DB", "I", "DF"
    QVariant NewValue;       // a QDate ("D", "W"), an int ("DB") or a TMoney ("I", "DF")
};

struct OSTRIVO_RECORDS_EXPORT TIOFieldChangePlan {
    // MEMBER columns and MEMBER_UNION columns with their new values.
    QList<QPair<QString, QVariant>> MemberFields;
    QList<QPair<QString, QVariant>> UnionFields;
    QList<TPaidThruOverride> Overrides;
    QString Comment;
    bool IsEmpty() const { return MemberFields.isEmpty() && UnionFields.isEmpty() && Overrides.isEmpty(); }
};

// The plan of the dialog's row `edited` against the row `given` it was filled with. Status rules:
// "A" to "I" asks for the inactive reason (cancelled: an empty plan, every change of the dialog
// undone); to "R" the reason becomes "Retired", to "D" "Deceased".
OSTRIVO_RECORDS_EXPORT TIOFieldChangePlan PlanIOFieldChange(const TSpecialFieldRow& given, TSpecialFieldRow edited,
                                                            const QString& comment, IIOFieldChangeHost& host);

// The values differ as the dialog compares them: money after rounding to four decimals, dates by day,
// nulls and empty texts alike.
OSTRIVO_RECORDS_EXPORT bool SpecialValueDiffers(const QVariant& before, const QVariant& after);
