#pragma once
// Which receipts a run of "Print Batches of Receipts" prints, without a window: the transactions of
// the chosen batches under the dialog's choices (receipt type, reprints, the number range, the sort
// order), and how they fall into printer jobs of ReceiptsPerBatch receipts, a skipped member's
// receipt counting in no job and an e-mailed one ending the job it interrupts. Every batch key and
// bound is a parameter.
#include "entry/EntryExport.h"

#include <QList>
#include <QString>
#include <functional>

class TDatabase;

enum class TReceiptTypeChoice { All, OfficialOnly, MiscOnly };

struct OSTRIVO_ENTRY_EXPORT TBatchReceiptCriteria {
    QList<int> BatchIDs;
    TReceiptTypeChoice ReceiptType = TReceiptTypeChoice::OfficialOnly;
    bool IncludePrinted = false;
    // "Print only Transaction Numbers:" From/To; only all-digit transaction numbers are compared.
    bool UseRange = false;
    int From = 0, To = 0;
    int SortOrder = 0;  // "Transaction Number", "Name", "Batch ID", "SSN"
    QString LocalNumber;
};

struct OSTRIVO_ENTRY_EXPORT TBatchReceiptRow {
    int TransactionID = 0, MemberTableID = 0, BatchID = 0, PaymentID = 0;
    QString TransactionNumber, LastName, FirstName, MemberID, MemberType, HomeEMail, ActivityCode;
    bool Official = false;
    bool NoMail = false, BadAddress = false;
};

// One printer job: the rows it prints, one receipt a page.
struct OSTRIVO_ENTRY_EXPORT TReceiptJobPlan {
    QList<QList<int>> Jobs;  // row indexes per job
    QList<int> EMailed, Skipped;
};

class OSTRIVO_ENTRY_EXPORT TBatchReceiptSelection {
public:
    explicit TBatchReceiptSelection(TDatabase& database) : database_(database) {}

    // "No batches selected" (EDatabaseError) without a batch.
    QList<TBatchReceiptRow> Transactions(const TBatchReceiptCriteria& criteria);

    // ReceiptsPerBatch below 1 counts as 1: a job always takes a receipt.
    static int EffectiveReceiptsPerBatch(int receiptsPerBatch) { return receiptsPerBatch < 1 ? 1 : receiptsPerBatch; }
    // The jobs of one pass over `rows` in order.
    static TReceiptJobPlan PlanJobs(const QList<TBatchReceiptRow>& rows, int receiptsPerBatch,
                                    const std::function<bool(const TBatchReceiptRow&)>& isEReceipt,
                                    const std::function<bool(const TBatchReceiptRow&)>& isSkipped);
    // An official receipt of a BA, SR or FP member with a home e-mail address goes by e-mail when the
    // dialog's "Email official BA/SR/FP Receipts" is ticked.
    static bool IsEReceiptCandidate(const TBatchReceiptRow& row, bool emailTicked);
    // With "CheckForSkipReceiptPrinting": a member who gets no mail or whose address is bad.
    static bool IsSkippedMember(const TBatchReceiptRow& row, bool checkForSkip);

private:
    TDatabase& database_;
};
