// The activity rules' hot paths. CreateRequiredCharges12: an activity's requirement of a monthly
// charge with four priced items, a year behind with a monthly restriction period, made into twelve
// charges of one month each and priced through the module's calculator (the cached rows; the
// transaction is dropped again between runs, untimed), beside the same twelve charges and 48 items
// inserted by bare prepared statements in one transaction. SetupActivityRadioButtons40: the Activity
// tab's enable states of 40 activity types, each with a filter over the member row, for a new
// transaction on the payment screen, beside the same tests made by plain C++ over the member's values.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "activities/ActivitiesLibrary.h"
#include "activities/charges/ActivityCharges.h"
#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/model/ActivityModel.h"
#include "components/controls/tvnRadioGroup.h"
#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <memory>

using namespace Firebird;

namespace {

// The set-up's SQL and the bare insert statements spell this key out as 7, so a change has to be
// made there as well.
constexpr int kMember = 7;
// kMonths follows from the dates in the set-up: paid through 2023-03-31 and required through
// 2024-03-31 leaves twelve months. It changes only together with them.
constexpr int kMonths = 12, kItems = 4, kTypes = 40;

// The data both sides work on, built once. The file is declared before the connection so that the
// connection is destroyed first, while the database still exists.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, RESTRICTION_PERIOD) "
                      "values ('W4', 'M', 1, 'M')");
        // Four items, each priced by the calculator "PartCalc", which kCalc defines as a constant
        // 5.00: a charge comes to 20, the amount the bare side writes.
        for (int item = 1; item <= kItems; ++item)
            DuesBenchStatement(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, "
                                              "CALC_NAME, DATE_VARIABLE_TYPE) values ('W4', %1, 'T', 'PartCalc', 'M')")
                                   .arg(item)
                                   .toLatin1()
                                   .constData())
                ->ExecSQL();
        // Status A, type A and local 0048 are the values the activity filters below test, and the
        // bare radio button benchmark repeats them in its own struct.
        DuesBenchExec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CREDIT_BALANCE, MEMBER_STATUS_CODE, "
                      "MEMBER_TYPE_CODE, LOCAL_CODE) values (7, 'KANE', 0, 'A', 'A', '0048')");
        DuesBenchExec("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (7)");
        DuesBenchExec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
                      "values (7, 'W4', '2023-03-31', '2023-03-31')");
        DuesBenchExec("insert into ACTIVITY_REQUIREMENT (ACTIVITY_CODE, CHARGE_CODE, CHARGE_ORDER, PRELOAD, PREPAY, "
                      "PAID_THRU_METHOD, PAID_THRU_DATE) values ('I', 'W4', 1, 'T', 'F', 0, '2024-03-31')");
        DuesBenchExec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0048')");
        DuesBenchExec("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DEFAULT_ACTIVITY_CODE) values ('A', 'P')");
        // Forty activity types, each offered by a filter over the member row.
        const char* filters[] = {"MEMBER_STATUS_CODE = 'A'", "LOCAL_CODE = :Local_Code",
                                 "MEMBER_TYPE_CODE =('A') or MEMBER_TYPE_CODE =('BA')",
                                 "MEMBER_STATUS_CODE IN ('W', 'Z')"};
        // The filters take turns by i % 4. The member passes the first three and fails the fourth,
        // whose statuses are W and Z, so 30 of the 40 types are offered; the benchmark checks for
        // that number.
        for (int i = 0; i < kTypes; ++i) {
            // The first type gets the code P, which the status row above names as the default
            // activity.
            const QString code = i == 0 ? QStringLiteral("P") : QStringLiteral("A%1").arg(i);
            auto q = DuesBenchStatement("insert into ACTIVITY_TYPE (ACTIVITY_CODE, BUTTON_NUMBER, BUTTON_CAPTION, "
                                        "QUERY_STATEMENT, FORM_NAME, FLAGS) values (:CODE, :BUTTON, :CAPTION, :QUERY, "
                                        "'TActivityPaymentForm', 0)");
            // The filter texts contain quotes, so they go in as parameters and need no escaping.
            q->Params().ParamByName(QStringLiteral("CODE")).SetValue(code);
            q->Params().ParamByName(QStringLiteral("BUTTON")).SetValue(i + 1);
            q->Params().ParamByName(QStringLiteral("CAPTION")).SetValue(QStringLiteral("Activity %1").arg(i + 1));
            q->Params().ParamByName(QStringLiteral("QUERY")).SetValue(QString::fromLatin1(filters[i % 4]));
            q->ExecSQL();
        }
        StartDuesBenchKeysAt1000();
    }
};

