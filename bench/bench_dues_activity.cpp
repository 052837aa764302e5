// Opening a member transaction with 24 charges and their items into the transaction data module, from
// a database of 10,000 members and 100,000 charges; beside the same rows read by bare prepared
// SELECTs of the Firebird client library on the same attachment. And the same opening in the engine
// the program runs (the union edition's layers over the module) beside the module alone, to show
// what the layers cost.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "platform/data/Field.h"

#include <firebird/Interface.h>

#include <QString>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

constexpr int kMembers = 10000;
// Each charge gets two items, so the item table ends at 200,000 rows.
constexpr int kCharges = 100000;
constexpr int kMember = 5000;       // the member whose transaction is opened
constexpr int kTransaction = 5000;  // every member's transaction bears the member's key
constexpr int kPayment = 5000;
// Has to stay even for the halves to be equal, as paid and unpaid alternate.
constexpr int kMemberCharges = 24;  // 12 unpaid, 12 paid by the payment

// The filled database, one for all benchmarks in this program. The file is declared before the
// connection, so the connection is closed first when the object is destroyed.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    // Connects, adds the batch and the charge type, then prepares each insert once and runs it
    // many times with new parameters. The transactions inserted below name batch 1.
    Shared() {
        database = ConnectUnderDuesAlias(file);
        AddDuesBenchBatch();
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('D', 'M', 1)");
        auto member = DuesBenchStatement("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CITY, "
                                         "CARD_NUMBER, CREDIT_BALANCE) values (:ID, :LAST, 'ANNA', 'OSLO', :CARD, 10)");
        auto other = DuesBenchStatement("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (:ID)");
        auto unionRow = DuesBenchStatement("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:ID)");
        auto transaction = DuesBenchStatement(
            "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
            "TRANSACTION_NUMBER, ACTIVITY_CODE) values (:ID, :ID2, 1, :NUM, 'P')");
        auto payment = DuesBenchStatement("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, "
                                          "PAYMENT_AMOUNT, APPLIED) values (:ID, :ID2, 300, 'T')");
        auto paidThru = DuesBenchStatement("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, "
                                           "PAID_THRU_DATE, CHARGE_THRU_DATE) values (:ID, 'D', '2023-12-31', "
                                           "'2024-12-31')");
        auto charge = DuesBenchStatement(
            "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, "
            "CHARGE_CODE, "
            "CHARGE_DATE, PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values "
            "(:ID, :MEMBER, :TRANS, :PAYMENT, 'D', :CDATE, :PDATE, 1, 25, :APPLIED, 0)");
        auto item = DuesBenchStatement(
            "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, CHARGE_CODE, "
            "PAYMENT_TABLE_ID) values (:ID, :ITEM, :AMOUNT, :MEMBER, 'D', :PAYMENT)");
        // All the rows go in under one transaction, which spares a commit for each insert.
        database->StartTransaction();
        for (int id = 1; id <= kMembers; ++id) {
            member->ParamByName("ID").SetAsInteger(id);
            member->ParamByName("LAST").SetAsString(QStringLiteral("MEMBER %1").arg(id));
            member->ParamByName("CARD").SetAsString(QStringLiteral("C%1").arg(id));
            member->ExecSQL();
            // These three inserts take the member's key as their only parameter, so one loop
            // serves them.
            for (TLiteQuery* q : {other.get(), unionRow.get(), paidThru.get()}) {
                q->ParamByName("ID").SetAsInteger(id);
                q->ExecSQL();
            }
            // Member, transaction and payment share one number. That is what lets kTransaction and
            // kPayment equal kMember, and addCharge use memberId for all three.
            transaction->ParamByName("ID").SetAsInteger(id);
            transaction->ParamByName("ID2").SetAsInteger(id);
            transaction->ParamByName("NUM").SetAsString(QString::number(id));
            transaction->ExecSQL();
            payment->ParamByName("ID").SetAsInteger(id);
            payment->ParamByName("ID2").SetAsInteger(id);
            payment->ExecSQL();
        }
        // The bench member's 24 charges first, then the others' up to 100,000.
        int chargeId = 0;
        // Adds one charge of 25 and its two items of 15.00 and 10.00, which add up to it. The
        // index picks the month, and whether it is paid decides both the payment key and the
        // APPLIED flag, so the two always agree.
        const auto addCharge = [&](int memberId, int index, bool paid) {
            ++chargeId;
            // Month ends from January 2022, repeating after 36 months. addMonths falls back to the
            // last day of a shorter month: index 1 gives 2022-02-28 and index 12 gives 2023-01-31.
            const QDate period = QDate(2022, 1, 31).addMonths(index % 36);
            charge->ParamByName("ID").SetAsInteger(chargeId);
            charge->ParamByName("MEMBER").SetAsInteger(memberId);
            charge->ParamByName("TRANS").SetAsInteger(memberId);
            // An empty QVariant stores null. The bare SELECTs find unpaid charges by that null, so
            // it must not become 0.
            charge->ParamByName("PAYMENT").SetValue(paid ? QVariant(memberId) : QVariant());
            charge->ParamByName("CDATE").SetAsDate(period);
            charge->ParamByName("PDATE").SetAsDate(period);
            charge->ParamByName("APPLIED").SetAsString(paid ? "T" : "F");
            charge->ExecSQL();
            for (int n = 1; n <= 2; ++n) {
                item->ParamByName("ID").SetAsInteger(chargeId);
                item->ParamByName("ITEM").SetAsInteger(n);
                item->ParamByName("AMOUNT").SetAsCurrency(TMoney::FromCents(n == 1 ? 1500 : 1000));
                item->ParamByName("MEMBER").SetAsInteger(memberId);
                item->ParamByName("PAYMENT").SetValue(paid ? QVariant(memberId) : QVariant());
                item->ExecSQL();
            }
        };
        // Even indexes are paid, odd ones are not: 12 of each over two years of months.
        for (int i = 0; i < kMemberCharges; ++i)
            addCharge(kMember, i, i % 2 == 0);
        // Ends when the charge count is reached, not after a fixed number of rounds. Each round
        // over the members adds 9,999 charges, so the 99,976 still wanted run out within the
        // tenth. The round number serves as the month index, and rounds 0, 3, 6 and 9 are paid.
        for (int i = 0; chargeId < kCharges; ++i) {
            const int memberId = 1 + i % kMembers;
            // The bench member is passed over; any further charge would break the count of 72 rows
            // checked after the timed loop.
            if (memberId != kMember)
                addCharge(memberId, i / kMembers, (i / kMembers) % 3 == 0);
        }
        // Committed so that the transactions started later by the module and by the bare
        // statements see the rows.
        database->Commit();
    }
};

