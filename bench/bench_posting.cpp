// A posting run of 5,000 members in one caller's transaction: per member the transaction (with its
// changed-record detail), a payment and one 'D' charge of one month priced by the edition calculator
// with three items, and the member's dues row moved on; beside the same rows written by bare prepared
// statements of the Firebird client library (random keys on both sides, as the engine makes them).
// Each side rolls its run back, so every repetition
// starts from the same rows.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/TransactionScope.h"
#include "db/fb/FbAttachment.h"
#include "dues/posting/TransMakerForm.h"
#include "dues/pricing/ChargeCalcForm.h"

#include <memory>
#include <random>

using namespace Firebird;

namespace {

using namespace dues;

// The fixture's block that creates the members has 5000 written into its text, so both numbers
// have to be changed together.
constexpr int kMembers = 5000;

// One month of the charge costs 10.00 + 5.00 + 2.50 = 17.50. The names are what the CALC_NAME
// column of the charge items refers to, so each has to be spelled the same in both places.
const char* kCalcs = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1, "Components": [
  { "Class": "TtvnConstantCalc", "Name": "BenchIOCalc", "ConstantValue": "10.00" },
  { "Class": "TtvnConstantCalc", "Name": "BenchLUCalc", "ConstantValue": "5.00" },
  { "Class": "TtvnConstantCalc", "Name": "BenchSCCalc", "ConstantValue": "2.50" } ] })";

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        // Runs one statement through the connection registered as "Bench", which is why the
        // database has to be connected before the first call.
        auto exec = [](const QString& sql) {
            TLiteQuery q;
            q.SetDatabaseName("Bench");
            q.ParamCheck = false;  // the block's variables are not parameters
            q.SetSQLText(sql);
            q.ExecSQL();
        };
        exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE) values ('D', 'T', 'M')");
        // Numbers the items in list order: BenchIOCalc becomes item 1, BenchLUCalc item 2 and
        // BenchSCCalc item 3.
        int item = 0;
        for (const char* calc : {"BenchIOCalc", "BenchLUCalc", "BenchSCCalc"})
            exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, "
                                "DATE_VARIABLE_TYPE) values ('D', %1, 'T', '%2', 'M')")
                     .arg(++item)
                     .arg(QString::fromLatin1(calc)));
        // The batch that the bare side's transactions and charges point to by the fixed key 1.
        exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
             "values (1, 'BARE', '2024-03-31', 'F')");
        // All members are made in one block on the server, which saves a round trip for each row.
        // The padding gives ids such as 000-00-0001 and holds for up to 9,999 members, as lpad
        // cuts longer numbers to four characters. Dues start out charged and paid through December
        // 2023, so the next month to charge is January 2024.
        exec("execute block as declare variable i integer = 1; begin "
             "while (i <= 5000) do begin "
             "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, "
             "LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, INACTIVE_RECORD) values "
             "(:i, '000-00-' || lpad(:i, 4, '0'), 'C' || :i, 'A', 'A', 'MEMBER', 'BENCH', 'Member', 'Bench', 'F'); "
             "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) "
             "values (:i, 'D', '2023-12-31', '2023-12-31'); "
             "i = i + 1; end end");
    }
};

// Built once, on the first call, and reached by both benchmarks before their loops. Since each
// side rolls back, the rows need no reset between runs.
Shared& Data() {
    static Shared shared;
    return shared;
}

