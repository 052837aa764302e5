// The edition's activity chooser and payment-only activity. OpenPaymentOnly40: a new transaction
// opened on the payment screen of the program's engine over 40 activity types whose FLAGS carry the
// edition's arrears and withdrawal bits; the chooser's rules, the default activity and the payment-only
// form that makes and prices the member's dues and death-benefit charges. Beside it, the same opening
// with the chooser of the generic layer alone on the base engine (its payment form makes no charges).
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "activities/ActivitiesLibrary.h"
#include "activities/chooser/CustomActivityChoiceForm.h"
#include "components/controls/tvnRadioGroup.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QPushButton>
#include <memory>

namespace {

constexpr int kMember = 7, kTypes = 40;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('D', 'M', 1, 'T')");
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('DB', NULL, 2, 'T')");
        DuesBenchExec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
                      "values ('D', 1, 'T', 'DuesCalc', 'M')");
        DuesBenchExec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CARD_NUMBER, CREDIT_BALANCE, MEMBER_STATUS_CODE, "
                      "MEMBER_TYPE_CODE, LOCAL_CODE) values (7, 'KANE', 'C700', 0, 'A', 'A', '0048')");
        DuesBenchExec("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (7)");
        DuesBenchExec("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (7)");
        DuesBenchExec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
                      "values (7, 'D', '2024-01-31', '2024-01-31')");
        DuesBenchExec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT, CHARGE_THRU_COUNT) "
                      "values (7, 'DB', 10, 10)");
        DuesBenchExec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0048')");
        DuesBenchExec("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DEFAULT_ACTIVITY_CODE) values ('A', '')");
        // Forty activity types: the payment-only activity first, then filters and FLAGS bits in turn.
        const char* filters[] = {"MEMBER_STATUS_CODE = 'A'", "LOCAL_CODE = :Local_Code",
                                 "MEMBER_TYPE_CODE =('A') or MEMBER_TYPE_CODE =('BA')", "MEMBER_STATUS_CODE IN ('W', 'Z')"};
        const int flags[] = {0, 2, 8, 32, 64, 128, 4 | 256, 16};
        for (int i = 0; i < kTypes; ++i) {
            const QString code = i == 0 ? QStringLiteral("X") : QStringLiteral("A%1").arg(i);
            auto q = DuesBenchStatement("insert into ACTIVITY_TYPE (ACTIVITY_CODE, BUTTON_NUMBER, BUTTON_CAPTION, "
                                        "HELP_CAPTION, QUERY_STATEMENT, FORM_NAME, FLAGS) values (:CODE, :BUTTON, "
                                        ":CAPTION, 'Help', :QUERY, 'TOVExpActivityPaymentForm', :FLAGS)");
            q->Params().ParamByName(QStringLiteral("CODE")).SetValue(code);
            q->Params().ParamByName(QStringLiteral("BUTTON")).SetValue(i + 1);
            q->Params().ParamByName(QStringLiteral("CAPTION")).SetValue(QStringLiteral("Activity %1").arg(i + 1));
            q->Params().ParamByName(QStringLiteral("QUERY")).SetValue(i == 0 ? QString() : QString::fromLatin1(filters[i % 4]));
            q->Params().ParamByName(QStringLiteral("FLAGS")).SetValue(i == 0 ? 0 : flags[i % 8]);
            q->ExecSQL();
        }
        StartDuesBenchKeysAt1000();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

const char* const kCalc = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
    "Components": [ { "Class": "TtvnConstantCalc", "Name": "DuesCalc", "ConstantValue": "25.00" } ] })";

// Opens new transactions of member 7 on the payment screen over `module`; the count of unpaid
// charges the opening left is the result.
int OpenNewTransactions(benchmark::State& state, TCustDuesActivityDataForm& module) {
    module.CurrentUser = [] { return QStringLiteral("BENCH"); };
    module.OptionValue = [](const QString& name) {
        if (name == QLatin1String("PeriodTypeStr"))
            return QStringLiteral("M");
        if (name == QLatin1String("DeathBenefitEnabled"))
            return QStringLiteral("T");
        if (name == QLatin1String("DeathBenefitCount"))
            return QStringLiteral("12");
        return QString();
    };
    module.Today = [] { return QDate(2024, 3, 15); };
    module.ChargeCalculator().LoadCalcDefinitions(kCalc);
    TDuesActivityForm screen;
    screen.ChooseMember = [](TCustDuesActivityForm&) { return kMember; };
    screen.show();
    screen.OpenBatch(1, false);
    int unpaid = -1;
    for (auto _ : state) {
        screen.StartWithNoTrans();
        screen.NewTransButtonClick(screen.NewTransButton);
        unpaid = module.UnpaidChargeBDS.Active() ? module.UnpaidChargeBDS.RecordCount() : -1;
    }
    if (!dynamic_cast<TCustomActivityChoiceForm*>(screen.CurrentActivityChoiceForm()) || !module.TransactionBDS.Active())
        state.SkipWithError("no activity chooser on an open transaction");
    return unpaid;
}

void OpenPaymentOnly_ours(benchmark::State& state) {
    Data();
    InstallActivitiesLibrary();
    TORVUEXPDuesActivityDataForm module;
    module.RemovesDefaultChargesOnOpen = false;
    const int unpaid = OpenNewTransactions(state, module);
    if (unpaid != 2)
        state.SkipWithError("the payment-only activity did not propose the dues and death-benefit charges");
    state.counters["unpaid"] = unpaid;
}

void OpenPaymentOnly_base(benchmark::State& state) {
    Data();
    InstallActivitiesLibrary();
    SetDefaultActivityChooserFactory([](TCustDuesActivityForm& screen, QWidget* choice, QWidget* entry) {
        return std::unique_ptr<IActivityChooser>(std::make_unique<TCustomActivityChoiceForm>(screen, choice, entry));
    });
    TCustDuesActivityDataForm module;
    OpenNewTransactions(state, module);
    InstallActivitiesLibrary();
}

BENCHMARK(OpenPaymentOnly_ours)->Name("OpenPaymentOnly40/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenPaymentOnly_base)->Name("OpenPaymentOnly40/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The goal: the edition adds at most 50 ms to the generic chooser's opening; the ratio is printed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
