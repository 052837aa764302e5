// Finalizing 1,000 payroll-deduction rows as "Finalize" does: per row, in a transaction of its own, the
// row claimed, the member transaction, the payment, basic dues and working dues through CREATE_CHARGE,
// the row's link, one commit; beside the same writes by bare prepared statements and procedure calls
// of the Firebird client library, one transaction a row. Goal: within 1.5x bare; the time per row is
// printed.
#include "BareFirebird.h"
#include "BenchSupport.h"
#include "ShellBenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/fb/FbAttachment.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "entry/payroll/PayrollFinalize.h"
#include "platform/StringListValues.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/RecordFactories.h"
#include "shell/options/ShellOptions.h"

#include <QObject>
#include <memory>

using namespace Firebird;

namespace {

// Serves as the number of members and the number of payroll rows at once: the fixture writes
// members 1 to 1,000 and ResetRows gives each one row, so the final check and the time per row can
// both use this one number.
constexpr int kRows = 1000;

// Holds what both benchmarks share. The connection is declared after the database file, so it is
// destroyed first and the file is never torn down under a live connection.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        // Charge 'D' has two items with constant formulas, 43.00 and 15.00, so a month of basic
        // dues comes to 58.00. Charge 'W' gets an item but no formula; its amount comes from the
        // payroll row instead. Batch 1 includes both kinds of dues, and ResetRows and
        // OpenPaymentRows refer to it by that key.
        const char* rows[] = {
            "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('D', 'M', 'T')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE, IO_CODE) values ('D', 1, 'IO PER CAPITA', 'T', 'T', 'F', '1')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('D', 3, 'LOCAL DUES', 'T', 'T', 'T')",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 1, 'DEFAULT', '2023-01-01', 'A', 43.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'DEFAULT', '2023-01-01', 'A', 15.00)",
            "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('W', 'M', 'T')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('W', 1, 'WORKING DUES', 'T', 'T', 'F')",
            "insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
            "REPORT_PERIOD, INCLUDE_BASIC_DUES, INCLUDE_WORKING_DUES, INCLUDE_DBS, DEDUCTION_METHOD_CODE, BASIC_MONTHS, "
            "SKIP_RECEIPTS, LOCAL_DUES_ADJUSTMENT, CHARGE_1_QTY, CHARGE_2_QTY, CHARGE_3_QTY, CHARGE_4_QTY) values (1, "
            "'F', 'BENCH', 'BENCH', '2024-02-29', '2024-03-31', 'T', 'T', 'F', 'A', 1, 'T', 'F', 1, 1, 1, 1)",
            "set generator TRANSACTION_BATCH_TABLE_ID to 10",
        };
        for (const char* sql : rows)
            ExecOne(*database, QString::fromLatin1(sql));
        // Members take the keys 1 to kRows, which ResetRows reuses as the keys of their payroll
        // rows. Card numbers run from 5001 to 6000.
        for (int member = 1; member <= kRows; ++member) {
            ExecOne(*database,
                    QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, "
                                   "LOCAL_CODE, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, JOB_CLASS_CODE) "
                                   "values (:ID, 'MEMBER', 'Member', 'Bench', '0123', 'A', 'A', :CARD, 'JRN')"),
                    {{QStringLiteral("ID"), member}, {QStringLiteral("CARD"), QString::number(5000 + member)}});
            // Both charge codes need a paid-through row. The bare side joins on the 'D' row, and a
            // member without one would drop out of its work list.
            for (const char* code : {"D", "W"})
                ExecOne(*database,
                        QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
                                       "values (:ID, :CODE, '2024-02-29')"),
                        {{QStringLiteral("ID"), member}, {QStringLiteral("CODE"), QString::fromLatin1(code)}});
        }
    }
};

