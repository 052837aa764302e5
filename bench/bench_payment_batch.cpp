// A batch that fills up: transactions entered and saved through the payment screen's own commands
// (New, three charges by code, Auto Pay, the amount received, Save) one after another into one batch,
// for one member and for several members in turn. The time of every transaction is kept; the program
// prints the mean time per transaction of the first and of the last 200, their ratio, and whether
// the goal is met: the last 200 within 1.2 times the first 200 and under 30 ms each, screen included.
//
//   bench_payment_batch [--transactions=5000] [--members=1,500] [--block=200]
//
// Each member count runs in a fresh database with an empty batch. The screen's work is measured
// whole (its widgets, the engine, the database), so there is no bare twin to divide by here: the
// goal is the flat cost per transaction.
#include "DuesBenchSupport.h"

#include "db/access/NoBDE.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr double kGrowthGoal = 1.2;
constexpr double kMillisecondsGoal = 30.0;

struct Options {
    int Transactions = 5000;
    std::vector<int> Members{1, 500};
    int Block = 200;
};

// The charge types W (monthly dues), FE and AS (fees), and `members` members from 1 up, each with a
// paid-through row for W.
void FillDatabase(int members) {
    DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('W', 'M', 1)");
    DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('FE', NULL, 2)");
    DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('AS', NULL, 3)");
    DuesBenchExec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('W', 1, 'T', 'WorkCalc', 'M')");
    DuesBenchExec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('FE', 1, 'T', 'FeeCalc', 'N')");
    DuesBenchExec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                  "values ('AS', 1, 'T', 'FeeCalc', 'N')");
    auto member = DuesBenchStatement(
        "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CREDIT_BALANCE) values (:ID, 'KANE', 0)");
    auto other = DuesBenchStatement("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (:ID)");
    auto paidThru = DuesBenchStatement(
        "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
        "values (:ID, 'W', '2024-02-29', '2024-02-29')");
    for (TLiteQuery* q : {member.get(), other.get(), paidThru.get()}) {
        q->Prepare();
        for (int id = 1; id <= members; ++id) {
            q->ParamByName("ID").SetAsInteger(id);
            q->ExecSQL();
        }
    }
    StartDuesBenchKeysAt1000();
}

double MeanMs(const std::vector<double>& ms, size_t from, size_t count) {
    if (count == 0)
        return 0;
    return std::accumulate(ms.begin() + qsizetype(from), ms.begin() + qsizetype(from + count), 0.0) / double(count);
}

// Enters `transactions` transactions into a fresh batch, members 1..members in turn; returns the
// milliseconds of each, or fewer when a transaction did not go through.
std::vector<double> RunBatch(int members, int transactions) {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database = ConnectDuesBench(file);
    FillDatabase(members);

    TCustDuesActivityDataForm module;
    UseDuesBenchUserAndPeriods(module);
    module.CurrentRole = [] { return QStringLiteral("BENCH"); };
    module.Today = [] { return QDate(2024, 3, 15); };
    module.ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
        "Components": [ { "Class": "TtvnConstantCalc", "Name": "WorkCalc", "ConstantValue": "25.00" },
                        { "Class": "TtvnConstantCalc", "Name": "FeeCalc", "ConstantValue": "10.00" } ] })");
    int next = 0;
    TDuesActivityForm screen;
    screen.ChooseMember = [&](TCustDuesActivityForm&) { return next % members + 1; };
    screen.show();
    screen.OpenBatch(1, false);
    screen.StartWithNoTrans();

    std::vector<double> ms;
    ms.reserve(size_t(transactions));
    for (next = 0; next < transactions; ++next) {
        const auto start = std::chrono::steady_clock::now();
        screen.NewTransButtonClick(screen.NewTransButton);
        for (const char* code : {"W", "FE", "AS"})
            screen.AddChargeByCode(QString::fromLatin1(code));
        screen.PayAllButtonClick();
        screen.PaymentAmountEdit->setText(QStringLiteral("45.00"));
        screen.PaymentAmountEntered();
        screen.SaveButtonClick(screen.SaveButton);
        const auto end = std::chrono::steady_clock::now();
        if (module.PaidChargeBDS.RecordCount() != 3) {
            std::fprintf(stderr, "transaction %d did not pay three charges\n", next + 1);
            break;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if ((next + 1) % 500 == 0)
            std::fprintf(stderr, "  %d members: %d transactions, the last at %.1f ms\n", members, next + 1, ms.back());
    }
    return ms;
}

void Report(int members, const std::vector<double>& ms, int block) {
    const size_t n = std::min(ms.size(), size_t(block));
    const double first = MeanMs(ms, 0, n);
    const double last = MeanMs(ms, ms.size() - n, n);
    const double ratio = first > 0 ? last / first : 0;
    const bool met = ratio <= kGrowthGoal && first < kMillisecondsGoal && last < kMillisecondsGoal;
    std::printf("PaymentBatch/%d member%s, %zu transactions: first %zu %.2f ms, last %zu %.2f ms per transaction, "
                "last/first = %.2f (goal: last %d within %.1fx of the first %d and under %.0f ms each, screen "
                "included: %s)\n",
                members, members == 1 ? "" : "s", ms.size(), n, first, n, last, ratio, block, kGrowthGoal, block,
                kMillisecondsGoal, met ? "met" : "NOT met");
    // The growth in between, block by block.
    std::printf("  per block of %d:", block);
    for (size_t from = 0; from + size_t(block) <= ms.size(); from += size_t(block))
        std::printf(" %.1f", MeanMs(ms, from, size_t(block)));
    std::printf("\n");
    std::fflush(stdout);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QString value = arg.section(u'=', 1);
        if (arg.startsWith(QLatin1String("--transactions=")))
            options.Transactions = std::max(1, value.toInt());
        else if (arg.startsWith(QLatin1String("--block=")))
            options.Block = std::max(1, value.toInt());
        else if (arg.startsWith(QLatin1String("--members="))) {
            options.Members.clear();
            for (const QString& part : value.split(u',', Qt::SkipEmptyParts))
                options.Members.push_back(std::max(1, part.toInt()));
        }
    }
    return options;
}

}  // namespace

// The payment screen is a window: the program needs a widget application, on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    const Options options = ParseOptions(argc, argv);
    for (int members : options.Members)
        Report(members, RunBatch(members, options.Transactions), options.Block);
    return 0;
}
