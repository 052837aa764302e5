// A billing run over 5,000 active members, each owing five months of basic dues (IO and local parts),
// reinstatement and two unpaid charges: the statements built by TBillingRun into the work tables;
// beside the same reads, procedure calls and work-table inserts by bare prepared statements of the
// Firebird client library in one transaction.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "entry/billing/BillingRun.h"

#include <memory>

using namespace Firebird;

namespace {

// Used for the check and the per-member counter only. The seeding block has its own 5000 written
// into the SQL, so both must be changed together.
constexpr int kMembers = 5000;
// The period for all settings. Seeded members are paid through 2023-10-31, so November to March
// are open, which gives the five months that the bare statements pass as a literal 5.
const QDate kMarch(2024, 3, 31);

// Reaches the database by its name, not through a connection object, so Shared has to connect
// before the first call.
void Run(const char* sql) {
    TLiteQuery q;
    q.SetDatabaseName("Bench");
    q.ParamCheck = false;  // the set-up block's own variables
    q.SetSQLText(QString::fromLatin1(sql));
    q.ExecSQL();
}

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        // Run in array order, so charge types stand before their items, items before their
        // formulas, and all of them before the members. Each member n gets one paid-through date
        // and two unapplied charges numbered 2n and 2n + 1: member 1 has 2 and 3, member 5000 has
        // 10000 and 10001, so no two members share an id. The constant amounts are 43.00 and 15.00
        // for the two items of D, 50.00 and 25.00 for reinstatement; the open charges are 4.00 and
        // 7.50.
        const char* rows[] = {
            "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('D', 'DUES', 'M')",
            "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('R-IO', 'REINST IO', 'O')",
            "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('R-LU', 'REINST LU', 'O')",
            "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('AS', 'ASSESSMENT', 'O')",
            "insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('F', 'FINE', 'O')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE, IO_CODE) values ('D', 1, 'T', 'T', 'F', '1')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('D', 3, 'T', 'T', 'T')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('R-IO', 1, 'T', 'T', 'F')",
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
            "USE_LOOKUP_VALUE) values ('R-LU', 1, 'T', 'T', 'F')",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 1, 'DEFAULT', '2023-01-01', 'A', 43.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'DEFAULT', '2023-01-01', 'A', 15.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('R-IO', 1, 'DEFAULT', '2023-01-01', 'A', 50.00)",
            "insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
            "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('R-LU', 1, 'DEFAULT', '2023-01-01', 'A', 25.00)",
            "execute block as declare variable n integer = 1; begin while (n <= 5000) do begin "
            "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, "
            "JOB_CLASS_CODE, CARD_NUMBER, CREDIT_BALANCE, ADDRESS_1, CITY, STATE, ZIP) values (:n, 'MEMBER' || :n, "
            "'ANN', 'A', 'A', 'JRN', 'C' || :n, 0, '1 Main St', 'Tromso', 'NO', '9000'); "
            "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (:n, 'D', "
            "'2023-10-31'); "
            "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, "
            "PAID_THRU_DATE, APPLIED) values (:n * 2, :n, 'AS', '2024-01-10', 4.00, '2024-01-31', 'F'); "
            "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, "
            "PAID_THRU_DATE, APPLIED) values (:n * 2 + 1, :n, 'F', '2024-02-10', 7.50, '2024-02-29', 'F'); "
            "n = n + 1; end end",
        };
        for (const char* sql : rows)
            Run(sql);
    }
};

// Seeds on first use and then hands both benchmarks the same members and the same connection.
Shared& Data() {
    static Shared shared;
    return shared;
}

