#pragma once
// "Batch Details": what a receipt batch holds, voided transactions left out: its transactions, its
// applied and unapplied payments, the hours and gross of the working fees they paid, and the payment
// and credit sums. Read by the batch key as a parameter; no window.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QString>

class TDatabase;

struct OSTRIVO_ENTRY_EXPORT TBatchDetails {
    int Transactions = 0;
    int AppliedPayments = 0;
    int UnappliedPayments = 0;
    double Hours = 0;
    TMoney Gross, PaymentAmount, CreditAmount;

    // The batch's figures; the transaction count is counted in the database.
    static TBatchDetails Read(TDatabase& database, int batchId);
    // The information box's text for the batch named `batchCode`.
    QString Message(const QString& batchCode) const;
};
