// Erasing 24 periods of a member's payment history through the transaction data module, the value of
// each period booked back as an "AD" credit re-priced for the member's type (a payment type of group
// "V"), and the transaction saved; beside the same history rows deleted and the same credits inserted
// (their keys from the generator) by bare prepared statements of the Firebird client library in one
// transaction.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "db/access/OneStatement.h"
#include "db/fb/FbAttachment.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "platform/data/Field.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kMember = 7;
// Both sides depend on this count: it sets the rows restored, the periods erased and the credits
// expected after the save.
constexpr int kPeriods = 24;
// Must equal Period(kPeriods - 1) and the paid-through date that Shared gives the member; changing
// kPeriods alone breaks that match.
const QDate kLastPeriod(2025, 12, 31);

// Month end of the i-th period, found by stepping back one day from the first of the next month,
// so month lengths and leap years need no table. Period(0) is 2024-01-31, Period(1) is 2024-02-29
// and Period(23) is 2025-12-31.
QDate Period(int i) { return QDate(2024, 1, 1).addMonths(i + 1).addDays(-1); }

// The member's history of HV: for each period its payment type (VAC, group V) and its rate.
void RestoreHistory() {
    DuesBenchExec("delete from MEMBER_HISTORY");
    DuesBenchExec("delete from CHARGE where CHARGE_CODE = 'AD'");
    auto row = DuesBenchStatement("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, "
                                  "PARAMETER_STRING) values (7, 'HV', :D, :F, :V)");
    for (int i = 0; i < kPeriods; ++i) {
        for (auto [field, value] : {std::pair{"PAYTYPE", "VAC"}, std::pair{"RATE", "30"}}) {
            row->ParamByName("D").SetAsDate(Period(i));
            row->ParamByName("F").SetAsString(QString::fromLatin1(field));
            row->ParamByName("V").SetAsString(QString::fromLatin1(value));
            row->ExecSQL();
        }
    }
}

struct Shared {
    // Declared before the connection so that it is destroyed after it.
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);
        // RATE and PAYTYPE here are the FIELD_CODE values under which RestoreHistory stores its
        // rows.
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, FIELD_CODE, FIELD_CODE_2) "
                      "values ('HV', 'M', 1, 'RATE', 'PAYTYPE')");
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values ('AD', NULL, 2)");
        DuesBenchExec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, "
                      "DATE_VARIABLE_TYPE) values ('HV', 1, 'T', 'TypeCalc', 'M')");
        DuesBenchExec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, GROUP_CODE) values ('VAC', 'V')");
        DuesBenchExec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_TYPE_CODE, CREDIT_BALANCE) values "
                      "(7, 'KANE', 'B', 0)");
        DuesBenchExec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, "
                      "CHARGE_THRU_DATE) values (7, 'HV', '2025-12-31', '2025-12-31')");
        StartDuesBenchKeysAt1000();
        RestoreHistory();
    }
};

// Built on the first call and kept for the whole run, so the fixed rows are inserted once however
// often the library calls the benchmarks.
Shared& Data() {
    static Shared shared;
    return shared;
}

void ErasePaymentHistory_ours(benchmark::State& state) {
    Data();
    TCustDuesActivityDataForm module;
    OpenDuesBenchBatch(module);
    // The member is of type B, so TypeCalc yields 12.00, not the 30 stored as RATE; the bare side
    // writes the same amount as -12.
    module.ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
        "Components": [ { "Class": "TtvnCaseCalc", "Name": "TypeCalc", "LookupDatasource1": "MemberDS",
          "LookupFieldName1": "MEMBER_TYPE_CODE",
          "List": [ { "CaseValue": "A", "Constant": "30.00" }, { "CaseValue": "B", "Constant": "12.00" } ] } ] })");
    int credits = 0;
    qint64 eraseNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RestoreHistory();
        // RestoreHistory has just rewritten the table outside the module, so the dataset is not
        // carried open from one iteration into the next.
        module.MemberHistoryBDS.Close();
        if (!module.CreateATransaction(kMember)) {
            state.SkipWithError("no transaction");
            break;
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        module.ErasePaymentHistory(QStringLiteral("HV"), kPeriods, false, true, kLastPeriod);
        // Summed over all iterations; the save that follows is left out.
        eraseNs += clock.nsecsElapsed();
        module.ValidatePayment(true);
        state.PauseTiming();
        // Counted in the database with the timing paused, so the check does not add to the
        // measured time.
        credits = SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                            QStringLiteral("select count(*) from CHARGE where CHARGE_CODE = 'AD'"))
                      .toInt();
        state.ResumeTiming();
    }
    if (credits != kPeriods)
        state.SkipWithError("the save did not write a credit per period");
    state.counters["credits"] = credits;
    // The cached erasing and re-pricing alone, without the save.
    state.counters["erase_ms"] = benchmark::Counter(double(eraseNs) / 1e6, benchmark::Counter::kAvgIterations);
}

void ErasePaymentHistory_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // The inner cast makes the parameter text, so the date can be bound as a ten-character ISO
    // string.
    BareStatement erase(att, prep, st,
                        "delete from MEMBER_HISTORY where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'HV' and "
                        "HISTORY_DATE = cast(cast(? as varchar(10)) as date) and FIELD_CODE = ?");
    BareStatement credit(att, prep, st,
                         "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                         "CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values (gen_id(CHARGE_TABLE_ID, 1) + "
                         "500000, 7, 'AD', '2024-03-15', 1, -12, 'F', 6)");
    prep->commit(&st.wrapper);
    for (auto _ : state) {
        state.PauseTiming();
        RestoreHistory();
        state.ResumeTiming();
        // Started after RestoreHistory because Firebird's default transaction is a snapshot: begun
        // earlier, it would not see the restored rows and the deletes would match nothing.
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Newest period first; 48 deletes and 24 inserts share one commit.
        for (int i = kPeriods - 1; i >= 0; --i) {
            for (const char* field : {"PAYTYPE", "RATE"}) {
                erase.SetText(0, Period(i).toString(Qt::ISODate));
                erase.SetText(1, QString::fromLatin1(field));
                erase.Execute(tra);
            }
            credit.Execute(tra);
        }
        tra->commit(&st.wrapper);
    }
}

BENCHMARK(ErasePaymentHistory_ours)->Name("ErasePaymentHistory24/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ErasePaymentHistory_bare)->Name("ErasePaymentHistory24/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The name is the part before the slash in both registered benchmark names, so rename all
    // three together.
    SetRatioGoal("ErasePaymentHistory24", 5.0);
    return RunBenchmarks(argc, argv);
}
