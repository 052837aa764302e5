// Batch receipts: 1,000 unnumbered official payments of one batch numbered and printed into one PDF
// through the batch-receipt run (each payment's rows read, the receipt record filled and numbered, one
// page drawn a receipt); beside the same rows read by bare prepared SELECTs of the Firebird client
// library on the same attachment and the same lines drawn by a plain QPainter loop into one PDF.
// Resetting the numbers between runs is not timed.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/fb/FbAttachment.h"
#include "entry/receipts/BatchReceiptRun.h"
#include "entry/receipts/ReceiptFill.h"

#include <firebird/Interface.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

using namespace Firebird;

namespace {

// Serves as row count, highest key, receipts per job and expected result, so changing it scales
// both sides alike.
constexpr int kPayments = 1000;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);  // batch 1, PRINT_BA_RECEIPTS 'T' by default
        // The three statements are prepared once and only their parameters change. Member,
        // transaction and payment of one receipt share the same key, which lets the bare loop look
        // all of them up by a single counter.
        auto member = DuesBenchStatement("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, "
                                         "FIRST_NAME_MIXED, MEMBER_TYPE_CODE, CITY_MIXED) values (:ID, :LAST, 'ANNA', :MIXED, "
                                         "'Anna', 'A', 'Denver')");
        auto transaction = DuesBenchStatement(
            "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
            "TRANSACTION_NUMBER, TRANSACTION_DATE, ACTIVITY_CODE, STATUS, OFFICIAL_RECEIPT, SNAP_MEMBER_TYPE) "
            "values (:ID, :ID2, 1, :NUM, '2024-03-05', 'X', 0, 'T', 'A')");
        auto payment = DuesBenchStatement("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, "
                                          "PAYMENT_TYPE_CODE, APPLIED) values (:ID, :ID2, 25, 'CA', 'T')");
        // One transaction spans all 3,000 inserts, three for each key.
        database->StartTransaction();
        for (int id = 1; id <= kPayments; ++id) {
            member->ParamByName("ID").SetAsInteger(id);
            member->ParamByName("LAST").SetAsString(QStringLiteral("MEMBER %1").arg(id));
            member->ParamByName("MIXED").SetAsString(QStringLiteral("Member %1").arg(id));
            member->ExecSQL();
            transaction->ParamByName("ID").SetAsInteger(id);
            transaction->ParamByName("ID2").SetAsInteger(id);
            // Numbers run from 100001 to 101000 in key order, so sorting by transaction number
            // gives the same order as sorting by key.
            transaction->ParamByName("NUM").SetAsInteger(100000 + id);
            transaction->ExecSQL();
            payment->ParamByName("ID").SetAsInteger(id);
            payment->ParamByName("ID2").SetAsInteger(id);
            payment->ExecSQL();
        }
        database->Commit();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void BatchReceipts_ours(benchmark::State& state) {
    // Called first so that the database is connected before the filler is given its alias, and so
    // that seeding stays outside the timed loop.
    Data();
    TReceiptHost host;
    TReceiptFiller filler(host, TCustDuesActivityDataForm::DatabaseAlias());
    filler.LoadReceiptOptions(QStringLiteral("0123"));
    int printed = 0, listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each of the three passes has to start from unnumbered payments, as the pass before has
        // filled the numbers in.
        DuesBenchExec("update PAYMENT set RECEIPT_NUMBER = null");
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        // Held by pointer so that it can be destroyed at a chosen point, while the buffer it
        // writes to still exists.
        auto writer = std::make_unique<QPdfWriter>(&pdf);
        state.ResumeTiming();
        TBatchReceiptCriteria criteria;
        criteria.BatchIDs = {1};
        const QList<TBatchReceiptRow> rows = TBatchReceiptSelection(*Data().database).Transactions(criteria);
        listed = int(rows.size());
        TBatchReceiptRun run(filler, TCustDuesActivityDataForm::DatabaseAlias());
        // A job as large as the whole selection puts all receipts into one job, and so into one
        // PDF.
        run.ReceiptsPerBatch = kPayments;
        // Hands out the same writer whatever job name is asked for. It is captured by reference
        // and must stay alive until Run returns.
        run.JobDevice = [&writer](const QString&) -> QPagedPaintDevice& { return *writer; };
        const TBatchReceiptRunResult result = run.Run(rows, TReceiptTypeChoice::OfficialOnly);
        // Destroying the writer inside the timed part matches the bare side, whose writer goes at
        // the end of each pass.
        writer.reset();
        // With a single job the first size is the whole count, 1000; no job at all counts as 0 and
        // fails the check below.
        printed = result.JobSizes.isEmpty() ? 0 : result.JobSizes.first();
    }
    // Timed seconds divided by payments times passes: 6 s over three passes is 6 / 3000 = 0.002 s
    // a receipt.
    state.counters["ms_per_receipt"] =
        benchmark::Counter(double(kPayments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (printed != kPayments)
        state.SkipWithError(("not every receipt printed: " + std::to_string(printed) + " of " +
                             std::to_string(listed)).c_str());
}

void BatchReceipts_bare(benchmark::State& state) {
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // This transaction serves only to prepare the statements, which keeps preparation out of the
    // timing. They outlive its commit and run in each pass's own transaction.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement list(att, prep, st,
                       "select MT.TRANSACTION_TABLE_ID, MT.MEMBER_TABLE_ID, P.PAYMENT_TABLE_ID, MT.TRANSACTION_NUMBER "
                       "from MEMBER_TRANSACTION MT join PAYMENT P on P.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID "
                       "where MT.TRANSACTION_BATCH_TABLE_ID = ? and MT.OFFICIAL_RECEIPT = 'T' order by MT.TRANSACTION_NUMBER");
    BareStatement trans(att, prep, st, "select * from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = ?");
    BareStatement payment(att, prep, st, "select * from PAYMENT where TRANSACTION_TABLE_ID = ?");
    BareStatement member(att, prep, st, "select * from MEMBER where MEMBER_TABLE_ID = ?");
    BareStatement charges(att, prep, st, "select * from CHARGE where PAYMENT_TABLE_ID = ?");
    // Batch 1 is bound once and stays bound for all the passes.
    list.SetInt(0, 1);
    prep->commit(&st.wrapper);
    int64_t sum = 0;
    int drawn = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Liberation Mono"), 10));
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // The list is read for its cost alone; the loop below takes its keys from the counter,
        // which works because the seeded keys run from 1 to 1000.
        list.ReadAll(tra, sum);
        drawn = 0;
        for (int id = 1; id <= kPayments; ++id) {
            trans.SetInt(0, id);
            payment.SetInt(0, id);
            member.SetInt(0, id);
            charges.SetInt(0, id);
            trans.ReadAll(tra, sum);
            payment.ReadAll(tra, sum);
            member.ReadAll(tra, sum);
            charges.ReadAll(tra, sum);
            // The painter already starts on a first page, so 1000 receipts need 999 new ones. An
            // unconditional call would leave a blank page in front.
            if (drawn > 0)
                writer.newPage();
            for (int line = 0; line < 12; ++line)
                painter.drawText(100, 200 + line * 180, QStringLiteral("Receipt %1 line %2 Member %1 25.00").arg(id).arg(line));
            ++drawn;
        }
        tra->commit(&st.wrapper);
        // Ends painting while writer and buffer still exist, so completing the PDF is counted in
        // the pass.
        painter.end();
    }
    benchmark::DoNotOptimize(sum);
    if (drawn != kPayments)
        state.SkipWithError("not every receipt drawn");
}

BENCHMARK(BatchReceipts_ours)->Name("BatchReceipts1000/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BatchReceipts_bare)->Name("BatchReceipts1000/bare")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The platform has to be chosen before QApplication is constructed, as it is read there;
    // offscreen lets the program run without a display. The application object must exist before
    // any text is drawn, since fonts depend on it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
