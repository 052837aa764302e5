#pragma once
// The month marks of old-style receipts: a mark (or the year's last digit) under each month paid.
#include "entry/EntryExport.h"
#include "entry/receipts/ReceiptRec.h"

#include <QDate>
#include <QString>

// Marks `count` months ending with the month of `paidThru` (more than 12 means the months of its
// year so far); the others get a blank. With PrintYearinBasicMonthArray the paid months get their
// year's last digit instead. The basic-dues array (mark "X") of at most 12 months also gets "N" at
// the month of a new member's activity date, or "R" at the first month of a reinstatement.
OSTRIVO_ENTRY_EXPORT void FillMonthArray(ReceiptCharArray& months, const QString& mark, int count,
                                         const TReceiptRec& receipt, const QDate& paidThru);