// The first benchmark to call this pays for the set-up. The benchmarks that need the data call it
// ahead of their timed loop, so the cost stays out of the measurement.
Shared& Data() {
    static Shared shared;
    return shared;
}

const char* const kCalc = R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
    "Components": [ { "Class": "TtvnConstantCalc", "Name": "PartCalc", "ConstantValue": "5.00" } ] })";

void CreateRequiredCharges_ours(benchmark::State& state) {
    Data();
    TCustDuesActivityDataForm module;
    OpenDuesBenchBatch(module);
    // A fixed day makes the run independent of the calendar; the bare side writes the same date as
    // its CHARGE_DATE.
    module.Today = [] { return QDate(2024, 3, 15); };
    module.ChargeCalculator().LoadCalcDefinitions(kCalc);
    if (!module.CreateATransaction(kMember)) {
        state.SkipWithError("no transaction");
        return;
    }
    activities::NarrowRequirements(module.ActivityRequirementsBDS, QStringLiteral("I"), module.MemberBDS);
    activities::TActivityCharges charges(module);
    charges.CurrentActivityCode = QStringLiteral("I");
    // The batch period is the last month to be charged, the end of March 2024, the same date as in
    // the requirement row.
    charges.CurrentBatchPeriod = QDate(2024, 3, 31);
    charges.CurrentEffectiveDuesDate = QDate(2024, 3, 29);
    int made = 0;
    for (auto _ : state) {
        charges.CreateRequiredCharges(true);
        // The charges are counted before the revert, which drops them from the cache. Both steps
        // stay outside the clock, and the next pass starts again from a member a year behind.
        state.PauseTiming();
        made = module.UnpaidChargeBDS.RecordCount();
        module.RevertCachedChanges();
        state.ResumeTiming();
    }
    // Reporting an error makes the ratio reporter leave the run out, so no ratio is printed for a
    // run that did different work. Only the last pass is checked.
    if (made != kMonths)
        state.SkipWithError("the requirement did not make twelve charges");
    state.counters["charges"] = made;
}

void CreateRequiredCharges_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // The inner cast makes the date parameter a VARCHAR, the only type SetText accepts; ten
    // characters hold an ISO date.
    BareStatement charge(att, prep, st,
                         "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, PAID_THRU_DATE, "
                         "CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (?, 7, 'W4', '2024-03-15', "
                         "cast(cast(? as varchar(10)) as date), 1, 20, 'F', 65536)");
    BareStatement item(att, prep, st,
                       "insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                       "CHARGE_CODE) values (?, ?, 5, 7, 'W4')");
    // The prepared statements outlive this transaction, and each pass below executes them in one
    // of its own.
    prep->commit(&st.wrapper);
    // The library may call this function several times, and the rows of earlier calls stay
    // committed. A static counter keeps the ids rising, far above the 1000 where the module's own
    // keys start.
    static int key = 700000;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        QDate period(2023, 3, 31);
        for (int month = 0; month < kMonths; ++month) {
            // addMonths keeps the day where it can: 2023-03-31 goes to 04-30 and then to 05-30.
            // The next line moves that to 05-31, so the twelfth period ends on 2024-03-31 like the
            // one on the other side.
            period = period.addMonths(1);
            period = QDate(period.year(), period.month(), period.daysInMonth());
            const int id = ++key;
            charge.SetInt(0, id);
            charge.SetText(1, period.toString(Qt::ISODate));
            charge.Execute(tra);
            for (int i = 1; i <= kItems; ++i) {
                item.SetInt(0, id);
                item.SetInt(1, i);
                item.Execute(tra);
            }
        }
        // The commit is inside the timed loop, so the bare time covers writing 12 charges and 48
        // items to the database.
        tra->commit(&st.wrapper);
    }
}

