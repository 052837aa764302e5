#pragma once
// One run of "Print Batches of Receipts" without a window: the official pass, then the misc pass,
// each receipt filled from its payment (numbered on the way when it has no number, a reprint marked
// duplicate without asking), a member who gets no mail skipped and counted, an e-receipt candidate
// ending the printer job it interrupts and going out by e-mail as the "BA_E_RECEIPT.RTM" PDF through
// the installed receipt mailer, and up to ReceiptsPerBatch receipts a job, one a page.
#include "entry/EntryExport.h"
#include "entry/receipts/BatchReceiptSelection.h"

#include <QString>
#include <QStringList>
#include <functional>

class IReceiptMailer;
class QPagedPaintDevice;
class TReceiptFiller;

// The e-receipt's heading and sender, from the receipt options.
struct OSTRIVO_ENTRY_EXPORT TBatchEReceiptSettings {
    QString LocalNumber, Address, PhoneNumber, EMailFrom;
};

struct OSTRIVO_ENTRY_EXPORT TBatchReceiptRunResult {
    QList<int> JobSizes;  // receipts printed by each job, in order
    int SkipCount = 0;
    // Official receipts of e-receipt members: numbered, and mailed when a mailer was given.
    QList<int> EReceiptTransactions;
    int EReceiptsSent = 0, EReceiptsFailed = 0;
    QStringList EReceiptFailures;  // one line per failed e-receipt: the member and the reason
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
    // The mail routine e-receipts go through; without one they are numbered and listed only.
    IReceiptMailer* Mailer = nullptr;
    TBatchEReceiptSettings EReceipt;
    // The private folder of the last e-receipt's PDF (already removed), for the record.
    QString LastEReceiptFolder;

    TBatchReceiptRunResult Run(const QList<TBatchReceiptRow>& rows, TReceiptTypeChoice receiptType);

private:
    void RunPass(const QList<TBatchReceiptRow>& rows, bool official, TBatchReceiptRunResult& result, int& done);
    void FillFor(const TBatchReceiptRow& row);
    void MailEReceipt(const TBatchReceiptRow& row, TBatchReceiptRunResult& result);

    TReceiptFiller& filler_;
    QString databaseName_;
};
