// Entering and saving member transactions from the payment screen's own commands: each transaction
// is started through New, gets three charges by code (a month of dues, a fee, an assessment), Auto
// Pay, the amount received, and Save, into one batch. Beside it, the same rows written by bare client
// library statements prepared once, one database transaction per member transaction.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

// Each side enters for a member of its own: the bare side's charges and paid-through dates must not
// change what the screen finds owing for its member, whatever order the runs take.
constexpr int kMember = 7;
constexpr int kBareMember = 9;
constexpr int kTransactions = 200;

// The batch that fills: this many transactions into one batch, timed in blocks of kBlock.
constexpr int kBatchTransactions = 5000;
constexpr int kBlock = 200;
constexpr int kManyMembers = 500;
constexpr int kFirstOfMany = 2001;  // keys of the 500 members; 8 is the one member of the other run

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('W', 'M', 1)");
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('FE', NULL, 2)");
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('AS', NULL, 3)");
        DuesBenchExec(
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
            "values ('W', 1, 'T', 'WorkCalc', 'M')");
        DuesBenchExec(
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
            "values ('FE', 1, 'T', 'FeeCalc', 'N')");
        DuesBenchExec(
            "insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
            "values ('AS', 1, 'T', 'FeeCalc', 'N')");
        // The filling batches (one member's and many members'), each empty at the start of its run.
        for (int batch : {2, 3})
            DuesBenchExec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, "
                                         "BATCH_PERIOD, RECONCILED) values (%1, 'B%1', '2024-03-31', 'F')")
                              .arg(batch).toLatin1().constData());
        std::vector<int> members{kMember, 8, kBareMember};
        for (int i = 0; i < kManyMembers; ++i)
            members.push_back(kFirstOfMany + i);
        for (int id : members) {
            DuesBenchExec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CREDIT_BALANCE) "
                                         "values (%1, 'KANE', 0)").arg(id).toLatin1().constData());
            DuesBenchExec(QStringLiteral("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (%1)")
                              .arg(id).toLatin1().constData());
            DuesBenchExec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, "
                                         "PAID_THRU_DATE, CHARGE_THRU_DATE) values (%1, 'W', '2024-02-29', "
                                         "'2024-02-29')").arg(id).toLatin1().constData());
        }
        StartDuesBenchKeysAt1000();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void SetUpEntryModule(TCustDuesActivityDataForm& module) {
    UseDuesBenchUserAndPeriods(module);
    module.CurrentRole = [] { return QStringLiteral("BENCH"); };
    module.Today = [] { return QDate(2024, 3, 15); };
    module.ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
        "Components": [ { "Class": "TtvnConstantCalc", "Name": "WorkCalc", "ConstantValue": "25.00" },
                        { "Class": "TtvnConstantCalc", "Name": "FeeCalc", "ConstantValue": "10.00" } ] })");
}

// One transaction as a person enters it: New, three charges by code, Auto Pay, the amount, Save.
// False when the saved transaction did not pay its three charges.
bool EnterOneTransaction(TDuesActivityForm& screen, TCustDuesActivityDataForm& module) {
    screen.NewTransButtonClick(screen.NewTransButton);
    for (const char* code : {"W", "FE", "AS"})
        screen.AddChargeByCode(QString::fromLatin1(code));
    screen.PayAllButtonClick();
    screen.PaymentAmountEdit->setText(QStringLiteral("45.00"));
    screen.PaymentAmountEntered();
    screen.SaveButtonClick(screen.SaveButton);
    return module.PaidChargeBDS.RecordCount() == 3;
}

void EnterTransaction_ours(benchmark::State& state) {
    Data();
    TCustDuesActivityDataForm module;
    SetUpEntryModule(module);
    TDuesActivityForm screen;
    screen.ChooseMember = [](TCustDuesActivityForm&) { return kMember; };
    screen.show();
    screen.OpenBatch(1, false);
    screen.StartWithNoTrans();
    for (auto _ : state) {
        if (!EnterOneTransaction(screen, module)) {
            state.SkipWithError("the transaction did not pay three charges");
            break;
        }
    }
    state.counters["paid"] = module.PaidChargeBDS.RecordCount();
}

