/*
 * Checks a batch display choice and writes it to the permission record and, through a callback, to
 * named options. BatchDisplayChoiceError changes nothing and StoreBatchDisplayChoice does not call
 * it, so the caller has to check first.
 */
#include "entry/batches/BatchDisplaySelection.h"

namespace {

QString ShortDate(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

QString BatchDisplayChoiceError(const TBatchDisplayChoice& choice) {
    // Dates count only when the restriction is on, and are tested before the period, so one
    // message is returned even if both are wrong.
    if (choice.RestrictDates && (!choice.FromDate.isValid() || !choice.ToDate.isValid()))
        return QStringLiteral("Invalid Dates for Date Range.  Please choose valid dates.");
    if (choice.Period == prSelected && !choice.PreferredPeriod.isValid())
        return QStringLiteral("Invalid Period.  Please choose a valid Period.");
    return QString();
}

void StoreBatchDisplayChoice(const TBatchDisplayChoice& choice, TPermissionRecord& record, TtvnPeriodType periodType,
                             const TSetOption& setOption) {
    // Calling an empty std::function throws, so the test lets callers update the record alone.
    const auto set = [&setOption](const QString& name, const QString& value) {
        if (setOption)
            setOption(name, value);
    };
    if (choice.RestrictDates) {
        record.FromBatchDate = choice.FromDate;
        record.TobatchDate = choice.ToDate;
        set(QStringLiteral("UserWantsBatchDateStart"), ShortDate(choice.FromDate));
        set(QStringLiteral("UserWantsBatchDateEnd"), ShortDate(choice.ToDate));
        set(QStringLiteral("UserWantsBatchDates"), ShortDate(choice.FromDate) + u'\t' + ShortDate(choice.ToDate));
        record.BatchDateRestriction = true;
    } else {
        // Only the flag and the combined option change; the record's dates and the separate start
        // and end options keep their earlier values.
        record.BatchDateRestriction = false;
        set(QStringLiteral("UserWantsBatchDates"), QStringLiteral("None"));
    }
    // Without the permission the preference is true whatever was ticked. The option has the
    // opposite sense: open batches only is stored as "False" for wanting closed ones.
    record.OpenBatchesOnlyPreference = !record.OpenBatchesOnlyPermission || choice.OpenBatchesOnly;
    set(QStringLiteral("UserWantsClosedBatches"), record.OpenBatchesOnlyPreference ? QStringLiteral("False")
                                                                                   : QStringLiteral("True"));
    record.MyBatchesOnlyPreference = !record.MyBatchesOnlyPermission || choice.MyBatchOnly;
    set(QStringLiteral("UserWantsOthersBatches"), record.MyBatchesOnlyPreference ? QStringLiteral("False")
                                                                                 : QStringLiteral("True"));
    // Never wider than the user may choose.
    TPeriodRestriction period = choice.Period;
    // Relies on the enumerators being ordered from narrow to wide. The option below is written
    // from the limited value, so record and option agree.
    if (period > record.UserPeriodPermission)
        period = record.UserPeriodPermission;
    record.UserPeriodPreference = period;
    // With any other kind of period the record keeps its earlier preferred period.
    if (period == prSelected)
        record.PreferredPeriod = choice.PreferredPeriod;
    switch (period) {
    case prSelected: set(QStringLiteral("UserWantsBatchPeriod"), PeriodToString(periodType, choice.PreferredPeriod)); break;
    case prOpen: set(QStringLiteral("UserWantsBatchPeriod"), QStringLiteral("Open")); break;
    case prAny: set(QStringLiteral("UserWantsBatchPeriod"), QStringLiteral("Any")); break;
    default: set(QStringLiteral("UserWantsBatchPeriod"), QStringLiteral("Working")); break;
    }
}
