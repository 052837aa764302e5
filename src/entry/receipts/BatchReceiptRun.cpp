/*
 * Numbers, prints and mails the receipts of a list of transactions in up to two passes, official
 * first. For each row RunPass has FillFor load the database rows and fill the shared
 * TReceiptFiller, whose current receipt is then skipped, mailed or added to the printer job being
 * gathered. That current receipt is replaced by the next fill, so whatever needs it must use or
 * copy it first. Counts, job sizes and mail failures collect in one result passed through both
 * passes.
 */
#include "entry/receipts/BatchReceiptRun.h"

#include "db/datasets/tvnSQLDataset.h"
#include "entry/receipts/EReceiptReport.h"
#include "entry/receipts/InchLinePrinter.h"
#include "entry/receipts/ReceiptFill.h"
#include "entry/receipts/ReceiptLayout.h"
#include "entry/receipts/ReceiptMailer.h"
#include "entry/receipts/ReceiptPrinterSetup.h"
#include "platform/data/DatabaseError.h"

#include <QDir>
#include <QPagedPaintDevice>

namespace {

// Rows read into the cache only: the fill writes what it changes itself.
std::unique_ptr<TtvnBatchSQLDataset> Rows(const QString& database, const QString& sql, const char* param, int value) {
    auto set = std::make_unique<TtvnBatchSQLDataset>();
    set->SetDatabaseName(database);
    set->SetSQLText(sql);
    // A null parameter name marks a statement without parameters; value is then ignored.
    if (param)
        set->QueryParams().ParamByName(QString::fromLatin1(param)).SetAsInteger(value);
    set->Open();
    return set;
}

}  // namespace

// The filler is held by reference, has to outlive the run, and keeps the last receipt filled after
// it.
TBatchReceiptRun::TBatchReceiptRun(TReceiptFiller& filler, const QString& databaseName)
    : filler_(filler), databaseName_(databaseName) {}

