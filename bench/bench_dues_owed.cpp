// What 1,000 members owe in basic dues: for each, the months and amount owed up to the target
// (GetDuesOwedInfo, 12 months behind) and the same 12 months split by receiver (GetMeBasicDuesOwed),
// through the edition calculator; beside the same procedure run twice per member by one bare prepared
// statement of the Firebird client library.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "dues/pricing/ChargeCalcForm.h"

#include <QElapsedTimer>
#include <cstdio>
#include <memory>

using namespace Firebird;

namespace {

using namespace dues;

constexpr int kMembers = 1000;
// Twelve months lie between the two dates. The bare statement has that 12 written into its SQL, so
// a change to either date has to be made there as well.
const QDate kPaidThru(2023, 3, 31);
const QDate kTarget(2024, 3, 31);

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    // Sets up one monthly charge type with three items. Items 1 and 2 cost 22.00 and 21.00 for
    // everyone; item 3 goes by a lookup value, 15.00 for 'JRN' and 12.00 under 'DEFAULT'. A month
    // thus comes to 58.00 for 'JRN' and 55.00 for a class with no row of its own. The formulas
    // take effect on 2023-01-01, before the first month owed, so one price holds for all twelve.
    Shared() {
        database = file.Connect();
        const char* rows[] = {
            "insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE) values ('D', 'M')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE, IO_CODE) values ('D', 1, 'IO PER CAPITA', 'T', 'T', 'F', '1')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE, IO_CODE) values ('D', 2, 'IO PENSION', 'T', 'T', 'F', '3')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('D', 3, 'LOCAL DUES', 'T', 'T', 'T')",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 1, 'DEFAULT', '2023-01-01', 'A', 22.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 2, 'DEFAULT', '2023-01-01', 'A', 21.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'JRN', '2023-01-01', 'A', 15.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'DEFAULT', '2023-01-01', 'A', 12.00)",
        };
        for (const char* sql : rows) {
            TLiteQuery q;
            q.SetDatabaseName("Bench");
            q.SetSQLText(QString::fromLatin1(sql));
            q.ExecSQL();
        }
    }
};

// Both benchmarks call this before their loops, so the connection and the inserts are not timed.
Shared& Data() {
    static Shared shared;
    return shared;
}

void DuesOwed_ours(benchmark::State& state) {
    Data();
    TChargeCalcForm calc;
    calc.DatabaseName = "Bench";
    TMoney total;
    for (auto _ : state) {
        // Starts from zero in each pass, so the check after the loop sees the total of one pass,
        // however many were run.
        total = TMoney();
        for (int member = 1; member <= kMembers; ++member) {
            // Odd keys are 'JRN' and even ones 'HLP', 500 of each. 'HLP' has no formula, so it
            // takes the default price.
            const QString jobClass = member % 2 ? QStringLiteral("JRN") : QStringLiteral("HLP");
            const TChargeOwedRecord owed =
                calc.GetDuesOwedInfo(kPaidThru, jobClass, QString(), "A", TMoney(), 0, member, kTarget);
            // Needs the result of the call before it: the quantity owed, here 12, sets how many
            // months are split by receiver.
            const TBasicDuesAmountsRecord split =
                calc.GetMeBasicDuesOwed(kPaidThru, jobClass, QString(), "A", TMoney(), 0, owed.QuantityOwed, member);
            // Both answers cover the same months, so they count twice. For a 'JRN' member each is
            // 12 * 58.00 = 696.00, together 1,392.00; a whole pass comes to 1,356,000.00.
            total += owed.AmountOwed + split.TotalAmount;
        }
    }
    // 500 members at 58.00 and 500 at 55.00 a month, twelve months, asked twice.
    if (total != TMoney::FromUnits(2 * 12 * (500 * 58 + 500 * 55)))
        state.SkipWithError("the amounts owed are wrong");
    // The flags scale the count by the iterations, divide by the time and invert the result, which
    // leaves seconds per member: a pass of 50 ms shows as 50 microseconds.
    state.counters["time_per_member"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DuesOwed_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // One transaction serves for preparing and for every run, and is committed after the loop, so
    // the timing holds no start or commit.
    ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
    // The inner cast makes the first parameter a text of 10 characters, the length of an ISO date
    // such as 2023-03-31, and the outer one turns it into a date. The parameters are numbered in
    // order of their question marks, so the member is number 3 despite the constants between.
    BareStatement basic(att, tra, st,
                        "select * from GET_BASIC_DUES(cast(cast(? as varchar(10)) as date), ?, ?, 'A', 0, 0, 0, "
                        "12, ?, '')");
    int64_t checksum = 0;
    for (auto _ : state) {
        for (int member = 1; member <= kMembers; ++member) {
            // Two runs for each member stand against the two calls of the calculator.
            for (int ask = 0; ask < 2; ++ask) {
                basic.SetText(0, kPaidThru.toString(Qt::ISODate));
                basic.SetText(1, member % 2 ? QStringLiteral("JRN") : QStringLiteral("HLP"));
                basic.SetText(2, QString());
                basic.SetInt(3, member);
                basic.ReadAll(tra, checksum);
            }
        }
    }
    tra->commit(&st.wrapper);
    benchmark::DoNotOptimize(checksum);
}

BENCHMARK(DuesOwed_ours)->Name("DuesOwed1000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DuesOwed_bare)->Name("DuesOwed1000/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The calculator may take one and a half times as long as the bare procedure calls.
    SetRatioGoal("DuesOwed1000", 1.5);
    return RunBenchmarks(argc, argv);
}
