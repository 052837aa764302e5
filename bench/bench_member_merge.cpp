// Merging a duplicate member with 300 transactions, 2,000 charges and their 2,000 items into the
// correct record: through the merge rule (one transaction: existence checks, the one-statement
// moves, the row-by-row moves, the note, the credit recomputation, the deletion), and as the same
// moves done with bare Firebird client statements in one transaction. Each repetition merges a
// freshly made duplicate; making it is not timed.
#include "BenchSupport.h"

#include "BareFirebird.h"
#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "records/merge/MemberMerge.h"

#include <firebird/Interface.h>

#include <QDate>
#include <memory>

using namespace Firebird;

namespace {

// Must stay at or below nextMember's starting value of 100, since duplicates take their keys from
// 101 upwards.
constexpr int kDestination = 1;
constexpr int kTransactions = 300;
constexpr int kCharges = 2000;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    // Both counters only go up and are shared by the two benchmarks. A merged duplicate's
    // transactions and charges live on under the destination, so their keys can't be used again.
    // The first duplicate is member 101, with transactions 1001 to 1300 and charges 1301 to 3300.
    int nextMember = 100;
    int nextKey = 1000;

    Shared() {
        database = file.Connect();
        database->StartTransaction();
        AddMember(kDestination);
        TLiteQuery batch;
        batch.SetDatabaseName(QStringLiteral("Bench"));
        // Every transaction made later names batch 1, so this row is committed before the first
        // duplicate is built.
        batch.SetSQLText(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) "
                                        "values (1, 'BENCH', '2024-03-31')"));
        batch.ExecSQL();
        database->Commit();
    }
    // Adds the MEMBER row and one row in each of three side tables. It neither starts nor commits
    // a transaction: both callers open one before and commit after. The id is padded to four
    // digits, so 101 gives 900-00-0101.
    void AddMember(int id) {
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.SetSQLText(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME) values (:ID, :SSN, 'SMITH', 'PAT')"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("SSN")).SetAsString(QStringLiteral("900-00-%1").arg(id, 4, 10, QChar(u'0')));
        q.ExecSQL();
        // The bare version deletes from these same tables by name, so a table added here needs a
        // delete there as well.
        for (const char* satellite : {"MEMBER_UNION", "MEMBER_OTHER", "MEMBER_CUSTOM"}) {
            TLiteQuery s;
            s.SetDatabaseName(QStringLiteral("Bench"));
            s.SetSQLText(QStringLiteral("insert into %1 (MEMBER_TABLE_ID) values (:ID)").arg(QString::fromLatin1(satellite)));
            s.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            s.ExecSQL();
        }
    }
    // A duplicate of the destination with its transactions, payments, charges, items and a
    // paid-through row; returns its key.
    int MakeDuplicate() {
        const int member = ++nextMember;
        database->StartTransaction();
        AddMember(member);
        TLiteQuery tran, pay, charge, item, paid;
        // The five queries are set up once and then run again and again with new parameter values.
        for (TLiteQuery* q : {&tran, &pay, &charge, &item, &paid})
            q->SetDatabaseName(QStringLiteral("Bench"));
        tran.SetSQLText(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                                       "TRANSACTION_BATCH_TABLE_ID, EFFECTIVE_DATE, ACTIVITY_CODE, VOIDED, STATUS) "
                                       "values (:ID, :M, 1, '2024-03-15', 'X', 'F', 0)"));
        pay.SetSQLText(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) "
                                      "values (:ID, :T, 40, 1)"));
        charge.SetSQLText(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, CHARGE_CODE, "
                                         "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT) values (:ID, :M, :T, 'D', '2024-03-15', 1, 6)"));
        item.SetSQLText(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                                       "CHARGE_CODE) values (:ID, 1, 6, :M, 'D')"));
        paid.SetSQLText(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
                                       "values (:M, 'D', '2024-03-31')"));
        std::vector<int> transactions;
        for (int t = 0; t < kTransactions; ++t) {
            const int id = ++nextKey;
            transactions.push_back(id);
            tran.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            tran.ParamByName(QStringLiteral("M")).SetAsInteger(member);
            tran.ExecSQL();
            // The payment borrows its transaction's number as its own key, which works because the
            // two tables have separate keys and each transaction gets exactly one payment.
            pay.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            pay.ParamByName(QStringLiteral("T")).SetAsInteger(id);
            pay.ExecSQL();
        }
        for (int c = 0; c < kCharges; ++c) {
            const int id = ++nextKey;
            charge.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            charge.ParamByName(QStringLiteral("M")).SetAsInteger(member);
            // Deals the charges out in turn. 2,000 over 300 transactions is six rounds and 200
            // more, so the first 200 transactions get seven charges and the other 100 get six.
            charge.ParamByName(QStringLiteral("T")).SetAsInteger(transactions[size_t(c % kTransactions)]);
            charge.ExecSQL();
            item.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            item.ParamByName(QStringLiteral("M")).SetAsInteger(member);
            item.ExecSQL();
        }
        paid.ParamByName(QStringLiteral("M")).SetAsInteger(member);
        paid.ExecSQL();
        // The bare merge works in a transaction of its own, which can see the duplicate only once
        // it is committed.
        database->Commit();
        return member;
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void Ours(benchmark::State& state) {
    TMemberMergeSettings settings;
    settings.StaffCode = QStringLiteral("BENCH");
    settings.WorkingPeriod = QDate(2024, 3, 31);
    for (auto _ : state) {
        state.PauseTiming();
        // A merge uses its source up, so each pass needs a new one. The destination keeps what it
        // is given and grows by 300 transactions and 2,000 charges a pass.
        const int source = Data().MakeDuplicate();
        state.ResumeTiming();
        TMemberMerge(*Data().database, settings).Merge(source, kDestination);
    }
}

