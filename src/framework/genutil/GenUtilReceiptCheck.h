#pragma once
// The check value of a dues transaction (stored in SNAP_ATL): computed from the transaction's key
// data when it is saved and again when an official receipt is printed, so that a receipt is not
// printed for a transaction whose key data changed afterwards. The value is 1 to 12 copies of the
// character U+00FF; its length carries the check.
#include "framework/FrameworkExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>

// The check value, or empty when the first name, the key text or the activity code is empty, or
// when a receipt number other than 0 and 999999 is given for a transaction that is not official
// (receipt number 999999 makes an official transaction count as not official). Dates count whole
// days from 30 December 1899; a null date counts as day 0. Raises std::overflow_error when a sum
// leaves 64 bits and std::range_error ("Range check error") when the total leaves 32 bits.
OSTRIVO_FRAMEWORK_EXPORT QString ComputeSnapAtl(int transactionKey, int duesMonths, const QString& firstName, TMoney amount,
                       const QDate& paidThruDate, const QDate& transactionDate,
                       const QString& activityCode, const QString& memberId, int receiptNumber,
                       const QString& transactionKeyText, bool official);
