// Saving a new member transaction that pays 20 charges (one item each) through the transaction data
// module, beside the same rows written by prepared statements of the database layer in one
// transaction: the transaction, the payment, 20 charges, 20 items, the member and its paid-through row.
#include "DuesBenchSupport.h"

#include "db/access/NoBDE.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/Field.h"

#include <QString>
#include <memory>

namespace {

constexpr int kCharges = 20;
constexpr int kMember = 7;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('FE', NULL, 1)");
        DuesBenchExec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CREDIT_BALANCE) values (7, 'KANE', 0)");
        DuesBenchExec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (7, 'D', "
             "'2023-12-31')");
        StartDuesBenchKeysAt1000();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void SaveTransaction_ours(benchmark::State& state) {
    Data();
    TCustDuesActivityDataForm module;
    OpenDuesBenchBatch(module);
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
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
            module.AllChargeItemsBDS.FieldByName("CHARGE_TABLE_ID")
                ->SetValue(module.UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->Value());
            module.AllChargeItemsBDS.FieldByName("ITEM_NUMBER")->SetAsInteger(1);
            module.AllChargeItemsBDS.FieldByName("ITEM_AMOUNT")->SetAsCurrency(TMoney::FromUnits(5));
            module.AllChargeItemsBDS.FieldByName("MEMBER_TABLE_ID")->SetAsInteger(kMember);
            module.AllChargeItemsBDS.FieldByName("CHARGE_CODE")->SetAsString("FE");
            module.AllChargeItemsBDS.Post();
        }
        module.PaymentBDS.Edit();
        module.PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(TMoney::FromUnits(5 * kCharges));
        module.PaymentBDS.Post();
        while (!module.UnpaidChargeBDS.IsEmpty()) {
            module.UnpaidChargeBDS.First();
            module.PayCharge();
        }
        state.ResumeTiming();
        module.ValidatePayment(true);
        written = module.LastSaveWrites.size();
    }
    if (written < 5)
        state.SkipWithError("the save wrote too little");
    state.counters["sets"] = written;
}

void SaveTransaction_bare(benchmark::State& state) {
    Shared& data = Data();
    auto transaction = DuesBenchStatement(
        "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
        "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE, USER_CODE) values (:ID, 7, 1, :NUM, 'P', "
        "'2024-03-15', 'BENCH')");
    auto payment = DuesBenchStatement("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, "
                                  "CREDIT_AMOUNT, APPLIED) values (:ID, :TRANS, 100, 0, 'T')");
    auto charge = DuesBenchStatement(
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
        "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, PAID_PERIOD, CONTROL_FLAG) values (:ID, 7, :TRANS, "
        ":PAYMENT, 'FE', '2024-03-15', 1, 5, 'T', '2024-03-31', 0)");
    auto item = DuesBenchStatement(
        "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
        "CHARGE_CODE, PAYMENT_TABLE_ID) values (:ID, 1, 5, 7, 'FE', :PAYMENT)");
    auto member =
        DuesBenchStatement("update MEMBER set EXPORT_FLAG = 'T', CREDIT_BALANCE = 0 where MEMBER_TABLE_ID = 7");
    auto paidThru = DuesBenchStatement(
        "update MEMBER_PAYMENT_DATE set PAYMENT_TABLE_ID = :PAYMENT where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    for (TLiteQuery* q : {transaction.get(), payment.get(), charge.get(), item.get(), member.get(), paidThru.get()})
        q->Prepare();
    static int key = 500000;  // the benchmark calls this function more than once
    for (auto _ : state) {
        const int trans = ++key, pay = ++key;
        data.database->StartTransaction();
        transaction->ParamByName("ID").SetAsInteger(trans);
        transaction->ParamByName("NUM").SetAsString(QString::number(trans));
        transaction->ExecSQL();
        payment->ParamByName("ID").SetAsInteger(pay);
        payment->ParamByName("TRANS").SetAsInteger(trans);
        payment->ExecSQL();
        member->ExecSQL();
        paidThru->ParamByName("PAYMENT").SetAsInteger(pay);
        paidThru->ExecSQL();
        for (int i = 0; i < kCharges; ++i) {
            const int id = ++key;
            charge->ParamByName("ID").SetAsInteger(id);
            charge->ParamByName("TRANS").SetAsInteger(trans);
            charge->ParamByName("PAYMENT").SetAsInteger(pay);
            charge->ExecSQL();
            item->ParamByName("ID").SetAsInteger(id);
            item->ParamByName("PAYMENT").SetAsInteger(pay);
            item->ExecSQL();
        }
        data.database->Commit();
    }
}

BENCHMARK(SaveTransaction_ours)->Name("SaveTransaction20/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTransaction_bare)->Name("SaveTransaction20/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
