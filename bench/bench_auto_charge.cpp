// An automatic charge run over 10,000 members: a monthly charge of two items, one period each, into a
// new charge batch, written in groups of 100 members (each a transaction of its own); beside the same
// rows written by bare prepared statements of the Firebird client library, also committed every 100
// members. Both sides read each member's row, union row and paid-through row, draw the charge key from the
// generator, insert the charge and its two items and move the charge-through date. The rows each side
// wrote are taken away again outside the timing, so both start from the same rows.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "activities/autocharge/AutoChargeRun.h"
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/fb/FbAttachment.h"
#include "dues/pricing/ChargeCalcForm.h"

#include <memory>

using namespace Firebird;

namespace {

// The seeding block spells the same 10,000 in its SQL text, so both must change together;
// otherwise the check after the timed loop fails or the time per member is wrong.
constexpr int kMembers = 10000;

// The two names are matched by CALC_NAME in the seeded CHARGE_TYPE_ITEM rows. Their constants add
// up to 10.00 + 7.50 = 17.50 a member, the amount the bare side writes as a literal in CHARGE.
const char* kCalcs = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [
  { "Class": "TtvnConstantCalc", "Name": "BenchIOCalc", "ConstantValue": "10.00" },
  { "Class": "TtvnConstantCalc", "Name": "BenchLUCalc", "ConstantValue": "7.50" } ] })";

// Runs one statement on the database known as "Bench", so the connection has to be made before the
// first call. ParamCheck goes off before the text is set, which lets the :i of the seeding block
// reach the server unchanged.
void Exec(const QString& sql) {
    TLiteQuery q;
    q.SetDatabaseName("Bench");
    q.ParamCheck = false;  // the block's variables are not parameters
    q.SetSQLText(sql);
    q.ExecSQL();
}

// The database is declared after the file and is therefore destroyed first: the connection is gone
// before the file it uses.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE, DATE_VARIABLE_TYPE) "
             "values ('D', 'Dues', 'T', 'M')");
        int item = 0;
        // The items are numbered in list order by ++item: BenchIOCalc becomes item 1 and
        // BenchLUCalc item 2, both under charge 'D'.
        for (const char* calc : {"BenchIOCalc", "BenchLUCalc"})
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, "
                                "DATE_VARIABLE_TYPE) values ('D', %1, 'T', '%2', 'M')")
                     .arg(++item)
                     .arg(QString::fromLatin1(calc)));
        // The member query is stored as text inside an SQL literal, hence the doubled quotes:
        // ''D'' is kept as 'D'. It has no date condition of its own, while the bare side's query
        // does.
        Exec("insert into AUTO_CHARGE (AUTO_CHARGE_CODE, DESCRIPTION, CHARGE_CODE, CHARGE_QUERY, METHOD) values "
             "('DUES', 'Bench dues', 'D', 'select MEMBER.MEMBER_TABLE_ID, MEMBER_PAYMENT_DATE.CHARGE_THRU_DATE, "
             "MEMBER_PAYMENT_DATE.PAID_THRU_DATE from MEMBER join MEMBER_PAYMENT_DATE on "
             "MEMBER_PAYMENT_DATE.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID where MEMBER_PAYMENT_DATE.CHARGE_CODE = ''D'' "
             "order by MEMBER.MEMBER_TABLE_ID', 'N')");
        // Batch 1 is for the bare side, which writes its number as a literal. Reset spares this
        // batch and deletes the others.
        Exec("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE, RECONCILED) values (1, 'BARE', 'F')");
        // One block on the server seeds all the members without a round trip for each row. Member
        // 1 gets the ID '000-0' + '00001' = '000-000001'. Charged through 2024-05-31, each member
        // is one monthly period short of 2024-06-30.
        Exec("execute block as declare variable i integer = 1; begin "
             "while (i <= 10000) do begin "
             "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, "
             "LAST_NAME, FIRST_NAME, INACTIVE_RECORD) values "
             "(:i, '000-0' || lpad(:i, 5, '0'), 'C' || :i, 'A', 'A', 'MEMBER', 'BENCH', 'F'); "
             "insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:i); "
             "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) "
             "values (:i, 'D', '2024-05-31', '2024-05-31'); "
             "i = i + 1; end end");
    }
    // Takes the charges of a run away again.
    void Reset() {
        // Items go before their charges and charges before their batches, so no row is left
        // pointing at a deleted one.
        Exec("delete from CHARGE_ITEM");
        Exec("delete from CHARGE");
        Exec("delete from CHARGE_BATCH where CHARGE_BATCH_TABLE_ID <> 1");
        // Without this step a second run would find the members already charged through June, and
        // the bare query, which asks for dates up to 2024-05-31, would return nobody.
        Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-05-31', CHARGE_AMOUNT = NULL");
    }
};

// The database is built and seeded on the first call and shared by both benchmarks. Each calls
// this ahead of its timed loop, which keeps the seeding out of the figures.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Up to June 2024, as the person answers the dialog.
struct BatchHost : activities::IAutoChargeHost {
    // Fills in the dialog's fields and returns true in place of a person. The period end
    // 2024-06-30 and the charge date 2024-06-15 are also literals in the bare inserts, so a change
    // here has to be made there too.
    bool AskQuantityDate(activities::TAutoChargeDialog& dialog) override {
        dialog.UpToPeriod = true;
        dialog.Period = QDate(2024, 6, 30);
        dialog.ChargeDateTime = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
        return true;
    }
};

