// The receipt-batch screen's two reads: a batch of 1,000 transactions shown (DisplayTransactions: the
// count, the transactions with their payments and members, the grid filled) and a list of 2,000
// batches opened (ResetBatches: the statement by the preferences, the rows with each batch's totals
// and last change, the grid filled); beside
// the same rows read by bare prepared SELECTs of the Firebird client library on the same attachment.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/fb/FbAttachment.h"
#include "entry/batches/BatchNGo.h"

#include <firebird/Interface.h>

#include <QApplication>
#include <QTableView>
#include <memory>

using namespace Firebird;

namespace {

// Number of batches seeded and the row count both list benchmarks must end with, so a change here
// moves the data and the checks together.
constexpr int kBatches = 2000;
// Does three jobs: transactions seeded into batch 1, the screen's display limit, and the row count
// both transaction benchmarks check.
constexpr int kTransactions = 1000;

// Members are destroyed in reverse order, so the module goes first, then the connection, and the
// database file last.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    std::unique_ptr<TCustDuesActivityDataForm> module;

    Shared() {
        database = ConnectUnderDuesAlias(file);
        // All batches get the same BATCH_DATE, so in the bare list's "order by" the tie is settled
        // by the id. BATCH_TYPE_CODE is not given a value here.
        auto batch = DuesBenchStatement("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, "
                                        "BATCH_DATE, BATCH_PERIOD, BATCH_OWNER, RECONCILED) values (:ID, :CODE, "
                                        "'2024-03-01', '2024-03-31', 'BENCH', 'F')");
        auto member = DuesBenchStatement("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_ID) "
                                         "values (:ID, :LAST, 'ANNA', :NUM)");
        // The batch id is the literal 1, so batch 1 holds all 1,000 transactions and the other
        // 1,999 batches have none. Opening batch 1 is therefore the full read, while the list
        // mostly computes totals over nothing.
        auto transaction = DuesBenchStatement(
            "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
            "TRANSACTION_NUMBER, TRANSACTION_DATE, ACTIVITY_CODE, STATUS) values (:ID, :ID2, 1, :NUM, '2024-03-05', 'P', 0)");
        // One payment per transaction keeps the left join to PAYMENT at one row each. A second
        // payment would lift the joined rows above kTransactions and fail the bare check.
        auto payment = DuesBenchStatement("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, "
                                          "PAYMENT_TYPE_CODE, APPLIED) values (:ID, :ID2, 25, 'CA', 'T')");
        database->StartTransaction();
        for (int id = 1; id <= kBatches; ++id) {
            batch->ParamByName("ID").SetAsInteger(id);
            batch->ParamByName("CODE").SetAsString(QStringLiteral("BATCH %1").arg(id));
            batch->ExecSQL();
        }
        // Member, transaction and payment share one number: pass 7 writes member 7 with MEMBER_ID
        // 100007, transaction 7 of that member, and payment 7 of 25 on it.
        for (int id = 1; id <= kTransactions; ++id) {
            member->ParamByName("ID").SetAsInteger(id);
            member->ParamByName("LAST").SetAsString(QStringLiteral("MEMBER %1").arg(id));
            member->ParamByName("NUM").SetAsString(QString::number(100000 + id));
            member->ExecSQL();
            transaction->ParamByName("ID").SetAsInteger(id);
            transaction->ParamByName("ID2").SetAsInteger(id);
            transaction->ParamByName("NUM").SetAsInteger(id);
            transaction->ExecSQL();
            payment->ParamByName("ID").SetAsInteger(id);
            payment->ParamByName("ID2").SetAsInteger(id);
            payment->ExecSQL();
        }
        // The seed rows are committed before anything reads them, because the bare benchmarks
        // start transactions of their own and would not see uncommitted rows.
        database->Commit();
        module = std::make_unique<TCustDuesActivityDataForm>();
        UseDuesBenchUserAndPeriods(*module);
    }
};

// Built on the first call and kept for the run. The library may call a benchmark function several
// times to settle its iteration count, and the static keeps that from seeding twice. It also puts
// the set-up after main has made the QApplication.
Shared& Data() {
    static Shared shared;
    return shared;
}

// The form keeps a pointer to the caller's record, so the record must outlive it. Both callers
// declare the record first, which destroys it last.
std::unique_ptr<TBatchNGoForm> Screen(TPermissionRecord& record) {
    // Called for its effect: the data, the module and its user and periods are in place before the
    // form is constructed.
    Data();
    auto screen = std::make_unique<TBatchNGoForm>();
    record.UserPeriodPermission = prAny;
    record.UserPeriodPreference = prAny;
    screen->Preferences = &record;
    // The limit equals the size of batch 1, so the display is not cut short and the row count can
    // be checked exactly.
    screen->TransactionDisplayLimit = kTransactions;
    // Fills the list once before returning, so LocateBatch has rows to search and the timed passes
    // in OpenBatchList_ours are refills of a list already opened.
    screen->ResetBatches();
    return screen;
}

void DisplayTransactions_ours(benchmark::State& state) {
    TPermissionRecord record;
    auto screen = Screen(record);
    // Batch 1 is the one with transactions; any other id would leave the grid empty and fail the
    // check below.
    screen->LocateBatch(1);
    for (auto _ : state)
        screen->DisplayTransactions(true);
    // Checked after the loop, so the test costs no measured time; it sees the grid as the last
    // pass left it.
    if (screen->TransactionGrid->model()->rowCount() != kTransactions)
        state.SkipWithError("not the batch's transactions");
}