// A batch filled with 5,000 transactions through the screen (one member's, or 500 members' in turn):
// the time per transaction of the first and of the last 200 (ms), and their ratio. The cost of a
// transaction must not grow with the batch or with the member's history: goal last/first <= 1.2 and
// each under 30 ms. Runs once (a second run would start from a full batch).
void FillBatch(benchmark::State& state, const char* label, int batch, int members) {
    Data();
    TCustDuesActivityDataForm module;
    SetUpEntryModule(module);
    TDuesActivityForm screen;
    int entered = 0;
    screen.ChooseMember = [&](TCustDuesActivityForm&) {
        return members == 1 ? 8 : kFirstOfMany + entered % members;
    };
    screen.show();
    screen.OpenBatch(batch, false);
    screen.StartWithNoTrans();
    std::vector<double> blocks;  // ms per transaction of each block of kBlock
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (entered = 0; entered < kBatchTransactions; ++entered) {
            if (!EnterOneTransaction(screen, module)) {
                state.SkipWithError("the transaction did not pay three charges");
                return;
            }
            if ((entered + 1) % kBlock == 0) {
                auto now = std::chrono::steady_clock::now();
                blocks.push_back(std::chrono::duration<double, std::milli>(now - start).count() / kBlock);
                std::fprintf(stderr, "%s: %d transactions, %.1f ms each over the last %d\n", label, entered + 1,
                             blocks.back(), kBlock);
                start = now;
            }
        }
    }
    const double first = blocks.front(), last = blocks.back();
    state.counters["first200_ms"] = first;
    state.counters["last200_ms"] = last;
    state.counters["last_over_first"] = last / first;
    QString line;
    for (double block : blocks)
        line += QString::number(block, 'f', 1) + QLatin1Char(' ');
    std::fprintf(stderr, "%s: ms per transaction by block of %d: %s\n", label, kBlock,
                 line.toLatin1().constData());
    std::fprintf(stderr, "%s: first %.1f ms, last %.1f ms, last/first = %.2f (goal <= 1.20 and each < 30 ms: %s)\n",
                 label, first, last, last / first,
                 last / first <= 1.2 && first < 30 && last < 30 ? "met" : "NOT met");
}

void FillBatchOneMember(benchmark::State& state) { FillBatch(state, "one member", 2, 1); }
void FillBatchManyMembers(benchmark::State& state) { FillBatch(state, "500 members", 3, kManyMembers); }

void EnterTransaction_bare(benchmark::State& state) {
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement transaction(
        att, prep, st,
        "insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
        "TRANSACTION_NUMBER, ACTIVITY_CODE, TRANSACTION_DATE, USER_CODE) values (?, ?, 1, ?, 'P', "
        "'2024-03-15', 'BENCH')");
    BareStatement payment(att, prep, st,
                          "insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, "
                          "CREDIT_AMOUNT, APPLIED) values (?, ?, 45, 0, 'T')");
    BareStatement charge(
        att, prep, st,
        "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
        "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (?, ?, ?, ?, ?, "
        "'2024-03-15', 1, ?, 'T', 0)");
    BareStatement item(att, prep, st,
                       "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                       "CHARGE_CODE, PAYMENT_TABLE_ID) values (?, 1, ?, ?, ?, ?)");
    BareStatement member(att, prep, st,
                         "update MEMBER set EXPORT_FLAG = 'T', CREDIT_BALANCE = 0 where MEMBER_TABLE_ID = ?");
    BareStatement paidThru(att, prep, st,
                           "update MEMBER_PAYMENT_DATE set PAYMENT_TABLE_ID = ?, PAID_THRU_DATE = "
                           "PAID_THRU_DATE + 30 where MEMBER_TABLE_ID = ? and CHARGE_CODE = 'W'");
    prep->commit(&st.wrapper);
    static int key = 500000;  // the benchmark calls this function more than once
    for (auto _ : state) {
        const int trans = ++key, pay = ++key;
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        transaction.SetInt(0, trans);
        transaction.SetInt(1, kBareMember);
        transaction.SetText(2, QString::number(trans));
        transaction.Execute(tra);
        payment.SetInt(0, pay);
        payment.SetInt(1, trans);
        payment.Execute(tra);
        member.SetInt(0, kBareMember);
        member.Execute(tra);
        paidThru.SetInt(0, pay);
        paidThru.SetInt(1, kBareMember);
        paidThru.Execute(tra);
        for (auto [code, amount] : {std::pair{"W", 25}, {"FE", 10}, {"AS", 10}}) {
            const int id = ++key;
            charge.SetInt(0, id);
            charge.SetInt(1, kBareMember);
            charge.SetInt(2, trans);
            charge.SetInt(3, pay);
            charge.SetText(4, QString::fromLatin1(code));
            charge.SetInt(5, amount);
            charge.Execute(tra);
            item.SetInt(0, id);
            item.SetInt(1, amount);
            item.SetInt(2, kBareMember);
            item.SetText(3, QString::fromLatin1(code));
            item.SetInt(4, pay);
            item.Execute(tra);
        }
        tra->commit(&st.wrapper);
    }
}

BENCHMARK(EnterTransaction_ours)->Name("EnterTransaction3/ours")->Iterations(kTransactions)->Unit(benchmark::kMillisecond);
BENCHMARK(EnterTransaction_bare)->Name("EnterTransaction3/bare")->Iterations(kTransactions)->Unit(benchmark::kMillisecond);
BENCHMARK(FillBatchOneMember)->Name("FillBatch5000/one_member")->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
BENCHMARK(FillBatchManyMembers)->Name("FillBatch5000/500_members")->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace

// The payment screen is a window: the benchmark needs a widget application, on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
