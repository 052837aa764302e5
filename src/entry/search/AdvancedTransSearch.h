#pragma once
// The advanced transaction search without a window: payments by batch and transaction date ranges,
// check number and amounts (each within half a cent), the charges a payment paid, and the totals,
// added up in money. Every value is a parameter.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class TDatabase;

struct OSTRIVO_ENTRY_EXPORT TAdvancedTransCriteria {
    bool FilterBatchDate = false, FilterTransDate = false;
    QDate BatchFrom, BatchTo, TransFrom, TransTo;
    // Empty (after trimming): not compared.
    QString CheckNumber, ChargeAmount, PaymentAmount, CreditAmount;
};

struct OSTRIVO_ENTRY_EXPORT TAdvancedTransRow {
    int PaymentID = 0;
    QString BatchCode, DisplayCode, PaymentType, PaymentSource, LastName, FirstName, MI, NameSuffix, MemberStatus,
        MemberType, CardNumber, CheckNumber, UserCode;
    QDateTime BatchDate;
    QDate BatchPeriod, TransactionDate;
    TMoney PaymentAmount, CreditAmount;
};

struct OSTRIVO_ENTRY_EXPORT TAdvancedChargeRow {
    QString ChargeCode;
    TMoney Amount;
    QDate PaidThru;
};

class OSTRIVO_ENTRY_EXPORT TAdvancedTransSearch {
public:
    explicit TAdvancedTransSearch(TDatabase& database) : database_(database) {}

    static QString NoDateFilterMessage();
    // Refused with EDatabaseError without a date filter or with an amount that is not a number. A
    // date range runs from its first day's start to its last day's start (the pickers give days).
    QList<TAdvancedTransRow> Search(const TAdvancedTransCriteria& criteria);
    QList<TAdvancedChargeRow> Charges(int paymentId);
    // The totals of the payment and credit columns.
    static TMoney TotalPaid(const QList<TAdvancedTransRow>& rows);
    static TMoney TotalCredit(const QList<TAdvancedTransRow>& rows);

private:
    TDatabase& database_;
};
