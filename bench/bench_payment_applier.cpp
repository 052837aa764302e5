// The payment applier in mode All over 10,000 members, each with one unapplied payment of 90.00 and
// three unpaid 'D' charges of 30.00 (and a credit balance of 90.00): per member the payment list, the
// charge list and the member read, each charge paid with its paid-through date moved, the payment's
// credit, the balance audit row, the official receipt and the member's balance written, one save
// point per member and a commit every 500 members. Beside it, bare prepared statements of the
// Firebird client library do the same reads and updates in one loop in one transaction. The rows are
// put back between repetitions (not timed).
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/TransactionScope.h"
#include "db/fb/FbAttachment.h"
#include "dues/posting/PaymentApplier.h"

#include <memory>

using namespace Firebird;

namespace {

using namespace dues;

// The loop limit in the block that loads the members is written out as 10000, and so are the
// benchmark names; all of them have to change together with this constant.
constexpr int kMembers = 10000;

// Runs one statement or block on the connection named Bench. Parameter checking is switched off
// before the text is set, since names such as :i would otherwise be taken for parameters that
// nobody fills.
void ExecBlock(const QString& sql) {
    TLiteQuery q;
    q.SetDatabaseName("Bench");
    q.ParamCheck = false;  // the block's variables are not parameters
    q.SetSQLText(sql);
    q.ExecSQL();
}

// The constructor writes the rows once, and Reset puts back the columns a run changes. The
// connection is declared after the file and so is closed before the file object goes.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        ExecBlock("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PRIORITY) values ('D', 'T', 'M', 1)");
        ExecBlock("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
                  "values (1, 'BENCH', '2024-03-31', 'F')");
        // The server runs the whole loop in one call. The member, his transaction and his payment
        // share the number i, and his charges take 3i, 3i + 1 and 3i + 2, so member 1 has 3 to 5
        // and member 2 has 6 to 8, with no overlap. The three charges of 30 use up the payment of
        // 90 exactly.
        ExecBlock("execute block as declare variable i integer = 1; begin "
                  "while (i <= 10000) do begin "
                  "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, "
                  "LAST_NAME, INACTIVE_RECORD, CREDIT_BALANCE, RESTRICTED_CREDIT_BALANCE) values "
                  "(:i, '000-00-' || lpad(:i, 4, '0'), 'C' || :i, 'A', 'A', 'MEMBER', 'F', 90, 0); "
                  "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) "
                  "values (:i, 'D', '2024-03-31', '2023-12-31'); "
                  "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, ACTIVITY_CODE, "
                  "TRANSACTION_BATCH_TABLE_ID, OFFICIAL_RECEIPT) values (:i, :i, '2024-03-10', 'X', 1, 'F'); "
                  "insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TYPE_CODE, PAYMENT_AMOUNT, "
                  "CREDIT_AMOUNT, APPLIED, RESTRICTED) values (:i, :i, 'CA', 90, 90, 'F', 'F'); "
                  "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                  "CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED, CONTROL_FLAG) values (:i * 3, :i, 'D', '2024-03-01', 1, 30, "
                  "'2024-01-31', 'F', 0); "
                  "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                  "CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED, CONTROL_FLAG) values (:i * 3 + 1, :i, 'D', '2024-03-01', 1, 30, "
                  "'2024-02-29', 'F', 0); "
                  "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
                  "CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED, CONTROL_FLAG) values (:i * 3 + 2, :i, 'D', '2024-03-01', 1, 30, "
                  "'2024-03-31', 'F', 0); "
                  "i = i + 1; end end");
    }

    // Every member's rows as before a run.
    void Reset() {
        // All six statements share one scope and are committed together at its end, so a run
        // starts either from fully restored rows or from none of the changes.
        TTransactionScope scope(*database, TTransactionScope::Mode::MustOwn);
        // Without a where clause this touches all 30,000 charges. Clearing APPLIED is what makes
        // them due again.
        ExecBlock("update CHARGE set APPLIED = 'F', PAYMENT_TABLE_ID = null, PAID_PERIOD = null");
        ExecBlock("update PAYMENT set CREDIT_AMOUNT = 90, APPLIED = 'F'");
        // The bare run picks its members by a balance above zero, so without this a second run
        // would find nobody to process.
        ExecBlock("update MEMBER set CREDIT_BALANCE = 90");
        ExecBlock("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2023-12-31', PAYMENT_TABLE_ID = null");
        ExecBlock("update MEMBER_TRANSACTION set OFFICIAL_RECEIPT = 'F'");
        // A run adds audit rows; emptying the table keeps each run from writing into a larger one
        // than the last.
        ExecBlock("delete from AUTO_AUDIT");
        scope.Commit();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

// The rate is members times iterations divided by the time, and kInvert turns it into time per
// member: 20 seconds for one pass over 10,000 members is shown as 2 ms.
void Counters(benchmark::State& state) {
    state.counters["time_per_member"] =
        benchmark::Counter(double(kMembers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Applier_ours(benchmark::State& state) {
    TDatabase& db = *Data().database;
    int paid = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Data().Reset();
        state.ResumeTiming();
        // A new applier for each iteration, so its counters belong to this run alone. Making it is
        // part of the measured time.
        TPaymentApplier applier(db);
        applier.Mode = TApplyMode::All;
        // Both periods get the same day, the BATCH_PERIOD of the seeded batch and the PAID_PERIOD
        // that the bare update writes.
        applier.BatchPeriod = applier.ChargePeriod = QDate(2024, 3, 31);
        applier.Run();
        paid = applier.Counters.ChargesDone;
    }
    // Three charges for each of 10,000 members make 30,000. A run that paid fewer did less work
    // than the bare one, so its time is rejected and not compared.
    if (paid != 3 * kMembers)
        state.SkipWithError("not every charge was paid");
    Counters(state);
}

// For each member it makes three reads and ten writes: two for each of the three charges, then the
// payment, the audit row, the receipt and the balance. All statements are prepared once per run,
// before the loop over the members, and their preparation is timed.
void Applier_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    for (auto _ : state) {
        state.PauseTiming();
        Data().Reset();
        state.ResumeTiming();
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        {
            BareStatement members(att, tra, st, "select MEMBER_TABLE_ID from MEMBER where CREDIT_BALANCE > 0.00 order by MEMBER_TABLE_ID");
            // The test on P.APPLIED also drops transactions that have no payment: the outer join
            // gives them a null there, and a comparison with null is not true.
            BareStatement payments(
                att, tra, st,
                "select P.PAYMENT_TABLE_ID, P.TRANSACTION_TABLE_ID, P.PAYMENT_TYPE_CODE, P.PAYMENT_AMOUNT, P.CREDIT_AMOUNT, "
                "P.APPLIED, P.RESTRICTED, T.TRANSACTION_DATE, T.ACTIVITY_CODE, B.BATCH_PERIOD, T.TRANSACTION_BATCH_TABLE_ID "
                "from MEMBER_TRANSACTION T left outer join PAYMENT P on T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID "
                "left outer join TRANSACTION_BATCH B on B.TRANSACTION_BATCH_TABLE_ID = T.TRANSACTION_BATCH_TABLE_ID "
                "where (T.MEMBER_TABLE_ID = ?) and (P.APPLIED <> 'T') order by T.TRANSACTION_DATE, T.TRANSACTION_TABLE_ID");
            // The three charges tie on priority and charge date, so PAID_THRU_DATE decides:
            // January, February, March. The order matters, because the last charge paid sets the
            // member's final paid-through date.
            BareStatement charges(
                att, tra, st,
                "select C.CHARGE_TABLE_ID, C.MEMBER_TABLE_ID, C.PAYMENT_TABLE_ID, C.CHARGE_CODE, C.CHARGE_QUANTITY, "
                "C.CHARGE_AMOUNT, C.CHARGE_DATE, C.PAID_THRU_DATE, C.APPLIED, C.CONTROL_FLAG, C.CHARGE_SUBCODE, "
                "C.MASTER_CHARGE_AMOUNT, C.MASTER_CHARGE_TABLE_ID, T.PRIORITY, T.FIELD_CODE_2, T.DATE_VARIABLE_TYPE "
                "from CHARGE C, CHARGE_TYPE T where (C.MEMBER_TABLE_ID = ?) and (C.APPLIED <> 'T') and "
                "(C.CHARGE_CODE = T.CHARGE_CODE) order by T.PRIORITY, C.CHARGE_DATE, C.PAID_THRU_DATE, C.CHARGE_TABLE_ID");
            BareStatement member(att, tra, st,
                                 "select CREDIT_BALANCE, RESTRICTED_CREDIT_BALANCE from MEMBER where MEMBER_TABLE_ID = ?");
            BareStatement charge(att, tra, st,
                                 "update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = ?, PAID_PERIOD = '2024-03-31' "
                                 "where CHARGE_TABLE_ID = ?");
            // The inner cast gives the parameter a text type, so a day such as 2024-01-31 can be
            // bound as its ten characters; the outer one turns it into a date.
            BareStatement paidThru(att, tra, st,
                                   "update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = cast(cast(? as varchar(10)) as date), PAYMENT_TABLE_ID = ? "
                                   "where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'D'");
            BareStatement payment(att, tra, st,
                                  "update PAYMENT set APPLIED = 'T', CREDIT_AMOUNT = 0 where PAYMENT_TABLE_ID = ?");
            // The old and new balance are literals, which fits because every member starts a run
            // with 90 and ends it with 0.
            BareStatement audit(att, tra, st,
                                "insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
                                "values (?, 'MEMBER', 'CREDIT_BALANCE', '90', '0')");
            BareStatement receipt(att, tra, st,
                                  "update MEMBER_TRANSACTION set OFFICIAL_RECEIPT = 'T' where TRANSACTION_TABLE_ID = ?");
            BareStatement balance(att, tra, st,
                                  "update MEMBER set CREDIT_BALANCE = 0, RESTRICTED_CREDIT_BALANCE = 0 where MEMBER_TABLE_ID = ?");
            // The keys are collected and the cursor closed before the loop, which changes
            // CREDIT_BALANCE, the very column this cursor selects by.
            std::vector<int> keys;
            members.Open(tra);
            while (members.Fetch())
                keys.push_back(members.Int(0));
            members.Close();
            int64_t checksum = 0;
            for (int m : keys) {
                payments.SetInt(0, m);
                payments.Open(tra);
                // One fetch is enough, as Reset leaves each member exactly one unapplied payment.
                // The transaction number read with it is needed later for the audit row and the
                // receipt.
                payments.Fetch();
                const int paymentKey = payments.Int(0), transKey = payments.Int(1);
                payments.Close();
                charges.SetInt(0, m);
                charges.Open(tra);
                // The charges are read to the end before the first is updated, because the update
                // sets APPLIED, which the open query filters on. Column 7 is PAID_THRU_DATE,
                // counted from 0 in the select list.
                std::vector<std::pair<int, QString>> due;  // key, paid-thru day
                while (charges.Fetch())
                    due.emplace_back(charges.Int(0), charges.Date(7).toString(Qt::ISODate));
                charges.Close();
                member.SetInt(0, m);
                // Nothing below uses the balance; it is read so that this side does the member
                // read as well.
                member.ReadAll(tra, checksum);
                // For member 5 this pays the charges 15, 16 and 17 from payment 5 and moves his
                // paid-through date from 2023-12-31 to 2024-01-31, then 2024-02-29, then
                // 2024-03-31.
                for (const auto& [key, paidThruDay] : due) {
                    charge.SetInt(0, paymentKey);
                    charge.SetInt(1, key);
                    charge.Execute(tra);
                    paidThru.SetText(0, paidThruDay);
                    paidThru.SetInt(1, paymentKey);
                    paidThru.SetInt(2, m);
                    paidThru.Execute(tra);
                }
                payment.SetInt(0, paymentKey);
                payment.Execute(tra);
                audit.SetInt(0, transKey);
                audit.Execute(tra);
                receipt.SetInt(0, transKey);
                receipt.Execute(tra);
                balance.SetInt(0, m);
                balance.Execute(tra);
            }
            benchmark::DoNotOptimize(checksum);
        }
        // Placed after the inner block, so the statements are gone by the time their transaction
        // ends.
        tra->commit(&st.wrapper);
    }
    Counters(state);
}

// One iteration is a whole pass over the 10,000 members. Fixing the count stops the library from
// choosing a larger one by itself.
BENCHMARK(Applier_ours)->Name("ApplyPayments10000/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Applier_bare)->Name("ApplyPayments10000/bare")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The goal's name has to match the part of both benchmark names before the slash.
    SetRatioGoal("ApplyPayments10000", 2.0);
    return RunBenchmarks(argc, argv);
}