// Filled on the first call. Each benchmark calls it before its loop, so the filling is not timed
// whichever of them runs first.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Opens the bench member's transaction again and again in the given module.
void OpenTransactionIn(TCustDuesActivityDataForm& module, benchmark::State& state) {
    // The batch is opened once, outside the timing; the loop measures only EditTransaction and the
    // two counts.
    OpenDuesBenchBatch(module);
    int charges = 0;
    for (auto _ : state) {
        module.EditTransaction(1, kTransaction);
        charges = module.AllChargesCDS->RecordCount() + module.AllChargeItemsBDS.RecordCount();
    }
    // 24 charges and 48 items make 72, that is three rows for each charge. The check stands after
    // the loop and looks at the last opening, so a module that loads too little is reported as an
    // error and not as a fast result.
    if (charges != kMemberCharges * 3)
        state.SkipWithError("not the member's charges and items");
    state.counters["rows"] = charges;
}

void OpenTransaction_ours(benchmark::State& state) {
    // Called before the module is built, so that the database is connected and filled by the time
    // the module needs it.
    Data();
    TCustDuesActivityDataForm module;
    OpenTransactionIn(module, state);
}

// The program's engine: the edition's two layers over the module (the leaf adds no code).
void EditionLayers_ours(benchmark::State& state) {
    Data();
    // Passed to the same function as the module alone, through its base class, so the two timings
    // differ only by what the edition overrides or adds.
    TORVUEXPDuesActivityDataForm module;
    // The bench member's dues are stored unpaid 'D' charges: read as they are, as the base reads them.
    module.RemovesDefaultChargesOnOpen = false;
    OpenTransactionIn(module, state);
}

