#pragma once
// One run of "Print Batches of Receipts" without a window: the official pass, then the misc pass,
// each receipt filled from its payment (numbered on the way when it has no number, a reprint marked
// duplicate without asking), a member who gets no mail skipped and counted, an e-receipt candidate
// ending the printer job it interrupts, and up to ReceiptsPerBatch receipts a job, one a page.
#include "entry/EntryExport.h"
#include "entry/receipts/BatchReceiptSelection.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;
class TReceiptFiller;

struct OSTRIVO_ENTRY_EXPORT TBatchReceiptRunResult {
    QList<int> JobSizes;  // receipts printed by each job, in order
    int SkipCount = 0;
    // Official receipts of e-receipt members that were numbered and are left to be e-mailed.
    QList<int> EReceiptTransactions;
    bool Cancelled = false;
};

class OSTRIVO_ENTRY_EXPORT TBatchReceiptRun {
public:
    TBatchReceiptRun(TReceiptFiller& filler, const QString& databaseName);

    int ReceiptsPerBatch = 25;
    bool CheckForSkipReceiptPrinting = false;
    bool EMailTicked = false;
    // The device of each printer job ("Batch Official Receipts", "Batch Misc Receipts" or "PDF"); the
    // run prints a job on it and then asks for the next one.
    std::function<QPagedPaintDevice&(const QString& jobType)> JobDevice;
    // Asked between receipts; true ends the run (receipts numbered so far keep their numbers).
    std::function<bool()> CancelRequested;
    std::function<void(int done)> Progress;
    bool PrintToPDF = false;

    TBatchReceiptRunResult Run(const QList<TBatchReceiptRow>& rows, TReceiptTypeChoice receiptType);

private:
    void RunPass(const QList<TBatchReceiptRow>& rows, bool official, TBatchReceiptRunResult& result, int& done);
    void FillFor(const TBatchReceiptRow& row);

    TReceiptFiller& filler_;
    QString databaseName_;
};
