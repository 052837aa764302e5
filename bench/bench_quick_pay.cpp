// The quick-pay rows of the payment screen. QuickPayRows40: the rows read anew for 40 active charge
// types and every row recomputed for an open transaction of a member with a paid-thru row of each
// (periods owed to the working period, priced; counts; money rows). Beside it, the same charge types
// and paid-thru rows read by two bare prepared SELECTs and the owed periods counted by hand.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/fb/FbAttachment.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/quickpay/QuickPayRows.h"

#include <QApplication>
#include <memory>

using namespace Firebird;

namespace {

// Measures refreshing the quick-pay rows through the payment module against two bare SELECTs with
// the month arithmetic done by hand. Both sides work on the member and charge types that Shared
// seeds once, and both leave their total of owed periods in expectedOwed, so whichever runs later
// is checked against the earlier one. The member number also stands as a plain 7 in the seeding
// SQL, so the two must change together.
constexpr int kMember = 7, kTypes = 40;
const QDate kWorkingPeriod(2024, 5, 31);

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    // Below zero means that no run has stored a total yet, so the first one has nothing to be
    // compared with.
    int expectedOwed = -1;

    Shared() {
        // The connection comes first, because the DuesBench helpers below are given no database to
        // work on.
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CARD_NUMBER, CREDIT_BALANCE, MEMBER_STATUS_CODE, "
                      "MEMBER_TYPE_CODE) values (7, 'KANE', 'C700', 0, 'A', 'A')");
        DuesBenchExec("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (7)");
        DuesBenchExec("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (7)");
        // Every fourth type a count, every fourth a money row, the others monthly, paid through
        // January to April 2024.
        for (int i = 0; i < kTypes; ++i) {
            const QString code = QStringLiteral("Q%1").arg(i, 2, 10, QChar(u'0'));
            const char* kind = i % 4 == 1 ? "C" : i % 4 == 3 ? "Z" : "M";
            auto type = DuesBenchStatement("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, PRIORITY, "
                                           "ACTIVE_CHARGE) values (:CODE, :DESCRIPTION, :KIND, :PRIORITY, 'T')");
            type->Params().ParamByName(QStringLiteral("CODE")).SetValue(code);
            // Descriptions count down from 40 while codes and priorities count up, so sorting by
            // description does not give the order of insertion.
            type->Params().ParamByName(QStringLiteral("DESCRIPTION")).SetValue(QStringLiteral("Charge type %1").arg(kTypes - i));
            type->Params().ParamByName(QStringLiteral("KIND")).SetValue(QString::fromLatin1(kind));
            type->Params().ParamByName(QStringLiteral("PRIORITY")).SetValue(i + 1);
            type->ExecSQL();
            // A count type gets counts and leaves its dates null, which is how the bare side
            // recognises and skips it.
            auto row = DuesBenchStatement(i % 4 == 1 ? "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, "
                                                       "PAID_THRU_COUNT, CHARGE_THRU_COUNT) values (7, :CODE, 5, 5)"
                                                     : "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, "
                                                       "PAID_THRU_DATE, CHARGE_THRU_DATE) values (7, :CODE, :PAID, :PAID)");
            row->Params().ParamByName(QStringLiteral("CODE")).SetValue(code);
            // Gives the last day of a month: remainder 0 is 31 January, 2 is 31 March, and 3, the
            // money rows, is 30 April. The count statement has no PAID parameter to set.
            if (i % 4 != 1)
                row->Params().ParamByName(QStringLiteral("PAID")).SetValue(QDate(2024, 1 + i % 4, 1).addMonths(1).addDays(-1));
            row->ExecSQL();
        }
        StartDuesBenchKeysAt1000();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void QuickPayRows_ours(benchmark::State& state) {
    Data();
    TCustDuesActivityDataForm module;
    UseDuesBenchUserAndPeriods(module);
    // Answers just the two options set here and gives an empty string for the others. The working
    // period goes over as text, 05/31/2024.
    module.OptionValue = [](const QString& name) {
        if (name == QLatin1String("PeriodTypeStr"))
            return QStringLiteral("M");
        if (name == QLatin1String("WorkingPeriod"))
            return kWorkingPeriod.toString(QStringLiteral("MM/dd/yyyy"));
        return QString();
    };
    // A fixed day keeps the result independent of the date on which the benchmark is run.
    module.Today = [] { return QDate(2024, 3, 15); };
    module.OpenBatch(1, false);
    // The transaction is opened once, outside the timing, and every round recomputes the rows for
    // it. Without it the function has to return before the loop begins.
    if (!module.CreateATransaction(kMember)) {
        state.SkipWithError("no transaction");
        return;
    }
    TQuickPayRows rows(module);
    int owed = 0;
    for (auto _ : state) {
        rows.Open();
        rows.RecalcAllRows();
        owed = 0;
        // OwedQuantity takes no argument and answers for the row the dataset stands on, hence the
        // walk through all rows. The walk is part of the measured time.
        for (rows.QuickPaidThruBDS.First(); !rows.QuickPaidThruBDS.Eof(); rows.QuickPaidThruBDS.Next())
            owed += rows.OwedQuantity();
    }
    if (Data().expectedOwed >= 0 && owed != Data().expectedOwed)
        state.SkipWithError("the two sides disagree on the periods owed");
    Data().expectedOwed = owed;
    state.counters["owed"] = owed;
}

void QuickPayRows_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement types(att, prep, st,
                        "select CT.CHARGE_CODE, CT.DESCRIPTION, CT.DATE_VARIABLE_TYPE, CT.PAID_THRU_FLAGS, "
                        "CT.SPLIT_CHARGE_FLAGS, CT.USER_INPUTS_COST from CHARGE_TYPE CT where CT.ACTIVE_CHARGE = 'T'");
    BareStatement paidThru(att, prep, st,
                           "select CHARGE_CODE, PAID_THRU_DATE, PAID_THRU_COUNT from MEMBER_PAYMENT_DATE "
                           "where MEMBER_TABLE_ID = ?");
    // Bound once; the member stays the same for every round.
    paidThru.SetInt(0, kMember);
    prep->commit(&st.wrapper);
    int owed = 0;
    for (auto _ : state) {
        owed = 0;
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Filled completely before the second SELECT is read, since each paid-thru row looks up
        // its kind here. Codes are trimmed on both sides, so that blank padding cannot make a
        // lookup miss.
        QHash<QString, QString> kinds;
        types.Open(tra);
        while (types.Fetch())
            kinds.insert(types.Text(0).trimmed(), types.IsNull(2) ? QString() : types.Text(2).trimmed());
        types.Close();
        paidThru.Open(tra);
        while (paidThru.Fetch()) {
            if (paidThru.IsNull(1) || kinds.value(paidThru.Text(0).trimmed()) == QLatin1String("Z"))
                continue;
            const QDate date = paidThru.Date(1);
            // Whole calendar months, with the days ignored: 31 January to 31 May is 5 - 1 = 4, and
            // 31 March gives 2. Ten types of each make 40 + 20 = 60. A date in or after the
            // working month gives zero or less and adds nothing.
            const int months = (kWorkingPeriod.year() - date.year()) * 12 + kWorkingPeriod.month() - date.month();
            if (months >= 1)
                owed += months;
        }
        paidThru.Close();
        tra->commit(&st.wrapper);
    }
    if (Data().expectedOwed >= 0 && owed != Data().expectedOwed)
        state.SkipWithError("the two sides disagree on the periods owed");
    Data().expectedOwed = owed;
    state.counters["owed"] = owed;
}

BENCHMARK(QuickPayRows_ours)->Name("QuickPayRows40/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(QuickPayRows_bare)->Name("QuickPayRows40/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // it. It replaces any value the caller has set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