void OpenTransaction_bare(benchmark::State& state) {
    Data();
    // Uses the attachment the module works on, so both halves share one connection and its page
    // cache.
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // Serves for preparing only and is committed before the loop. A prepared Firebird statement
    // outlives the transaction it was prepared in, so the same statements then run in each pass's
    // own transaction.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // The rows the module opens for one transaction, each by one prepared statement.
    const char* byMember[] = {
        "select * from MEMBER where MEMBER_TABLE_ID = ?", "select * from MEMBER_WORK where MEMBER_TABLE_ID = ?",
        "select * from MEMBER_UNION where MEMBER_TABLE_ID = ?", "select * from MEMBER_OTHER where MEMBER_TABLE_ID = ?",
        "select * from MEMBER_NOTE where MEMBER_TABLE_ID = ?",
        "select * from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = ?",
        "select * from LAST_ACTIVITY_VALUE where MEMBER_TABLE_ID = ?"};
    const char* byTransaction[] = {
        "select * from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = ?",
        "select * from PAYMENT where TRANSACTION_TABLE_ID = ?", "select * from MEMBER_CHECK where TRANSACTION_TABLE_ID = ?",
        "select * from AUTO_AUDIT where TRANSACTION_TABLE_ID = ?",
        "select * from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = ?"};
    std::vector<BareStatement> members, transactions;
    // emplace_back returns the new element, so its one parameter is set on the spot. It is never
    // changed afterwards and holds for every pass.
    for (const char* sql : byMember)
        members.emplace_back(att, prep, st, sql).SetInt(0, kMember);
    for (const char* sql : byTransaction)
        transactions.emplace_back(att, prep, st, sql).SetInt(0, kTransaction);
    BareStatement batch(att, prep, st, "select * from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = 1");
    // Takes the charges settled by this payment and those not yet paid. For the bench member that
    // is 12 and 12, the same 24 rows the module is checked for.
    BareStatement charges(att, prep, st,
                          "select * from CHARGE where MEMBER_TABLE_ID = ? and (PAYMENT_TABLE_ID = ? or "
                          "PAYMENT_TABLE_ID is null) order by CHARGE_DATE");
    BareStatement items(att, prep, st,
                        "select * from CHARGE_ITEM where MEMBER_TABLE_ID = ? and (PAYMENT_TABLE_ID = ? or "
                        "PAYMENT_TABLE_ID is null)");
    // Both statements take the member first and the payment second, so they can be filled in the
    // same way.
    for (BareStatement* s : {&charges, &items}) {
        s->SetInt(0, kMember);
        s->SetInt(1, kPayment);
    }
    prep->commit(&st.wrapper);
    int64_t sum = 0;
    for (auto _ : state) {
        // One transaction covers all 15 SELECTs of a pass: the batch, 5 by transaction, 7 by
        // member, the charges and the items. Its start and commit are timed too.
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        batch.ReadAll(tra, sum);
        for (BareStatement& s : transactions)
            s.ReadAll(tra, sum);
        for (BareStatement& s : members)
            s.ReadAll(tra, sum);
        charges.ReadAll(tra, sum);
        items.ReadAll(tra, sum);
        tra->commit(&st.wrapper);
    }
    // The sum gathered by the reads is used here, so the work of reading cannot be dropped as
    // unneeded.
    benchmark::DoNotOptimize(sum);
}

// This function is registered twice: here as the side measured against bare SELECTs, and below as
// the baseline for the edition.
BENCHMARK(OpenTransaction_ours)->Name("OpenTransaction24/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTransaction_bare)->Name("OpenTransaction24/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(EditionLayers_ours)->Name("OpenTransaction24EditionOverBase/ours")->Unit(benchmark::kMillisecond);
// Its baseline is the module alone, not bare calls: the ratio is what the layers add.
BENCHMARK(OpenTransaction_ours)->Name("OpenTransaction24EditionOverBase/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("OpenTransaction24", 2.0);
    // A ratio of 1.25 lets the layers add a quarter to the module's own time.
    SetRatioGoal("OpenTransaction24EditionOverBase", 1.25);
    return RunBenchmarks(argc, argv);
}