void Billing_ours(benchmark::State& state) {
    Data();
    TBillingDefinition definition;
    definition.IncludeReinstatement = true;
    TBillingRunSettings settings;
    // All periods are set to the same date, so dues, reinstatement and working dues are billed up
    // to the same month.
    settings.BasicDuesPeriod = settings.ReinstatementPeriod = settings.WorkingDuesPeriod = kMarch;
    settings.WorkingPeriod = kMarch;
    TBillingRun run(*Data().database);
    int statements = 0;
    // Each pass overwrites the count, so the check after the loop judges the last one.
    for (auto _ : state)
        statements = run.Build(definition, settings).Statements;
    // Clears the run's work rows after timing, so the bare benchmark does not have to work beside
    // them.
    run.DeleteWorkRows();
    if (statements != kMembers)
        state.SkipWithError("not every member got a statement");
    // The library multiplies the value by the iterations and divides by the time, and the invert
    // flag turns the rate over into seconds per member. Two passes in 10 seconds give 5000 x 2 /
    // 10 = 1000 members a second, shown as 0.001.
    state.counters["time_per_member"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Billing_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // One transaction spans all passes and is rolled back at the end. The statements are prepared
    // in it before the loop, so their preparation is not measured.
    ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement clearMaster(att, tra, st, "delete from AUTO_BILLING_TEMP_MASTER where REPORT_ID = ?");
    BareStatement clearDetail(att, tra, st, "delete from AUTO_BILLING_TEMP_DETAIL where REPORT_ID = ?");
    BareStatement list(att, tra, st,
                       "select M.MEMBER_TABLE_ID from MEMBER M left join MEMBER_PAYMENT_DATE MPD on "
                       "MPD.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and MPD.CHARGE_CODE = 'D' where M.MEMBER_STATUS_CODE = 'A'");
    BareStatement info(att, tra, st,
                       "select MEMBER_ID, JOB_CLASS_CODE, MEMBER_TYPE_CODE, LAST_NAME, FIRST_NAME, NAME_SUFFIX, MI, "
                       "CARD_NUMBER, ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, PLUS_4, CREDIT_BALANCE, SYSTEM_COUNCIL_ID, "
                       "HOME_E_MAIL from MEMBER where MEMBER_TABLE_ID = ?");
    BareStatement dates(att, tra, st,
                        "select CHARGE_CODE, PAID_THRU_DATE, PAID_THRU_COUNT from MEMBER_PAYMENT_DATE where "
                        "MEMBER_TABLE_ID = ?");
    // Date, job class and month count are literals that match the seeded members; the member id is
    // the one value that changes.
    BareStatement lu(att, tra, st,
                     "select LU_DUES_AMOUNT from GET_LU_DUES('2023-10-31', 'JRN', null, null, null, 5, ?, null, 'A')");
    // Has no parameters, as the inputs are the same for all seeded members. It is still read once
    // per member in the loop.
    BareStatement io(att, tra, st, "select IO_DUES_AMOUNT from GET_IO_DUES('2023-10-31', 'A', 5)");
    // Parameter 0 is the charge code and parameter 1 the member, although they stand far apart in
    // the call.
    BareStatement charge(att, tra, st,
                         "select CHARGE_AMOUNT from GET_CHARGE_AMOUNT(?, 'A', null, 'JRN', '2024-03-31', null, null, "
                         "null, ?, null)");
    BareStatement unpaid(att, tra, st,
                         "select C.CHARGE_CODE, CT.DESCRIPTION, C.CHARGE_AMOUNT, C.PAID_THRU_DATE from CHARGE C left "
                         "join CHARGE_TYPE CT on CT.CHARGE_CODE = C.CHARGE_CODE where C.MEMBER_TABLE_ID = ? and "
                         "C.APPLIED = 'F' order by C.CHARGE_DATE, C.CHARGE_TABLE_ID");
    // Dates and totals in the two inserts are fixed values: what is measured is the cost of
    // writing the rows, not of working out the bill.
    BareStatement master(att, tra, st,
                         "insert into AUTO_BILLING_TEMP_MASTER (REPORT_ID, MEMBER_TABLE_ID, FULL_NAME, ADDRESS, "
                         "BASIC_DUES_PAID_THRU, TOTAL_OWED, SORT_FIELD) values (?, ?, ?, ?, '2023-10-31', 337.50, ?)");
    BareStatement detail(att, tra, st,
                         "insert into AUTO_BILLING_TEMP_DETAIL (REPORT_ID, MEMBER_TABLE_ID, CHARGE_CODE, "
                         "CHARGE_DESCRIPTION, CHARGE_PERIOD, CHARGE_AMOUNT) values (?, ?, ?, ?, '2024-03-31', 10)");
    int64_t checksum = 0;
    // The id is lowered after the clearing and before the writing, so each pass deletes what the
    // one before it wrote: the first clears -1000 and writes -1001, the second clears -1001 and
    // writes -1002.
    int report = -1000;
    for (auto _ : state) {
        clearMaster.SetInt(0, report);
        clearMaster.Execute(tra);
        clearDetail.SetInt(0, report);
        clearDetail.Execute(tra);
        --report;
        // Ids are collected and the cursor closed before the work on the members starts, so the
        // list is not held open across the thousands of calls that follow.
        std::vector<int> members;
        list.Open(tra);
        while (list.Fetch())
            members.push_back(list.Int(0));
        list.Close();
        // Seven reads and seven inserts per member: details, paid dates, local dues, IO dues, two
        // reinstatement amounts and the unpaid charges, then one master row and six detail rows.
        // Over 5,000 members this makes 70,000 statements in a pass.
        for (const int m : members) {
            info.SetInt(0, m);
            info.ReadAll(tra, checksum);
            dates.SetInt(0, m);
            dates.ReadAll(tra, checksum);
            lu.SetInt(0, m);
            lu.ReadAll(tra, checksum);
            io.ReadAll(tra, checksum);
            for (const char* code : {"R-IO", "R-LU"}) {
                charge.SetText(0, QString::fromLatin1(code));
                charge.SetInt(1, m);
                charge.ReadAll(tra, checksum);
            }
            unpaid.SetInt(0, m);
            unpaid.ReadAll(tra, checksum);
            master.SetInt(0, report);
            master.SetInt(1, m);
            master.SetText(2, QStringLiteral("ANN MEMBER%1").arg(m));
            master.SetText(3, QStringLiteral("1 Main St \r\nTromso  NO 9000"));
            // A place marker that occurs twice is filled in both places by one arg call: member 7
            // gives "MEMBER7, ANN7".
            master.SetText(4, QStringLiteral("MEMBER%1, ANN%1").arg(m));
            master.Execute(tra);
            // One line for each part of the bill: two for dues, two for reinstatement, two for the
            // open charges. The description is the same text on all of them, so each insert
            // carries a similar load.
            for (const char* code : {"D", "D3", "R-IO", "R-LU", "AS", "F"}) {
                detail.SetInt(0, report);
                detail.SetInt(1, m);
                detail.SetText(2, QString::fromLatin1(code));
                detail.SetText(3, QStringLiteral("Basic Dues IO (5 months)"));
                detail.Execute(tra);
            }
        }
    }
    // Nothing written here is kept: the work tables return to the state they had before this
    // benchmark. The rollback falls outside the measured loop.
    tra->rollback(&st.wrapper);
    benchmark::DoNotOptimize(checksum);
}

// Two passes are fixed, which also means that the bare run once clears a full set of rows from the
// pass before.
BENCHMARK(Billing_ours)->Name("Billing5000/ours")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Billing_bare)->Name("Billing5000/bare")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("Billing5000", 2.0);
    return RunBenchmarks(argc, argv);
}