// Loads what one receipt is made from and leaves the finished receipt in filler_.CurrentReceipt().
// The caller has to take it from there before the next row.
void TBatchReceiptRun::FillFor(const TBatchReceiptRow& row) {
    const QString& db = databaseName_;
    auto batch = Rows(db, QStringLiteral("select TRANSACTION_BATCH_TABLE_ID, BATCH_PERIOD, PRINT_BA_RECEIPTS, BATCH_TYPE_CODE, "
                                         "BATCH_CODE from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = :ID"),
                      "ID", row.BatchID);
    auto trans = Rows(db, QStringLiteral("select * from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :ID"), "ID",
                      row.TransactionID);
    auto payment = Rows(db, QStringLiteral("select * from PAYMENT where TRANSACTION_TABLE_ID = :ID"), "ID", row.TransactionID);
    auto charges = Rows(db, QStringLiteral("select * from CHARGE where PAYMENT_TABLE_ID = :ID order by CHARGE_TABLE_ID"), "ID",
                        row.PaymentID);
    // Items come in the order of their charges and then by item number, the same charge order as
    // in the query above.
    auto items = Rows(db, QStringLiteral("select CI.* from CHARGE_ITEM CI join CHARGE C on C.CHARGE_TABLE_ID = CI.CHARGE_TABLE_ID "
                                         "where C.PAYMENT_TABLE_ID = :ID order by CI.CHARGE_TABLE_ID, CI.ITEM_NUMBER"),
                      "ID", row.PaymentID);
    auto member = Rows(db, QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = :ID"), "ID", row.MemberTableID);
    auto typeItems = Rows(db, QStringLiteral("select CHARGE_CODE, ITEM_NUMBER, IO_CODE from CHARGE_TYPE_ITEM"), nullptr, 0);
    auto paidThru = Rows(db, QStringLiteral("select * from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :ID"), "ID",
                         row.MemberTableID);
    auto custom = Rows(db, QStringLiteral("select * from MEMBER_CUSTOM where MEMBER_TABLE_ID = :ID"), "ID", row.MemberTableID);
    // The sources are plain pointers to datasets owned by this function. They are valid only
    // during the fill and must not be kept beyond it.
    TReceiptSources sources;
    sources.Batch = batch.get();
    sources.Transaction = trans.get();
    sources.Payment = payment.get();
    sources.Charges = charges.get();
    sources.ChargeItems = items.get();
    sources.Member = member.get();
    sources.ChargeTypeItems = typeItems.get();
    sources.PaidThru = paidThru.get();
    sources.MemberCustom = custom.get();
    // Filled (and numbered, when unnumbered) before anything decides whether it prints.
    filler_.FillReceiptRec(sources, true, true, true);
}

// Has to follow FillFor for the same row, because the job class is taken from the filler's current
// receipt. A failure is recorded in the result and not passed on, so one bad address does not stop
// the remaining receipts.
void TBatchReceiptRun::MailEReceipt(const TBatchReceiptRow& row, TBatchReceiptRunResult& result) {
    const QString who = (row.FirstName + u' ' + row.LastName).trimmed() + QStringLiteral(" (transaction ") +
                        row.TransactionNumber + QStringLiteral(")");
    try {
        // Thrown inside the try so that a bad address is counted and listed like any other
        // failure.
        if (!Mailer->EmailAddressIsValid(row.HomeEMail))
            throw EDatabaseError(QStringLiteral("the e-mail address \"%1\" is not valid").arg(row.HomeEMail));
        // Read after the fill, so the payment carries the number it was just given.
        const QString& db = databaseName_;
        auto trans = Rows(db, QStringLiteral("select * from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :ID"), "ID",
                          row.TransactionID);
        auto payment = Rows(db, QStringLiteral("select * from PAYMENT where TRANSACTION_TABLE_ID = :ID"), "ID",
                            row.TransactionID);
        auto member = Rows(db, QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID = :ID"), "ID", row.MemberTableID);
        // The outer join keeps a charge whose code has no CHARGE_TYPE row; it only lacks a
        // description.
        auto charges = Rows(db, QStringLiteral("select C.*, CT.DESCRIPTION from CHARGE C left join CHARGE_TYPE CT on "
                                               "CT.CHARGE_CODE = C.CHARGE_CODE where C.PAYMENT_TABLE_ID = :ID "
                                               "order by C.CHARGE_TABLE_ID"),
                            "ID", row.PaymentID);
        TEReceiptData data;
        data.LocalNumber = EReceipt.LocalNumber;
        data.Address = EReceipt.Address;
        data.PhoneNumber = EReceipt.PhoneNumber;
        data.JobClassDescription = filler_.CurrentReceipt().Classst;
        ReadEReceiptRows(data, *trans, *payment, *member, *charges);
        ::MailEReceipt(*Mailer, row.HomeEMail, EReceipt.EMailFrom, data, &LastEReceiptFolder);
        ++result.EReceiptsSent;
    } catch (const std::exception& e) {
        ++result.EReceiptsFailed;
        // The line reads like "<first and last name> (transaction 1042): the e-mail address ... is
        // not valid".
        result.EReceiptFailures << who + QStringLiteral(": ") + ExceptionMessage(e);
    }
}

TBatchReceiptRunResult TBatchReceiptRun::Run(const QList<TBatchReceiptRow>& rows, TReceiptTypeChoice receiptType) {
    // Without a sender no e-receipt can go: refused before any receipt is numbered.
    if (Mailer && EReceipt.EMailFrom.trimmed().isEmpty() && receiptType != TReceiptTypeChoice::MiscOnly)
        for (const TBatchReceiptRow& row : rows)
            if (row.Official && TBatchReceiptSelection::IsEReceiptCandidate(row, EMailTicked))
                throw EDatabaseError(QStringLiteral("No sender is set for e-receipts (option \"EMailFrom\"); no receipt "
                                                    "was printed or sent."));
    TBatchReceiptRunResult result;
    // Shared by both passes, so the progress count runs on: after 40 official receipts the first
    // misc one reports 41.
    int done = 0;
    if (receiptType != TReceiptTypeChoice::MiscOnly)
        RunPass(rows, true, result, done);
    // A cancel during the official pass also drops the misc pass.
    if (!result.Cancelled && receiptType != TReceiptTypeChoice::OfficialOnly)
        RunPass(rows, false, result, done);
    return result;
}

// Handles the rows of one kind in the order given. Only official rows can be e-receipt candidates,
// so the misc pass just skips or prints.
void TBatchReceiptRun::RunPass(const QList<TBatchReceiptRow>& all, bool official, TBatchReceiptRunResult& result, int& done) {
    QList<TBatchReceiptRow> rows;
    for (const TBatchReceiptRow& row : all)
        if (row.Official == official)
            rows << row;
    const QString jobType = PrintToPDF ? QStringLiteral("PDF")
                            : official ? QStringLiteral("Batch Official Receipts")
                                       : QStringLiteral("Batch Misc Receipts");
    const int perJob = TBatchReceiptSelection::EffectiveReceiptsPerBatch(ReceiptsPerBatch);
    QList<TReceiptRec> job;
    const auto printJob = [&] {
        // The final call, or an e-receipt straight after a full job, can arrive with nothing
        // gathered. No device is asked for then, so a pass that only mails needs no printer.
        if (job.isEmpty())
            return;
        if (!JobDevice)
            throw EDatabaseError(QStringLiteral("No printer was chosen for ") + jobType + u'.');
        RunReceiptReport(JobDevice(jobType), [&job](TInchLinePrinter& report) {
            for (int i = 0; i < job.size(); ++i) {
                // A new page is started only between receipts, so the job does not end on an empty
                // page.
                if (i > 0) {
                    report.Lf();
                    report.NewPage();
                }
                PrintReceiptRec(report, job[i]);
            }
        });
        // Recorded once the report has returned, so a job that raises is not listed as printed.
        result.JobSizes << int(job.size());
        job.clear();
    };
    for (const TBatchReceiptRow& row : rows) {
        // Asked before the fill, so the row at which the run stops gets no number.
        if (CancelRequested && CancelRequested()) {
            result.Cancelled = true;
            break;
        }
        FillFor(row);
        // Counts rows filled, including those then skipped or mailed, so it can exceed the number
        // printed.
        ++done;
        if (Progress)
            Progress(done);
        // Tested before the e-receipt, so with the check on, a member marked no mail or bad
        // address gets no e-mail either.
        if (TBatchReceiptSelection::IsSkippedMember(row, CheckForSkipReceiptPrinting)) {
            ++result.SkipCount;
            continue;
        }
        if (TBatchReceiptSelection::IsEReceiptCandidate(row, EMailTicked)) {
            // The job printed so far ends here; printing resumes in a new one.
            printJob();
            result.EReceiptTransactions << row.TransactionID;
            if (Mailer)
                MailEReceipt(row, result);
            continue;
        }
        // The list stores a copy, which the next fill cannot change.
        job << filler_.CurrentReceipt();
        // With 25 a job, 60 receipts print as 25, 25 and 10. If the 11th of 30 is mailed, the jobs
        // are 10 and 19.
        if (job.size() == perJob)
            printJob();
    }
    // A cancelled run prints nothing more; what was numbered keeps its number.
    if (!result.Cancelled)
        printJob();
}
