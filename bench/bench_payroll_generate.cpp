// Generating 2,000 payroll-deduction rows from an import set as "Auto-Generate" does: each line's
// member found by its SSN, the row filled from member and batch, its amounts computed and the
// imported amount applied, the row saved (a WORKING_FEE insert); beside the same member reads and
// WORKING_FEE inserts by bare prepared statements of the Firebird client library. The goal is under
// 15 ms a row; the ratio is printed.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/fb/FbAttachment.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "entry/payroll/generate/PayrollGeneratePayments.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <cstdio>
#include <memory>

using namespace Firebird;

namespace {

// One import line is made for each member, and the check after the run expects 68 × 2,000 =
// 136,000 in all.
constexpr int kMembers = 2000;

// Builds the dashed form that is stored in MEMBER_ID. Member 2000 gives the digits 100002000 and
// so 100-00-2000, eleven characters, which is the width of the import set's MemberID field.
QString SSN(int member) {
    const QString d = QStringLiteral("%1").arg(100000000 + member, 9, 10, QLatin1Char('0'));
    return d.left(3) + u'-' + d.mid(3, 2) + u'-' + d.mid(5);
}

// Holds the data for both sides. The connection is declared after the file and is therefore closed
// before the file goes.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        // The prices are chosen to add up to the imported amount: 43 and 15 for the two items of
        // 'D', 4 for 'AS' and 6 for 'PK', 68 in all. The batch names 'AS' and 'PK' as its two
        // extra charges, one of each, and leaves working dues out. A change to any formula here
        // has to be carried into the import amount, the check and the bare insert.
        const char* rows[] = {
            "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE) values ('D', 'M')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE, IO_CODE) values ('D', 1, 'IO PER CAPITA', 'T', 'T', 'F', '1')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('D', 3, 'LOCAL DUES', 'T', 'T', 'T')",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 1, 'DEFAULT', '2023-01-01', 'A', 43.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'DEFAULT', '2023-01-01', 'A', 15.00)",
            "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('AS', 'O', 'T')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('AS', 1, 'T', 'T', 'F')",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('AS', 1, 'DEFAULT', '2000-01-01', 'A', 4.00)",
            "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('PK', 'O', 'T')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('PK', 1, 'T', 'T', 'F')",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('PK', 1, 'DEFAULT', '2000-01-01', 'A', 6.00)",
            "insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
            "REPORT_PERIOD, INCLUDE_BASIC_DUES, INCLUDE_WORKING_DUES, INCLUDE_DBS, DEDUCTION_METHOD_CODE, BASIC_MONTHS, "
            "CHARGE_1_CODE, CHARGE_2_CODE, CHARGE_1_QTY, CHARGE_2_QTY) values (1, 'F', 'BENCH', 'BENCH', '2024-02-29', "
            "'2024-03-31', 'T', 'F', 'F', 'A', 1, 'AS', 'PK', 1, 1)",
        };
        for (const char* sql : rows)
            ExecOne(*database, QString::fromLatin1(sql));
        // Keys run from 1 without gaps, which lets the bare side use its loop counter as the
        // member key.
        for (int member = 1; member <= kMembers; ++member) {
            ExecOne(*database,
                    QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, LAST_NAME_MIXED, "
                                   "FIRST_NAME_MIXED, LOCAL_CODE, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, "
                                   "JOB_CLASS_CODE) values (:ID, :SSN, 'MEMBER', 'Member', 'Bench', '0123', 'A', 'A', "
                                   ":CARD, 'JRN')"),
                    {{QStringLiteral("ID"), member},
                     {QStringLiteral("SSN"), SSN(member)},
                     {QStringLiteral("CARD"), QString::number(5000 + member)}});
            // Paid through the end of February, the batch's work period, so all members start from
            // the same month.
            ExecOne(*database,
                    QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
                                   "values (:ID, 'D', '2024-02-29')"),
                    {{QStringLiteral("ID"), member}});
        }
    }
};

// Built on the first call and shared by both benchmarks, each of which calls it before its timed
// loop.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Both sides save their rows in WORKING_FEE, so emptying it is enough to start a repetition. It is
// called while the timer is paused.
void ClearRows() { ExecOne(*Data().database, QStringLiteral("delete from WORKING_FEE")); }

