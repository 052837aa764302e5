// Saving a new member transaction that pays 20 charges (one item each) through the transaction data
// module, beside the same rows written in one transaction by statements of the bare client library
// prepared once: the transaction, the payment, 20 charges, 20 items, the member and its paid-through row.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"

#include <QString>
#include <memory>

using namespace Firebird;

namespace {

// The bare payment insert carries its total as the literal 100, which is 20 charges of 5 each, so
// a change to this count must be made in that statement too.
constexpr int kCharges = 20;
// The setup rows and the bare statements spell this key out as 7 in their SQL, so the constant
// cannot be changed alone.
constexpr int kMember = 7;

// Members are destroyed in reverse order, so the connection goes before the database file object
// it was opened on.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('FE', NULL, 1)");
        DuesBenchExec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CREDIT_BALANCE) values (7, 'KANE', 0)");
        // Both benchmarks need this row to exist: the bare side only updates it, and an update
        // that matches no row writes nothing and reports no error.
        DuesBenchExec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (7, 'D', "
             "'2023-12-31')");
        StartDuesBenchKeysAt1000();
    }
};

// The static is built by the first caller, so either benchmark can be run alone and still find its
// data.
Shared& Data() {
    static Shared shared;
    return shared;
}

// Only the save is timed. Each iteration builds a fresh transaction with the clock stopped,
// because a saved one cannot serve as the next iteration's input.
void SaveTransaction_ours(benchmark::State& state) {
    Data();
    TCustDuesActivityDataForm module;
    OpenDuesBenchBatch(module);
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // SkipWithError only marks the run as failed; the break is what leaves the loop.
        if (!module.CreateATransaction(kMember)) {
            state.SkipWithError("no transaction");
            break;
        }
        for (int i = 0; i < kCharges; ++i) {
            module.UnpaidChargeBDS.Append();
            module.UnpaidChargeBDS.FieldByName("CHARGE_CODE")->SetAsString("FE");
            module.UnpaidChargeBDS.FieldByName("CHARGE_QUANTITY")->SetAsInteger(1);
            module.UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->SetAsCurrency(TMoney::FromUnits(5));
            module.UnpaidChargeBDS.Post();
            module.AllChargeItemsBDS.Append();
            // The charge's key is not set here. It is read back from the row just posted, which
            // ties the item to its charge.
            module.AllChargeItemsBDS.FieldByName("CHARGE_TABLE_ID")
                ->SetValue(module.UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->Value());
            module.AllChargeItemsBDS.FieldByName("ITEM_NUMBER")->SetAsInteger(1);
            module.AllChargeItemsBDS.FieldByName("ITEM_AMOUNT")->SetAsCurrency(TMoney::FromUnits(5));
            module.AllChargeItemsBDS.FieldByName("MEMBER_TABLE_ID")->SetAsInteger(kMember);
            module.AllChargeItemsBDS.FieldByName("CHARGE_CODE")->SetAsString("FE");
            module.AllChargeItemsBDS.Post();
        }
        // The payment is set to 5 * 20 = 100, the sum of the charges, before any of them is paid.
        module.PaymentBDS.Edit();
        module.PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(TMoney::FromUnits(5 * kCharges));
        module.PaymentBDS.Post();
        // PayCharge takes no argument, so First picks the charge to pay. The loop ends only
        // because each call takes a charge out of the unpaid set.
        while (!module.UnpaidChargeBDS.IsEmpty()) {
            module.UnpaidChargeBDS.First();
            module.PayCharge();
        }
        state.ResumeTiming();
        module.ValidatePayment(true);
        written = module.LastSaveWrites.size();
    }
    // Guards against timing a save that did next to nothing; the value tested is that of the last
    // iteration.
    if (written < 5)
        state.SkipWithError("the save wrote too little");
    state.counters["sets"] = written;
}

void SaveTransaction_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    // This transaction serves only to prepare the statements. Firebird statements belong to the
    // attachment, so they outlive it and run later under each iteration's own transaction.
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement transaction(
        att, prep, st,
        "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
        "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE, USER_CODE) values (?, 7, 1, ?, 'P', "
        "'2024-03-15', 'BENCH')");
    BareStatement payment(att, prep, st,
                          "insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, "
                          "CREDIT_AMOUNT, APPLIED) values (?, ?, 100, 0, 'T')");
    BareStatement charge(
        att, prep, st,
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
        "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, PAID_PERIOD, CONTROL_FLAG) values (?, 7, ?, "
        "?, 'FE', '2024-03-15', 1, 5, 'T', '2024-03-31', 0)");
    BareStatement item(att, prep, st,
                       "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                       "CHARGE_CODE, PAYMENT_TABLE_ID) values (?, 1, 5, 7, 'FE', ?)");
    BareStatement member(att, prep, st,
                         "update MEMBER set EXPORT_FLAG = 'T', CREDIT_BALANCE = 0 where MEMBER_TABLE_ID = 7");
    BareStatement paidThru(
        att, prep, st,
        "update MEMBER_PAYMENT_DATE set PAYMENT_TABLE_ID = ? where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    prep->commit(&st.wrapper);
    // Rows of earlier calls stay committed, so a counter that started again would repeat their
    // keys.
    static int key = 500000;  // the benchmark calls this function more than once
    for (auto _ : state) {
        // An iteration uses 2 + 20 = 22 keys: the first takes 500001 for the transaction, 500002
        // for the payment and 500003 to 500022 for the charges.
        const int trans = ++key, pay = ++key;
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        transaction.SetInt(0, trans);
        transaction.SetText(1, QString::number(trans));
        transaction.Execute(tra);
        payment.SetInt(0, pay);
        payment.SetInt(1, trans);
        payment.Execute(tra);
        member.Execute(tra);
        paidThru.SetInt(0, pay);
        paidThru.Execute(tra);
        // The transaction and payment rows are already in, so the keys named by each charge and
        // item exist when they are written.
        for (int i = 0; i < kCharges; ++i) {
            const int id = ++key;
            charge.SetInt(0, id);
            charge.SetInt(1, trans);
            charge.SetInt(2, pay);
            charge.Execute(tra);
            item.SetInt(0, id);
            item.SetInt(1, pay);
            item.Execute(tra);
        }
        tra->commit(&st.wrapper);
    }
}

BENCHMARK(SaveTransaction_ours)->Name("SaveTransaction20/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTransaction_bare)->Name("SaveTransaction20/bare")->Unit(benchmark::kMillisecond);

}  // namespace

// The goal is looked up by the part of the benchmark names before the slash, so the two must be
// spelled alike.
int main(int argc, char** argv) {
    SetRatioGoal("SaveTransaction20", 2.0);
    return RunBenchmarks(argc, argv);
}
