#pragma once
// The member screen's money rules that need neither window nor database: the international office's
// portions of the initiation and difference fees, the owed total's footer text, who may open a
// transaction of the payment history, the colours and filters of the history rows.
#include "records/RecordsExport.h"
#include "platform/data/Money.h"

#include <QColor>
#include <QString>
#include <optional>

namespace MemberMoney {

// What the international office receives of the fees paid: the initiation portion is the lesser of
// half the initiation paid and 60.00, the prior local's the lesser of half its initiation paid and
// 60.00, the difference portion the least of half the difference paid, 60.00 and what 60.00 leaves
// after the other two, never below zero (a member whose initiation already reached the cap owes the
// office nothing more of the difference).
struct OSTRIVO_RECORDS_EXPORT TIOPortions {
    TMoney Initiation;
    TMoney PriorLocal;
    TMoney Difference;
};
OSTRIVO_RECORDS_EXPORT TIOPortions IOPortions(TMoney initPaid, TMoney priorInitPaid, TMoney diffPaid);

// Money as the fee summary shows it: "$0.00".
OSTRIVO_RECORDS_EXPORT QString DollarText(TMoney amount);

// The owed total's footer: empty without rows, else "#,##0.00;(#,##0.00)" (a credit in parentheses).
OSTRIVO_RECORDS_EXPORT QString TotalOwedText(TMoney totalOwed, bool hasRows);

// Whether the user may open a transaction of the history on the payment screen. The information
// change activity "CN" never opens; the checked SYSDBA may; ACTIVITY_SECURITY_LEVEL 0 may not, 2 may,
// 1 only a transaction the user entered.
OSTRIVO_RECORDS_EXPORT bool MayOpenTransaction(const QString& activityCode, const QString& transactionUser,
                                               const QString& currentUser, bool checkedSysdba, int activityLevel);

// The background of a history row; later rules win: an open batch (RECONCILED not "T") lime, an
// "O" activity or a refund (amount below -0.001) aqua, a voided one yellow, an override orange.
// None for a row that no rule paints.
OSTRIVO_RECORDS_EXPORT std::optional<QColor> TransactionRowColour(const QString& reconciled, const QString& activityCode,
                                                                  TMoney paymentAmount, const QString& voided,
                                                                  const QString& override_);

// The filter of "History Type:" item `index`: 0 dues months, 1 international-office rows, else every
// activity but voids.
OSTRIVO_RECORDS_EXPORT QString HistoryFilter(int index);

}  // namespace MemberMoney
