#pragma once
// The receipt batches as the batch screen lists them, without a window: the batches the user's display
// preferences select, a batch's transaction count and display mode, closing and re-opening batches,
// and moving a transaction to another open batch of its period. Every value is a parameter.
//
// A batch is the user's own when he owns it or a sharing row (USER_TRANSACTION_BATCH) names him.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"
#include "shell/options/BatchPermissions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class TDatabase;

enum TtvnTransMode { tmNone, tmNormal, tmLarge };

// One listed batch.
struct OSTRIVO_ENTRY_EXPORT TBatchRow {
    int ID = 0;
    QString Code, TypeCode, TypeDescription, Owner, CheckNumber;
    bool Highlighted = false;
    bool Closed = false;
    QDateTime Date;
    QDate Period, ChargeDate, ReferenceDate;
    QDate JournalDate;  // when the cash-receipts journal last covered the batch
    bool PrintBAReceipts = true;  // official receipts are printed for BA and FP members too
    // Read only for a list with totals: the non-voided transactions and the sum of their payments
    // (added up in money), and when a transaction of the batch last changed.
    int TotalCount = 0;
    TMoney TotalReceived;
    QDate LastTransactionDate;
};

// One transaction of a batch, as the list shows it and as a move compares it.
struct OSTRIVO_ENTRY_EXPORT TBatchTransRow {
    int ID = 0, MemberID = 0, Number = 0, Status = 0;
    QDate Date, EffectiveDate;
    QString ActivityCode, LastName, FirstName, MI, MemberNumber, PaymentType, ReceiptNumber, Note;
    // The code tables' words for the activity and the payment type (empty when a code has none).
    QString ActivityDescription, PaymentTypeDescription;
    QString Amount;  // the payment amount as text, to the cent ("" without a payment)
    double AmountValue = -1e9;  // the same as read, compared by a move (-1e9: no payment)
    bool Voided = false;
};

// What the list is filtered by: the preferences and the periods they refer to.
struct OSTRIVO_ENTRY_EXPORT TBatchListFilter {
    TPermissionRecord Preferences;
    QString User;
    QDate WorkingPeriod, FirstOpenPeriod, LastOpenPeriod;
    // The expanded edition's list: every row with its totals and last change, and no batch of the
    // membership type "MEM".
    bool WithTotals = false;
};

class OSTRIVO_ENTRY_EXPORT TBatchList {
public:
    explicit TBatchList(TDatabase& database) : database_(database) {}

    // The batches the filter selects, by creation date then key; the hidden batches (keys 0 and -1 to
    // -100000) never.
    QList<TBatchRow> Batches(const TBatchListFilter& filter);
    // One batch by key (ID 0 when there is none).
    TBatchRow Batch(int batchId);
    int TransactionCount(int batchId);
    static TtvnTransMode ModeFor(int count, int displayLimit);
    // The batch's transactions by transaction number.
    QList<TBatchTransRow> Transactions(int batchId);

    // Closes (or re-opens) the batches; those already in the wanted state are left alone. Re-opening a
    // batch of a period before `firstOpenPeriod` is refused before anything changes; closing the batch
    // `pendingBatchId` (the payment screen's unsaved transaction; 0: none) is refused when it is
    // reached, the batches handled before it staying changed. Returns how many changed.
    int SetClosed(const QList<int>& batchIds, bool closing, const QDate& firstOpenPeriod, int pendingBatchId,
                  const QDateTime& now);
    static QString ClosedPeriodMessage(const QDate& period);
    static QString PendingPaymentMessage(const QString& batchName);

    // The open batches of the same period a transaction of `batchId` may move to.
    QList<TBatchRow> MoveTargets(int batchId);
    // Every other open batch, whatever its period (the edition's moves between periods).
    QList<TBatchRow> OpenMoveTargets(int batchId);
    // Moves the transaction as `seen` shows it to the batch `targetId`. Refused, with nothing moved,
    // when the transaction changed (or is being changed) at another workstation since it was read, or
    // the target is no longer an open batch.
    void MoveTransaction(const TBatchTransRow& seen, int sourceBatchId, int targetId);

    // Deletes a batch that has no transactions left (false: it still has some).
    bool DeleteEmptyBatch(int batchId);

private:
    TDatabase& database_;
};