void PayrollGenerate_ours(benchmark::State& state) {
    Shared& shared = Data();
    dues::TChargeCalcForm calc;
    calc.DatabaseName = QStringLiteral("Bench");
    IPayrollAmountsHost host;
    TPayrollDeductionData data;
    data.Setup(QStringLiteral("Bench"));
    TPayrollDeductionAmounts amounts(*shared.database, data, calc, host);
    amounts.LocalNumber = QStringLiteral("0123");
    // The row handlers are installed before the batch and payment rows are opened, so no row is
    // loaded or added without them.
    amounts.InstallRowHandlers();
    data.OpenBatches(QStringLiteral("BENCH"), false);
    TPayrollMemberLookup lookup(*shared.database);
    IPayrollGenerateHost generateHost;
    TPayrollGeneratePayments generation(*shared.database, data, amounts, lookup, generateHost);
    // The import set as the import leaves it: member id, amount and the never-filled member key.
    TClientDataSet import;
    import.FieldDefs().Add(QStringLiteral("MemberID"), TFieldType::ftString, 11);
    import.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftCurrency);
    import.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
    import.CreateDataSet();
    // The import set is filled once and serves every repetition. Each line carries 68, exactly
    // what the batch's charges come to, so applying the imported amount leaves nothing over or
    // short.
    for (int member = 1; member <= kMembers; ++member) {
        import.Append();
        import.FieldByName(QStringLiteral("MemberID"))->SetAsString(SSN(member));
        import.FieldByName(QStringLiteral("Amount"))->SetAsCurrency(TMoney::FromUnits(68));
        import.Post();
    }
    int missed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows();
        // Opened after the delete, so the set starts empty and holds no rows of the previous
        // repetition.
        data.OpenPaymentRows(1);
        state.ResumeTiming();
        // Pairs the import set's MemberID field with the MEMBER_ID column of the member table. The
        // result is the number of lines missed, which must be 0 here because every line was made
        // from a seeded member.
        missed = generation.GeneratePaymentRows(import, QStringLiteral("MemberID"), QStringLiteral("MEMBER_ID"),
                                                TGenerationSource::ImportFile);
    }
    // The total is read back from the database, so it proves that the rows were saved and not just
    // held in the data set. Comparing doubles for equality works because 136,000 is a whole number
    // that a double holds exactly.
    const QVariant total = SelectOne(*shared.database, QStringLiteral("select cast(sum(TOTAL_DEDUCTION_AMOUNT) as double precision) from WORKING_FEE"));
    if (missed != 0 || total.toDouble() != 68.0 * kMembers)
        state.SkipWithError(QStringLiteral("the generated rows are wrong: %1 missed, %2 in all")
                                    .arg(missed)
                                    .arg(total.toString())
                                    .toStdString()
                                    .c_str());
    // Comes out as seconds per row: 3 iterations of 2,000 rows in 12 s are 500 rows a second,
    // inverted to 0.002 s. The 15 ms goal is read from this figure.
    state.counters["time_per_row"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    import.Close();
}

void PayrollGenerate_bare(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int64_t checksum = 0;
    // Lives outside the loop, so the keys keep rising from one repetition to the next: 1,000,001
    // to 1,002,000 in the first, up to 1,006,000 after the third.
    int key = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows();
        state.ResumeTiming();
        // All 2,000 rows share one transaction. Starting it, preparing both statements and the
        // final commit are part of the measured time.
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // The outer join returns a member even without a 'D' row, with a null date, so a missing
        // paid-through row would not hide the member.
        BareStatement member(att, tra, st,
                             "Select M.LAST_NAME_MIXED, M.FIRST_NAME_MIXED, M.JOB_CLASS_CODE, M.MEMBER_STATUS_CODE, "
                             "M.LOCAL_CODE, M.MEMBER_TYPE_CODE, M.CARD_NUMBER, MPD.PAID_THRU_DATE FROM MEMBER M "
                             "LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPD on MPD.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and "
                             "MPD.CHARGE_CODE = 'D' where M.MEMBER_ID = ?");
        // The amounts are constants that match what the other side computes, 43 + 15 + 4 + 6 = 68.
        // The two parameters are the row key and the member key.
        BareStatement insert(att, tra, st,
                             "insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, "
                             "WORK_PERIOD, JOB_CLASS_CODE, BASIC_MONTHS, BASIC_IO_DUES, BASIC_LOCAL_DUES, CHARGE_1_AMT, "
                             "CHARGE_2_AMT, TOTAL_DEDUCTION_AMOUNT) values (?, ?, 1, '2024-02-29', 'JRN', 1, 43, 15, 4, "
                             "6, 68)");
        for (int m = 1; m <= kMembers; ++m) {
            member.SetText(0, SSN(m));
            // Reads the whole result and adds it to the checksum, so the fetch is really carried
            // out. The cursor's data is not needed for the insert that follows.
            member.ReadAll(tra, checksum);
            insert.SetInt(0, ++key);
            insert.SetInt(1, m);
            insert.Execute(tra);
        }
        // The rows stay in the table after this, and the next ClearRows removes them outside the
        // measured time.
        tra->commit(&st.wrapper);
    }
    benchmark::DoNotOptimize(checksum);
}

// The count is fixed at three passes, each over all 2,000 members, so both sides do the same
// amount of work.
BENCHMARK(PayrollGenerate_ours)->Name("PayrollGenerate2000/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PayrollGenerate_bare)->Name("PayrollGenerate2000/bare")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The goal is a time per row (time_per_row under 15 ms), not a ratio: the bare side prices nothing.
int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