void Posting_ours(benchmark::State& state) {
    TDatabase& db = *Data().database;
    int charged = 0;
    for (auto _ : state) {
        // Opened before the engine is made, so everything the engine writes belongs to this
        // transaction and goes with the rollback. The timer is not paused anywhere in the loop, so
        // set-up and rollback count as well.
        TTransactionScope run(db);
        TTransMakerForm engine(db);
        // Has to come before the next two lines, which use the calculator form through
        // MyChargeCalcForm.
        engine.InitializeChargeCalc();
        engine.MyChargeCalcForm->LoadCalcDefinitions(kCalcs);
        // A fixed clock keeps the charge date and pricing the same on whatever day the benchmark
        // runs.
        engine.MyChargeCalcForm->Today = [] { return QDate(2024, 3, 15); };
        engine.UserCode = engine.BatchOwner = QStringLiteral("BENCH");
        engine.PaymentTypeCode = QStringLiteral("CA");
        engine.TransPeriodDate = QDateTime(QDate(2024, 3, 31), QTime());
        engine.TransBatchName = engine.ChargeBatchName = QStringLiteral("BENCH RUN");
        engine.InitializeCharges();
        // The count, the batch names and the period are all set before the transactions are
        // initialised, so the engine starts with the full size of the run.
        engine.TransMaxCount = kMembers;
        engine.InitializeTransactions();
        for (int member = 1; member <= kMembers; ++member) {
            // The steps for one member are handed over as a function. Their order matters: the
            // member is named before being read, the transaction exists before the payment, and
            // the dues dates are read before the charge and written after it.
            engine.PostMember([&] {
                engine.MemberTableID = member;
                engine.ActivityCode = QStringLiteral("X");
                engine.ChargeCode = QStringLiteral("D");
                // 17.50, exactly the price of one month from the three calculators.
                engine.PaymentAmount = TMoney::FromUnits(17) + *TMoney::Parse(u"0.50");
                engine.GetMemberInfoFromTableID();
                engine.CreateTransaction();
                engine.CreatePayment();
                engine.GetMemberPaymentDateInfo();
                // A charge is inserted just when one was made. A member for whom this returns
                // false adds nothing, and the count checked after the loop then falls short.
                if (engine.MakeCharge(&engine.Member_SW, nullptr, 1, TMoney(), TMoney(), QDate(), nullptr, nullptr, false))
                    engine.InsertCharge();
                // Clears the charge work of this member whether or not a charge was inserted,
                // before the next member begins.
                engine.CleanupCharges();
                engine.PostMemberPaymentDateInfo();
            });
        }
        // Copied out now because the engine lives for one pass of the loop, while the check comes
        // after it.
        charged = engine.ChargeCount;
        run.Rollback();
        engine.TransNoCDS.EmptyDataSet();
    }
    // Guards against a run that looks fast because it charged fewer members than it should.
    if (charged != kMembers)
        state.SkipWithError("not every member was charged");
    state.counters["time_per_member"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Posting_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // Counts repetitions outside the loop, so that each one seeds its keys differently.
    int run = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        {
            // The columns are later read by position, so their order here is fixed: 1 is the
            // member id, 9 the member type, 10 the card number, 12 and 13 the mixed-case names.
            BareStatement member(att, tra, st,
                                 "select MEMBER_TABLE_ID, MEMBER_ID, MEMBER_STATUS_CODE, JOB_CLASS_CODE, LAST_NAME, "
                                 "FIRST_NAME, MI, NAME_SUFFIX, DUES_TYPE_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, "
                                 "INITIATION_DATE, LAST_NAME_MIXED, FIRST_NAME_MIXED, NAME_SUFFIX_MIXED, CREDIT_BALANCE "
                                 "from MEMBER where MEMBER_TABLE_ID = ?");
            BareStatement transaction(att, tra, st,
                                      "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                      "TRANSACTION_DATE, ACTIVITY_CODE, TRANSACTION_NUMBER, TRANSACTION_BATCH_TABLE_ID, "
                                      "USER_CODE, OFFICIAL_RECEIPT, EFFECTIVE_DATE, SNAP_LAST_NAME, SNAP_FIRST_NAME, "
                                      "SNAP_CARD_NUMBER, SNAP_MEMBER_TYPE, SNAP_MEMBER_ID) values "
                                      "(?, ?, current_timestamp, 'X', ?, 1, 'BENCH', 'T', '2024-03-31', ?, ?, ?, ?, ?)");
            BareStatement detail(att, tra, st,
                                 "insert into ACTIVITY_DETAIL_VALUE (TRANSACTION_TABLE_ID, PARAMETER_CODE, PARAMETER_STRING) "
                                 "values (?, 'Member_Record_Changed', 'True')");
            // The payment of 17.50 is entered wholly as unapplied credit, so payment and credit
            // carry the same amount.
            BareStatement payment(att, tra, st,
                                  "insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT, "
                                  "APPLIED, RESTRICTED, PAYMENT_TYPE_CODE) values (?, ?, 17.50, 17.50, 'F', 'F', 'CA')");
            BareStatement paidThru(att, tra, st,
                                   "select CHARGE_THRU_DATE, PAID_THRU_DATE from MEMBER_PAYMENT_DATE "
                                   "where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'");
            // Carries constants in place of pricing: 17.50 for one month, which moves the date
            // from the end of December to the end of January.
            BareStatement charge(att, tra, st,
                                 "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, "
                                 "CHARGE_BATCH_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, "
                                 "PAID_THRU_DATE, APPLIED) values (?, ?, ?, 1, 'D', '2024-03-15', 1, 17.50, '2024-01-31', 'F')");
            BareStatement item(att, tra, st,
                               "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_QUANTITY, ITEM_AMOUNT, "
                               "MEMBER_TABLE_ID, CHARGE_CODE) values (?, ?, 1, 10.00, ?, 'D')");
            // Only the charged-through date moves on to January; the paid-through date stays at
            // December because the payment is not applied to the charge.
            BareStatement moved(att, tra, st,
                                "update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2024-01-31', PAID_THRU_DATE = '2023-12-31' "
                                "where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'");
            int64_t checksum = 0;
            // The seed depends only on the repetition, 20240316 for the first, so the same keys
            // are drawn each time the program is run.
            std::mt19937 random(20240315u + unsigned(++run));
            std::uniform_int_distribution<int> keys(1, 2147483646);
            // Each member costs two reads, seven inserts (transaction, detail, payment, charge and
            // three items) and one update. That makes ten statements, or 50,000 in a run.
            for (int m = 1; m <= kMembers; ++m) {
                member.SetInt(0, m);
                member.Open(tra);
                member.Fetch();
                // The texts are taken while the cursor still stands on the row, since it is closed
                // before the inserts use them.
                const QString last = member.Text(12), first = member.Text(13), card = member.Text(10),
                              type = member.Text(9), id = member.Text(1);
                member.Close();
                // Random keys, as the engine gives its rows (the rows are the same rows).
                const int key = keys(random);
                // One key serves the member's transaction, payment and charge, which are in
                // different tables, so the detail and item rows can refer to it without reading
                // anything back.
                transaction.SetInt(0, key);
                transaction.SetInt(1, m);
                // Transaction numbers run from 900001 to 905000, one for each member.
                transaction.SetText(2, QString::number(900000 + m));
                transaction.SetText(3, last);
                transaction.SetText(4, first);
                transaction.SetText(5, card);
                transaction.SetText(6, type);
                transaction.SetText(7, id);
                transaction.Execute(tra);
                detail.SetInt(0, key);
                detail.Execute(tra);
                payment.SetInt(0, key);
                payment.SetInt(1, key);
                payment.Execute(tra);
                // Read before the update below changes the same row, as a charge has to know the
                // old dates before moving them on.
                paidThru.SetInt(0, m);
                paidThru.ReadAll(tra, checksum);
                charge.SetInt(0, key);
                charge.SetInt(1, m);
                charge.SetInt(2, key);
                charge.Execute(tra);
                for (int n = 1; n <= 3; ++n) {
                    item.SetInt(0, key);
                    item.SetInt(1, n);
                    item.SetInt(2, m);
                    item.Execute(tra);
                }
                moved.SetInt(0, m);
                moved.Execute(tra);
            }
            benchmark::DoNotOptimize(checksum);
        }
        // The inner block has ended by now, so the statements are gone before the transaction they
        // were prepared in is rolled back.
        tra->rollback(&st.wrapper);
    }
    // The time per member covers the whole pass, the preparing of eight statements and the
    // rollback included. At 5 s for 5,000 members it shows 0.001 s.
    state.counters["time_per_member"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One pass is enough, as it already covers 5,000 members, and both sides use the same count.
BENCHMARK(Posting_ours)->Name("Posting5000/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Posting_bare)->Name("Posting5000/bare")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Ours may take up to twice the bare time: 4,000 ms against 2,000 ms still meets the goal. The
    // name has to match the registrations up to the slash.
    SetRatioGoal("Posting5000", 2.0);
    return RunBenchmarks(argc, argv);
}