void AutoCharge_ours(benchmark::State& state) {
    TDatabase& db = *Data().database;
    int charged = 0;
    for (auto _ : state) {
        // Host and run are made anew in each pass, and loading the calculation definitions is part
        // of the measured time. The host is declared first because the run is constructed with it
        // and must not outlive it.
        BatchHost host;
        activities::TAutoChargeRun run(db, host);
        run.Calculator().LoadCalcDefinitions(kCalcs);
        run.BatchOwner = QStringLiteral("BENCH");
        const activities::TAutoChargeResult result = run.Run(QStringLiteral("DUES"));
        charged = result.ChargesWritten;
        state.PauseTiming();
        Data().Reset();
        state.ResumeTiming();
    }
    // Guards the figure: a run that skipped members would look fast, so it is reported as an error
    // instead.
    if (charged != kMembers)
        state.SkipWithError("not every member was charged");
    // An inverted rate gives timed seconds divided by members times passes: 20 s for one pass is
    // 20 / 10,000 = 0.002 s a member.
    state.counters["time_per_member"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void AutoCharge_bare(benchmark::State& state) {
    Data();
    // The attachment is borrowed from the shared database, so both sides work over the same
    // connection and nothing is released here.
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        {
            // The statements are prepared inside the timed loop and live in an inner block, which
            // destroys them before the last commit. Being prepared on the attachment, they keep
            // working in each later transaction handed to them.
            BareStatement members(att, tra, st,
                                  "select MEMBER.MEMBER_TABLE_ID, MEMBER_PAYMENT_DATE.CHARGE_THRU_DATE from MEMBER join "
                                  "MEMBER_PAYMENT_DATE on MEMBER_PAYMENT_DATE.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID "
                                  "where MEMBER_PAYMENT_DATE.CHARGE_CODE = 'D' and MEMBER_PAYMENT_DATE.CHARGE_THRU_DATE <= "
                                  "'2024-05-31' order by MEMBER.MEMBER_TABLE_ID");
            BareStatement member(att, tra, st, "select * from MEMBER where MEMBER_TABLE_ID = ?");
            BareStatement union_(att, tra, st, "select * from MEMBER_UNION where MEMBER_TABLE_ID = ?");
            // Setting the column to itself changes no value but makes this transaction the row's
            // writer, so no other can alter the dates between the read that follows and the
            // commit.
            BareStatement lock(att, tra, st,
                               "update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = CHARGE_THRU_DATE "
                               "where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'");
            BareStatement paidThru(att, tra, st,
                                   "select CHARGE_THRU_DATE, PAID_THRU_DATE from MEMBER_PAYMENT_DATE "
                                   "where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'");
            // RDB$DATABASE holds exactly one row, so one execution draws exactly one key.
            BareStatement key(att, tra, st, "select gen_id(CHARGE_TABLE_ID, 1) from RDB$DATABASE");
            BareStatement charge(att, tra, st,
                                 "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_BATCH_TABLE_ID, CHARGE_CODE, "
                                 "CHARGE_DATE, CHARGE_PERIOD, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) "
                                 "values (?, ?, 1, 'D', '2024-06-15', '2024-06-30', 1, 17.50, '2024-06-30', 'F')");
            BareStatement item(att, tra, st,
                               "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_QUANTITY, ITEM_AMOUNT, "
                               "MEMBER_TABLE_ID, CHARGE_CODE) values (?, ?, 1, 10.00, ?, 'D')");
            BareStatement moved(att, tra, st,
                                "update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-06-30', CHARGE_AMOUNT = 17.50 "
                                "where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'");
            // The member numbers are collected before any writing, because the commits in the loop
            // below would close a cursor still open on the list.
            std::vector<int> ids;
            members.Open(tra);
            while (members.Fetch())
                ids.push_back(members.Int(0));
            members.Close();
            tra->commit(&st.wrapper);
            tra = att->startTransaction(&st.wrapper, 0, nullptr);
            // Sums up what is read; handing it to DoNotOptimize afterwards keeps the reads from
            // counting as unused work.
            int64_t checksum = 0;
            int done = 0;
            for (int m : ids) {
                // The order matters: the row is locked before its dates are read, and the key is
                // drawn before the charge and its two items, which share it.
                member.SetInt(0, m);
                member.ReadAll(tra, checksum);
                union_.SetInt(0, m);
                union_.ReadAll(tra, checksum);
                lock.SetInt(0, m);
                lock.Execute(tra);
                paidThru.SetInt(0, m);
                paidThru.ReadAll(tra, checksum);
                key.Open(tra);
                key.Fetch();
                const int chargeKey = key.Int(0);
                key.Close();
                charge.SetInt(0, chargeKey);
                charge.SetInt(1, m);
                charge.Execute(tra);
                for (int n = 1; n <= 2; ++n) {
                    item.SetInt(0, chargeKey);
                    item.SetInt(1, n);
                    item.SetInt(2, m);
                    item.Execute(tra);
                }
                moved.SetInt(0, m);
                moved.Execute(tra);
                // 10,000 members make 100 commits here. The last one opens a transaction that
                // stays empty, and the commit after the block ends it.
                if (++done % 100 == 0) {
                    tra->commit(&st.wrapper);
                    tra = att->startTransaction(&st.wrapper, 0, nullptr);
                }
            }
            benchmark::DoNotOptimize(checksum);
        }
        tra->commit(&st.wrapper);
        state.PauseTiming();
        Data().Reset();
        state.ResumeTiming();
    }
    state.counters["time_per_member"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One pass each, since a pass writes 10,000 charges and has to be undone afterwards.
BENCHMARK(AutoCharge_ours)->Name("AutoCharge10000/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AutoCharge_bare)->Name("AutoCharge10000/bare")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The goal is keyed by the part of the registered names before the slash, so renaming the
    // benchmarks means changing it here as well.
    SetRatioGoal("AutoCharge10000", 3.0);
    return RunBenchmarks(argc, argv);
}