// The moves the merge makes on this data, as bare statements in one transaction: each table of
// rows moved with one UPDATE, the paid-through row of a code the destination has deleted, the
// credit recomputed and the source deleted.
void Bare(benchmark::State& state) {
    // The same connection that MakeDuplicate writes through, reached below the data access layer
    // so that only client library calls are timed.
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // The first parameter is the new owner and the second the old one; swapped, they would hand
    // the destination's rows to the duplicate. MakeDuplicate adds no note, so the last statement
    // is there for its own cost.
    const char* const moves[] = {
        "update MEMBER_TRANSACTION set MEMBER_TABLE_ID = ? where MEMBER_TABLE_ID = ?",
        "update CHARGE set MEMBER_TABLE_ID = ? where MEMBER_TABLE_ID = ?",
        "update CHARGE_ITEM set MEMBER_TABLE_ID = ? where MEMBER_TABLE_ID = ?",
        "update MEMBER_NOTE set MEMBER_TABLE_ID = ? where MEMBER_TABLE_ID = ?",
    };
    for (auto _ : state) {
        state.PauseTiming();
        const int source = Data().MakeDuplicate();
        state.ResumeTiming();
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        for (const char* sql : moves) {
            // Each statement is prepared, run once and dropped, so preparing is part of the bare
            // time.
            BareStatement move(att, tra, st, sql);
            move.SetInt(0, kDestination);
            move.SetInt(1, source);
            move.Execute(tra);
        }
        // Runs after the moves, with MEMBER last, so that no row in these tables still names the
        // member when it goes.
        for (const char* sql : {"delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = ?",
                                "delete from MEMBER_UNION where MEMBER_TABLE_ID = ?",
                                "delete from MEMBER_OTHER where MEMBER_TABLE_ID = ?",
                                "delete from MEMBER_CUSTOM where MEMBER_TABLE_ID = ?",
                                "delete from MEMBER where MEMBER_TABLE_ID = ?"}) {
            BareStatement drop(att, tra, st, sql);
            drop.SetInt(0, source);
            drop.Execute(tra);
        }
        // Has to follow the moves, since only then do the duplicate's transactions, and the
        // payments that hang on them, belong to the destination. It runs before the commit, so the
        // new balance and the moves take effect together.
        BareStatement recalc(att, tra, st, "execute procedure RECALC_MEMBER_CREDIT_BALANCE(?)");
        recalc.SetInt(0, kDestination);
        recalc.Execute(tra);
        tra->commit(&st.wrapper);
    }
}

}  // namespace

// The pass count is fixed because each pass also costs an untimed set-up of 4,605 rows: 4 for the
// member, 300 transactions, 300 payments, 2,000 charges, 2,000 items and one paid-through row.
BENCHMARK(Ours)->Name("MemberMerge/ours")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Bare)->Name("MemberMerge/bare")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // A clerk waits for the merge: under 2 s, within twice the bare moves.
    SetRatioGoal("MemberMerge", 2.0);
    // Builds the database before any benchmark starts, so the set-up stays out of the first one.
    Data();
    return RunBenchmarks(argc, argv);
}