void DisplayTransactions_bare(benchmark::State& state) {
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // Preparing needs a transaction, but the statements outlive it: this one is committed before
    // the loop and they then run under a new transaction in each pass. Preparation is thus kept
    // out of the measured time.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement count(att, prep, st, "select count(*) from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = ?");
    BareStatement rows(att, prep, st,
                       "select T.TRANSACTION_TABLE_ID, T.MEMBER_TABLE_ID, T.TRANSACTION_NUMBER, T.STATUS, "
                       "T.TRANSACTION_DATE, T.EFFECTIVE_DATE, T.ACTIVITY_CODE, M.LAST_NAME, M.FIRST_NAME, M.MI, "
                       "M.MEMBER_ID, P.PAYMENT_TYPE_CODE, P.RECEIPT_NUMBER, P.PAYMENT_NOTE, P.PAYMENT_AMOUNT "
                       "from (MEMBER_TRANSACTION T left outer join PAYMENT P on P.TRANSACTION_TABLE_ID = "
                       "T.TRANSACTION_TABLE_ID) left outer join MEMBER M on M.MEMBER_TABLE_ID = T.MEMBER_TABLE_ID "
                       "where T.TRANSACTION_BATCH_TABLE_ID = ? order by T.TRANSACTION_NUMBER, T.TRANSACTION_TABLE_ID");
    // Parameters count from 0, and the value is the batch id. Both are bound once and hold for all
    // passes.
    count.SetInt(0, 1);
    rows.SetInt(0, 1);
    prep->commit(&st.wrapper);
    int64_t sum = 0;
    int read = 0;
    for (auto _ : state) {
        // Start and commit are part of the measured pass, and both reads run in the same
        // transaction, so the count and the rows come from one view of the data.
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        count.ReadAll(tra, sum);
        read = rows.ReadAll(tra, sum);
        tra->commit(&st.wrapper);
    }
    benchmark::DoNotOptimize(sum);
    if (read != kTransactions)
        state.SkipWithError("not the batch's transactions");
}

void OpenBatchList_ours(benchmark::State& state) {
    TPermissionRecord record;
    auto screen = Screen(record);
    for (auto _ : state)
        screen->ResetBatches();
    if (screen->BatchGRD->model()->rowCount() != kBatches)
        state.SkipWithError("not the batches");
}

void OpenBatchList_bare(benchmark::State& state) {
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // Three subqueries run for each batch: last transaction date, payment total and transaction
    // count. The coalesce calls matter because a comparison with null is not true in SQL: a null
    // VOIDED must count as 'F' for the transaction to be included, and a null type must become ''
    // for the batch to pass the 'MEM' test. The id condition leaves out -100000 to 0, and the
    // seeded ids 1 to 2000 all pass.
    BareStatement rows(att, prep, st,
                       "select B.TRANSACTION_BATCH_TABLE_ID, B.BATCH_CODE, B.BATCH_TYPE_CODE, T.DESCRIPTION, "
                       "T.HIGHLIGHTED, B.BATCH_OWNER, B.RECONCILED, B.BATCH_DATE, B.BATCH_PERIOD, B.CHARGE_DATE, "
                       "B.REFERENCE_DATE, B.CHECK_NUMBER, B.LAST_JOURNAL_DATE, B.PRINT_BA_RECEIPTS, "
                       "(select LAST_TRANSACTION_DATE from GET_LAST_TRANSACTION_DATE(B.TRANSACTION_BATCH_TABLE_ID)), "
                       "(select sum(P.PAYMENT_AMOUNT) from MEMBER_TRANSACTION MT join PAYMENT P on "
                       "P.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID where MT.TRANSACTION_BATCH_TABLE_ID = "
                       "B.TRANSACTION_BATCH_TABLE_ID and coalesce(MT.VOIDED, 'F') <> 'T'), "
                       "(select count(*) from MEMBER_TRANSACTION MT where MT.TRANSACTION_BATCH_TABLE_ID = "
                       "B.TRANSACTION_BATCH_TABLE_ID and coalesce(MT.VOIDED, 'F') <> 'T') "
                       "from TRANSACTION_BATCH B left outer join "
                       "TRANSACTION_BATCH_TYPE T on T.BATCH_TYPE_CODE = B.BATCH_TYPE_CODE where "
                       "((B.TRANSACTION_BATCH_TABLE_ID > 0) or (B.TRANSACTION_BATCH_TABLE_ID < -100000)) "
                       "and (coalesce(B.BATCH_TYPE_CODE, '') <> 'MEM') "
                       "order by B.BATCH_DATE, B.TRANSACTION_BATCH_TABLE_ID");
    prep->commit(&st.wrapper);
    int64_t sum = 0;
    int read = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        read = rows.ReadAll(tra, sum);
        tra->commit(&st.wrapper);
    }
    benchmark::DoNotOptimize(sum);
    if (read != kBatches)
        state.SkipWithError("not the batches");
}

// The part of the name before the slash is the one main gives to SetRatioGoal, so a renamed
// benchmark needs its goal renamed too.
BENCHMARK(DisplayTransactions_ours)->Name("DisplayTransactions1000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DisplayTransactions_bare)->Name("DisplayTransactions1000/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBatchList_ours)->Name("OpenBatchList2000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBatchList_bare)->Name("OpenBatchList2000/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first; with it the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    SetRatioGoal("DisplayTransactions1000", 2.0);
    SetRatioGoal("OpenBatchList2000", 2.0);
    // The screen is a window: the run needs the widget application made above, not the core one.
    benchmark::Initialize(&argc, argv);
    // Passed to the run in place of the library's default reporter, after the goals above have
    // been set.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