// The fixture is built on the first call and kept until the program ends. Each benchmark calls
// this ahead of its loop, so the seeding is never timed.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Every run starts from the same unposted rows: one month of basic dues (43.00 and 15.00) and 20.00 of
// working dues, a deduction of 78.00.
void ResetRows() {
    TDatabase& db = *Data().database;
    // Detail rows go before the rows they refer to: CHARGE_ITEM before CHARGE, PAYMENT before
    // MEMBER_TRANSACTION, and that before TRANSACTION_BATCH. Keep this order when a table is
    // added.
    for (const char* table : {"CHARGE_ITEM", "CHARGE", "PAYMENT", "MEMBER_TRANSACTION", "TRANSACTION_BATCH", "WORKING_FEE"})
        ExecOne(db, QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
    // Puts every member back to the end of February, so an earlier run cannot change the month
    // from which the next one starts.
    ExecOne(db, QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-02-29'"));
    ExecOne(db, QStringLiteral("update PAYROLL_BATCH set FINALIZED = 'F'"));
    // PAYMENT_TABLE_ID is not in the column list and so stays null, which is the mark of an
    // unposted row that the bare side's work list and claim both test. The row key is the member
    // key, and the total is 43 + 15 + 20 = 78.
    ExecOne(db, QStringLiteral("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, "
                               "WORK_PERIOD, JOB_CLASS_CODE, BASIC_MONTHS, BASIC_IO_DUES, BASIC_LOCAL_DUES, "
                               "WORKING_DUES_RECEIVED, WORKING_DUES_QTY, DB_QTY, TOTAL_DEDUCTION_AMOUNT) select "
                               "M.MEMBER_TABLE_ID, M.MEMBER_TABLE_ID, 1, '2024-02-29', 'JRN', 1, 43, 15, 20, 1, 0, 78 "
                               "from MEMBER M"));
}

void Finalize_ours(benchmark::State& state) {
    // Called for its effect alone: the database has to exist before the shell and the data sets
    // name it.
    Data();
    BenchShell shell;
    TRecordFactories factories(shell);
    dues::TChargeCalcForm calc;
    calc.DatabaseName = QStringLiteral("BenchShell");
    // The calculator's clock is fixed at 15 March 2024, so the pricing does not depend on the day
    // the benchmark is run.
    calc.Today = [] { return QDate(2024, 3, 15); };
    IPayrollAmountsHost amountsHost;
    IPayrollFinalizeHost host;
    TPayrollDeductionData data;
    data.Setup(QStringLiteral("BenchShell"));
    TPayrollDeductionAmounts amounts(shell.Database(), data, calc, amountsHost);
    amounts.LocalNumber = QStringLiteral("0123");
    // The handlers go in before the loop opens the data sets, so they are in place for the first
    // rows loaded.
    amounts.InstallRowHandlers();
    TPayrollFinalize finalize(shell.Database(), data, amounts, factories, host);
    finalize.LocalNumber = QStringLiteral("0123");
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The reset replaces the rows in the database, so the batch and its payment rows have to
        // be opened again after it, in that order. All of this is kept out of the measured time.
        ResetRows();
        data.OpenBatches(QStringLiteral("BENCH"), false);
        data.OpenPaymentRows(1);
        state.ResumeTiming();
        finalize.Finalize();
        posted = finalize.SucceedCount;
    }
    // The count is overwritten on each pass, so this judges the last repetition. Without it, a run
    // that skipped rows would look fast instead of wrong.
    if (posted != kRows)
        state.SkipWithError("not every row was posted");
    data.WorkingFeeCloneSDS.Close();
    data.WorkingFeeSDS.Close();
    data.PayrollBatchSDS.Close();
    // The rate multiplies the rows by the iterations and divides by the measured time, and the
    // inversion turns that into seconds per row: 2 iterations of 1,000 rows in 4 s give 500 rows a
    // second, shown as 0.002 s.
    state.counters["time_per_row"] =
            benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Finalize_bare(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int64_t checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetRows();
        state.ResumeTiming();
        // This first transaction writes the batch, reads the work list and prepares the
        // statements. It lies within the measured time, so the bare side pays for its preparation
        // in every repetition.
        ITransaction* setup = att->startTransaction(&st.wrapper, 0, nullptr);
        BareStatement batch(att, setup, st,
                            "insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_TYPE_CODE, "
                            "RECONCILED, BATCH_PERIOD) values (gen_id(TRANSACTION_BATCH_TABLE_ID, 1), 'BENCH', 'PRD', "
                            "'F', '2024-03-31')");
        batch.Execute(setup);
        // The keys are read into memory and the cursor is closed before any posting starts, since
        // the loop below updates the same WORKING_FEE rows that this query selects by.
        BareStatement rows(att, setup, st,
                           "select W.WORKING_FEE_TABLE_ID, W.MEMBER_TABLE_ID, MPD.PAID_THRU_DATE from WORKING_FEE W "
                           "join MEMBER_PAYMENT_DATE MPD on MPD.MEMBER_TABLE_ID = W.MEMBER_TABLE_ID and "
                           "MPD.CHARGE_CODE = 'D' where W.PAYMENT_TABLE_ID is null order by W.WORKING_FEE_TABLE_ID");
        std::vector<std::pair<int, int>> work;
        rows.Open(setup);
        while (rows.Fetch())
            work.emplace_back(rows.Int(0), rows.Int(1));
        rows.Close();
        // The lock holds the row until the transaction ends, and the null test makes a row that
        // already has a payment come back empty.
        BareStatement claim(att, setup, st,
                            "select WORKING_FEE_TABLE_ID from WORKING_FEE where WORKING_FEE_TABLE_ID = ? and "
                            "PAYMENT_TABLE_ID is null with lock");
        // The keys are drawn before the row's transaction, as the program draws them.
        BareStatement keys(att, setup, st,
                           "select gen_id(TRANSACTION_TABLE_ID, 1), gen_id(PAYMENT_TABLE_ID, 1) from RDB$DATABASE");
        // gen_id with a step of 0 reads the generator without moving it, so each transaction gets
        // the key drawn for the batch above. If that insert drew 11, every row here gets 11,
        // provided nothing else draws from the generator meanwhile.
        BareStatement trans(att, setup, st,
                            "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, ACTIVITY_CODE, "
                            "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_DATE, EFFECTIVE_DATE, OFFICIAL_RECEIPT) values "
                            "(?, ?, 'X', gen_id(TRANSACTION_BATCH_TABLE_ID, 0), 'NOW', '2024-03-31', 'T')");
        BareStatement payment(att, setup, st,
                              "insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, RECEIPT_NUMBER, "
                              "PAYMENT_TYPE_CODE, PAYMENT_SOURCE_CODE, CHECK_NUMBER, PAYMENT_AMOUNT, APPLIED) values "
                              "(?, ?, 0, 'PRD', 'PRD', 'Payroll', 78, 'T')");
        // The three parameters are member, payment and transaction, in that order. The working
        // dues call below keeps the same order, so one loop can fill both; it passes the row's 20
        // where this one passes 0.
        BareStatement basic(att, setup, st,
                            "execute procedure CREATE_CHARGE('D', 'JRN', NULL, 'A', '2024-03-31', 0, 0, 0, 'T', 1, 0, "
                            "?, ?, ?, 0, '2024-03-31', NULL, NULL, 1, NULL)");
        BareStatement working(att, setup, st,
                              "execute procedure CREATE_CHARGE('W', 'JRN', NULL, 'A', '2024-03-31', 0, 0, 0, 'F', 1, "
                              "20, ?, ?, ?, 0, '2024-03-31', NULL, NULL, 1, NULL)");
        // The charge key is the generator's current value, so this has to run after the charge
        // calls of the same row and before another charge key is drawn.
        BareStatement link(att, setup, st,
                           "update WORKING_FEE set PAYMENT_TABLE_ID = ?, CHARGE_TABLE_ID = gen_id(CHARGE_TABLE_ID, 0) "
                           "where WORKING_FEE_TABLE_ID = ?");
        // The commit makes the batch row visible to the row transactions that follow. The prepared
        // statements belong to the attachment, not to this transaction, and stay usable in the
        // later ones.
        setup->commit(&st.wrapper);
        // Each row takes two transactions, one to draw its keys and one for its writes. With the
        // setup commit, 1,000 rows cost 2,001 commits in a repetition.
        for (const auto& [row, member] : work) {
            ITransaction* drawing = att->startTransaction(&st.wrapper, 0, nullptr);
            keys.Open(drawing);
            keys.Fetch();
            const int ttid = keys.Int(0);
            const int ptid = keys.Int(1);
            keys.Close();
            drawing->commit(&st.wrapper);
            ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
            claim.SetInt(0, row);
            checksum += claim.ReadAll(tra, checksum);
            trans.SetInt(0, ttid);
            trans.SetInt(1, member);
            trans.Execute(tra);
            payment.SetInt(0, ptid);
            payment.SetInt(1, ttid);
            payment.Execute(tra);
            // Basic dues come first and working dues second, so the charge key that the link reads
            // afterwards is the latest one.
            for (BareStatement* charge : {&basic, &working}) {
                charge->SetInt(0, member);
                charge->SetInt(1, ptid);
                charge->SetInt(2, ttid);
                charge->Execute(tra);
            }
            link.SetInt(0, ptid);
            link.SetInt(1, row);
            link.Execute(tra);
            tra->commit(&st.wrapper);
        }
    }
    // Uses the sum of what was read, so the compiler cannot treat the reads as having no result.
    benchmark::DoNotOptimize(checksum);
    state.counters["time_per_row"] =
            benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The iteration count is fixed because each pass rewrites all the rows. The part of the name
// before the slash pairs the two sides and has to match the name given to SetRatioGoal.
BENCHMARK(Finalize_ours)->Name("Finalize1000/ours")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Finalize_bare)->Name("Finalize1000/bare")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    // Set before the benchmarks run. If the bare side takes 2,000 ms, ours may take up to 3,000
    // ms.
    SetRatioGoal("Finalize1000", 1.5);
    return RunBenchmarks(argc, argv);
}
