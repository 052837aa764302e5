#pragma once
// The details of one member transaction as "Transaction Details" shows and prints them: its payment,
// the charge items it paid summed per code and item, the basic, working and other subtotals, the
// corrections of an override transaction, the hours and gross of its working-fee rows and the audit
// of what it changed; and the payment note written back as a parameter.
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class TDatabase;

namespace dues {

struct OSTRIVO_DUES_EXPORT TTransDetailRow {
    QString Code, Description;
    int ItemNumber = 0;
    double Quantity = 0;
    TMoney ItemTotal;
    QDate PaidThru;
};

struct OSTRIVO_DUES_EXPORT TTransDetailTotals {
    TMoney Basic, Work, Other, SubTotal;
    // "(quantity) mm/yy" of the group's first row with a quantity; empty without one.
    QString BasicLabel, WorkLabel;
};

struct OSTRIVO_DUES_EXPORT TCorrectionRow {
    QString Code, Description, OldValue, NewValue, Comment;
};

struct OSTRIVO_DUES_EXPORT TAuditRow {
    QString Code, Description, FieldName, OldValue, NewValue;
};

struct OSTRIVO_DUES_EXPORT TTransactionDetails {
    int TransactionTableID = 0;
    int PaymentTableID = 0;  // 0: the transaction has no payment
    QDate Date, EffectiveDate, BatchPeriod;
    QString ReceiptNumber, BatchCode, Note, CheckNumber, Activity, UserCode, PaymentType;
    TMoney PaymentAmount, CreditAmount;
    bool Override = false;
    std::vector<TTransDetailRow> Charges;
    TTransDetailTotals Totals;
    std::vector<TCorrectionRow> Corrections;
    double Hours = 0;
    TMoney Gross;
    std::vector<TAuditRow> MemberChanges;    // AUTO_AUDIT, LAST_ACTIVITY_VALUE left out
    std::vector<TAuditRow> PaidThruChanges;  // AUTO_AUDIT_DETAIL_2 with the charge type
};

// Code "D" counts as basic dues, "W" and "W-KDQ" as working dues, every other code as other.
OSTRIVO_DUES_EXPORT TTransDetailTotals SumTransDetails(const std::vector<TTransDetailRow>& rows);

// Reads everything of the transaction; raises EDuesError when there is no such transaction.
OSTRIVO_DUES_EXPORT TTransactionDetails ReadTransactionDetails(TDatabase& database, int transactionTableID);

// Stores the note of the payment as it stands (a parameter, quotes and all); refuses a transaction
// without a payment and a note longer than the column, changing nothing. True when it changed.
OSTRIVO_DUES_EXPORT bool UpdatePaymentNote(TDatabase& database, int paymentTableID, const QString& note);

inline const int kPaymentNoteLength = 100;

}  // namespace dues
