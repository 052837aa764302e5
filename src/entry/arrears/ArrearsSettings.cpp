/*
 * Fills the settings for the inactive and withdrawal runs and works out the month-end dates they
 * use as cut-offs.
 */
#include "entry/arrears/ArrearsSettings.h"

TArrearsSettings InactiveArrearsSettings() {
    TArrearsSettings s;
    s.FArrearsType = QStringLiteral("Drop");
    s.MonthsBehind = 6;
    s.PastVerb = QStringLiteral("Dropped");
    s.NewStatusCode = QStringLiteral("I");
    s.NewStatusDescription = QStringLiteral("Inactive");
    s.ABatchName = QStringLiteral("Transfer Out to Inactive");
    s.ABatchType = QStringLiteral("TRANSFER OUT");
    s.ActivityCode = QStringLiteral("T");
    s.ClearOption = QStringLiteral("ClearRegEmploymentBatchInactive");
    return s;
}

TArrearsSettings WithdrawalArrearsSettings() {
    TArrearsSettings s;
    s.FArrearsType = QStringLiteral("Withdrawal");
    s.MonthsBehind = 3;
    s.PastVerb = QStringLiteral("Withdrawn");
    s.NewStatusCode = QStringLiteral("W");
    s.NewStatusDescription = QStringLiteral("Withdrawn");
    s.ABatchName = QStringLiteral("Withdrawn");
    s.ABatchType = QStringLiteral("WITHDRAWALS");
    s.ActivityCode = QStringLiteral("H");
    s.MemberType = QStringLiteral("BA");
    s.EffectiveAfterPaidThru = true;
    s.ClearOption = QStringLiteral("ClearRegEmploymentBatchWithdrawal");
    return s;
}

// Steps from the first of the month to the next first and back one day, so month length and leap
// years need no table: 10 February 2024 gives 1 March, then 29 February.
QDate ArrearsMonthEnd(const QDate& date) {
    return QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1);
}

// For 31 August 2024 with MonthsBehind 6, the first of August goes back to 1 February and the
// result is 29 February 2024.
QDate ArrearsCutoffDate(const TArrearsSettings& settings, const QDate& today) {
    return ArrearsMonthEnd(QDate(today.year(), today.month(), 1).addMonths(-settings.MonthsBehind));
}