// Drives the payment screen to the state a user reaches with a new transaction: batch open, member
// chosen, activity chooser shown. Only the refresh of the buttons and the reading of their states
// are timed.
void SetupActivityRadioButtons_ours(benchmark::State& state) {
    Data();
    InstallActivitiesLibrary();
    TCustDuesActivityDataForm module;
    UseDuesBenchUserAndPeriods(module);
    module.Today = [] { return QDate(2024, 3, 15); };
    TDuesActivityForm screen;
    // Stands in for the member selection, so that pressing the New button goes on without anyone
    // at the screen.
    screen.ChooseMember = [](TCustDuesActivityForm&) { return kMember; };
    screen.show();
    screen.OpenBatch(1, false);
    screen.StartWithNoTrans();
    screen.NewTransButtonClick(screen.NewTransButton);
    // The cast gives null when there is no chooser or it is of another class; the run then ends
    // with an error before the loop touches it.
    auto* chooser = dynamic_cast<TCustomActivityChoiceForm*>(screen.CurrentActivityChoiceForm());
    if (!chooser || !module.TransactionBDS.Active()) {
        state.SkipWithError("no activity chooser on an open transaction");
        return;
    }
    int enabled = 0;
    for (auto _ : state) {
        chooser->SetupActivityRadioButtons(true, false);
        enabled = 0;
        // A button counts as enabled when its item state is 0; the comparison adds 1 or 0.
        for (int i = 0; i < chooser->ActivityChoiceActivityRadioGroup->Items().size(); ++i)
            enabled += chooser->ActivityChoiceActivityRadioGroup->ItemState(i) == 0;
    }
    // Thirty is three of the four filters over forty types. Another count means the filters were
    // not evaluated as intended, and the time would not be comparable.
    if (enabled != 30)
        state.SkipWithError("the filters did not enable thirty of the forty buttons");
    state.counters["enabled"] = enabled;
}

// Uses no database: the member's values are held in memory, so this is the cost of the comparisons
// alone.
void SetupActivityRadioButtons_bare(benchmark::State& state) {
    struct Member {
        QString status, local, type;
    } member{QStringLiteral("A"), QStringLiteral("0048"), QStringLiteral("A")};
    int enabled = 0;
    for (auto _ : state) {
        enabled = 0;
        for (int i = 0; i < kTypes; ++i) {
            bool pass = false;
            // The cases follow the order of the filters array in the set-up; a filter changed
            // there has to be changed here too.
            switch (i % 4) {
            case 0: pass = member.status == QLatin1String("A"); break;
            case 1: pass = member.local == QLatin1String("0048"); break;
            case 2: pass = member.type == QLatin1String("A") || member.type == QLatin1String("BA"); break;
            default: pass = member.status == QLatin1String("W") || member.status == QLatin1String("Z"); break;
            }
            enabled += pass;
        }
        // The result is not used otherwise, so without this the compiler could drop the whole
        // loop.
        benchmark::DoNotOptimize(enabled);
    }
}

// The names decide the pairing: the reporter removes "ours" or "bare" and compares what is left,
// so the rest must be spelled alike. Both sides use milliseconds because the ratio is taken from
// the reported figures.
BENCHMARK(CreateRequiredCharges_ours)->Name("CreateRequiredCharges12/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(CreateRequiredCharges_bare)->Name("CreateRequiredCharges12/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(SetupActivityRadioButtons_ours)->Name("SetupActivityRadioButtons40/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SetupActivityRadioButtons_bare)->Name("SetupActivityRadioButtons40/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The goals are absolute (under 50 ms and under 20 ms); the ratios are printed beside them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform when the application is built, so the variable has to be set before
    // this line. A widget application is needed because one benchmark shows a real screen.
    QApplication app(argc, argv);
    // Installed before the benchmarks run, as a message box during the set-up or a timed loop
    // would hold up the program.
    AnswerEveryMessage();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
