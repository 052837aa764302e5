// Automatic member history: a run over 10,000 members recording four tracked fields each (values
// overwritten, committed every 1,000 members), beside the same 40,000 rows written by one bare
// prepared UPDATE OR INSERT with the same commits. Goal: within 2x.
#include "BareFirebird.h"
#include "DuesBenchSupport.h"

#include "activities/history/AutoHistoryRun.h"
#include "db/access/NoBDE.h"
#include "db/fb/FbAttachment.h"

#include <QApplication>
#include <QString>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kMembers = 10000;
// The order matters: the set-up numbers these 1 to 4 as FIELD_ORDER, and the bare loop pairs
// kFields[f] with values[f]. Each name is also a MEMBER column that the set-up fills and the run's
// query selects.
const char* const kFields[] = {"MEMBER_STATUS_CODE", "MEMBER_TYPE_CODE", "LAST_NAME", "LOCAL_CODE"};

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = ConnectDuesBench(file);
        DuesBenchExec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE) values ('HW', 'M')");
        int order = 0;
        // QString::arg replaces every %1 at once, so the field name lands in both FIELD_CODE and
        // FIELD_NAME, and the second arg then fills %2. The order is incremented before use, so
        // MEMBER_STATUS_CODE gets 1 and LOCAL_CODE gets 4.
        for (const char* field : kFields)
            DuesBenchStatement(QStringLiteral("insert into MEMBER_HISTORY_STRUCTURE (FIELD_CODE, CHARGE_CODE, FIELD_ORDER, "
                                              "TABLE_NAME, FIELD_NAME, CALC_FIELD, INTERACTIVE) values ('%1', 'HW', %2, "
                                              "'MEMBER', '%1', 'F', 'F')")
                                   .arg(QString::fromLatin1(field))
                                   .arg(++order)
                                   .toLatin1()
                                   .constData())
                ->ExecSQL();
        database->StartTransaction();
        auto member = DuesBenchStatement("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_STATUS_CODE, "
                                         "MEMBER_TYPE_CODE, LOCAL_CODE) values (:ID, :NAME, 'A', 'R', '0048')");
        for (int i = 1; i <= kMembers; ++i) {
            member->ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            member->ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("LAST%1").arg(i));
            member->ExecSQL();
        }
        database->Commit();
        // Run looks this definition up by the code WORK. Its charge code HW is the one the
        // CHARGE_TYPE row and the four structure rows carry, so all of them must change together.
        DuesBenchExec("insert into AUTO_MEMBER_HISTORY (AUTO_HISTORY_CODE, CHARGE_CODE, SELECT_QUERY, METHOD) values "
                      "('WORK', 'HW', 'select MEMBER_TABLE_ID, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, LAST_NAME, LOCAL_CODE "
                      "from MEMBER', 'N')");
        // The set-up's statements leave their work open on the connection; the run owns its own.
        if (database->InTransaction())
            database->Commit();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

// Stands in for the question about the period and answers March 2024 at once. The bare statement
// writes its rows under 2024-03-31, the last day of that month.
struct QuietHost : activities::IAutoHistoryHost {
    bool AskPeriod(activities::TAutoHistoryQuestion& q) override {
        q.Period = QDate(2024, 3, 1);
        q.KeepExisting = false;
        return true;
    }
};

void MemberHistory_ours(benchmark::State& state) {
    Data();
    QuietHost host;
    int done = 0;
    for (auto _ : state) {
        activities::TAutoHistoryRun run(*Data().database, host);
        run.Run(QStringLiteral("WORK"));
        // Overwritten on each pass, so the check after the loop looks at the last pass alone.
        done = run.MembersDone();
    }
    if (done != kMembers)
        state.SkipWithError("not every member was recorded");
    state.counters["members"] = done;
}

void MemberHistory_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    // Matching on member, charge code, date and field code makes a repeated pass update the 40,000
    // rows it finds instead of adding more, so any number of passes leaves the table the same
    // size.
    BareStatement write(att, prep, st,
                        "update or insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, "
                        "PARAMETER_STRING) values (?, 'HW', '2024-03-31', ?, ?) matching (MEMBER_TABLE_ID, CHARGE_CODE, "
                        "HISTORY_DATE, FIELD_CODE)");
    // The statement is prepared once, outside the timing, and goes on being used after this commit
    // because Execute is given the transaction to work in.
    prep->commit(&st.wrapper);
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        for (int member = 1; member <= kMembers; ++member) {
            // These repeat what the set-up stored for the member, in the order of kFields: member
            // 7 has A, R, LAST7 and 0048.
            const QString values[] = {QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("LAST%1").arg(member),
                                      QStringLiteral("0048")};
            for (int f = 0; f < 4; ++f) {
                write.SetInt(0, member);
                write.SetText(1, QString::fromLatin1(kFields[f]));
                write.SetText(2, values[f]);
                write.Execute(tra);
            }
            // Commits after members 1,000 to 9,000, nine times. Member 10,000 is left to the
            // commit after the loop, which makes ten in all and avoids opening a transaction with
            // nothing to write.
            if (member % 1000 == 0 && member < kMembers) {
                tra->commit(&st.wrapper);
                tra = att->startTransaction(&st.wrapper, 0, nullptr);
            }
        }
        tra->commit(&st.wrapper);
    }
}

BENCHMARK(MemberHistory_ours)->Name("MemberHistory10k/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(MemberHistory_bare)->Name("MemberHistory10k/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerEveryMessage();
    // The goal's name is the part before the slash in both benchmark names, which is what ties the
    // two together.
    SetRatioGoal("MemberHistory10k", 2.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
