// Opening the member screen's referral and job history pages for a member with 50 registrations,
// 2,000 registration activities and 300 employment history rows: the pages' three data sets opened
// for the member and read to the end, beside the same SELECTs prepared and read with bare Firebird
// client statements in one transaction.
#include "BenchSupport.h"

#include "BareFirebird.h"
#include "db/access/NoBDE.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/fb/FbAttachment.h"
#include "platform/data/Field.h"
#include "records/member/MemberJobHistoryPage.h"
#include "records/member/MemberReferralPage.h"

#include <firebird/Interface.h>

#include <QDateTime>
#include <memory>

using namespace Firebird;

namespace {

// The MEMBER insert in the set-up writes this key as a literal 5, so the two have to change
// together.
constexpr int kMember = 5;
constexpr int kRegistrations = 50;
constexpr int kActivities = 2000;
constexpr int kHistory = 300;

// Binds values by position, the first to the first parameter in the text, whatever the names are.
// There must be no more values than parameters. Each call builds a new query, and the work joins
// the transaction the set-up has open.
void Exec(const QString& sql, const std::vector<QVariant>& values = {}) {
    TLiteQuery q;
    q.SetDatabaseName(QStringLiteral("Bench"));
    q.SetSQLText(sql);
    for (size_t i = 0; i < values.size(); ++i)
        q.Params()[int(i)].SetValue(values[i]);
    q.ExecSQL();
}

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;

    Shared() {
        database = file.Connect();
        // One transaction spans all 4,700 page rows, 2,350 for each of two members, so they cost a
        // single commit.
        database->StartTransaction();
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME) values (5, 'SMITH', 'PAT')"));
        // Another member's rows, so that the member's are found among others.
        for (int member : {kMember, kMember + 1}) {
            // Keys are the member times 1,000 plus the row number: 5000 to 5049 for member 5 and
            // 6000 to 6049 for member 6. They stay apart only while each count is at most 1,000.
            // Dates step by 20 days, so no two of a member's registrations sort as equal.
            for (int r = 0; r < kRegistrations; ++r)
                Exec(QStringLiteral("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                                    "BOOK_PRIORITY_NUMBER, REGISTRATION_DATE, REGISTRATION_NUMBER, ACTIVE_REGISTRATION, "
                                    "CHECKMARK_TOTAL) values (:ID, :MEM, 'INSIDE', 1, :DAY, :NUM, 'F', 0)"),
                     {member * 1000 + r, member, QDateTime(QDate(2020, 1, 1).addDays(r * 20), QTime(8, 0), Qt::UTC), 100 + r});
            // Deals the activities round the registrations, 40 to each: activities 0, 50, 100 and
            // so on go to the first. Times step by an hour from 09:00, which gives the sort 2,000
            // different values.
            for (int a = 0; a < kActivities; ++a)
                Exec(QStringLiteral("insert into REGISTRATION_ACTIVITY (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                                    "REGISTRATION_ACTION_CODE, ACTIVITY_DATE, DESCRIPTION, COMMENT, PROCESSED_BY) "
                                    "values (:REG, :MEM, 'Strike', :DAY, 'Manual entry', 'refused the call', 'CLERK1')"),
                     {member * 1000 + a % kRegistrations, member, QDateTime(QDate(2020, 1, 1), QTime(9, 0), Qt::UTC).addSecs(a * 3600)});
            // Each job starts 30 days after the one before and ends 19 days after its own start,
            // so the periods never overlap. The first runs from 1 to 20 January 2000.
            for (int h = 0; h < kHistory; ++h)
                Exec(QStringLiteral("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, "
                                    "EMPLOYER_NAME, WORKSITE_CODE, START_DATE, TERMINATION_EFFECTIVE_DATE, BY_NAME_REQUEST, "
                                    "SHORT_CALL) values (:ID, :MEM, 'ACME', 'Acme Electric', 'PLANT', :START, :END, 'F', 'F')"),
                     {member * 1000 + h, member, QDate(2000, 1, 1).addDays(h * 30), QDate(2000, 1, 20).addDays(h * 30)});
        }
        database->Commit();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

// Opens one page's SELECT for the member and counts its rows by walking to the end. The text is
// set before the parameter because the parameter belongs to that text, and every SELECT passed in
// must have one called Member_Table_ID. The data set is left open for its owner to dispose of.
int ReadPage(TtvnSQLDataSet& ds, const QStringList& sql) {
    ds.Close();
    ds.SetSQL(sql);
    ds.QueryParams().ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(kMember);
    ds.Open();
    int rows = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        ++rows;
    return rows;
}

void OpenReferralPages_ours(benchmark::State& state) {
    Data();
    int rows = 0;
    for (auto _ : state) {
        // New data sets on every pass, so creating, opening and destroying them is all timed, as
        // when the pages are first opened.
        TtvnSQLDataSet registrations, activities, history;
        for (TtvnSQLDataSet* ds : {&registrations, &activities, &history}) {
            ds->SetDatabaseName(QStringLiteral("Bench"));
            ds->SetReadOnly(true);
        }
        rows = ReadPage(registrations, TMemberReferralPage::RegistrationSelect()) +
               ReadPage(activities, TMemberReferralPage::ActivitySelect()) +
               ReadPage(history, TMemberJobHistoryPage::HistorySelect());
    }
    // Expects 50 + 2,000 + 300 = 2,350 rows. If the member filter were lost, the second member's
    // rows would double that to 4,700 and the benchmark would report an error.
    if (rows != kRegistrations + kActivities + kHistory)
        state.SkipWithError("the pages did not read the member's rows");
    state.counters["rows"] = rows;
}

void OpenReferralPages_bare(benchmark::State& state) {
    Data();
    IAttachment* att = Data().database->Attachment().Raw();
    BareStatus st;
    int rows = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Collects something from the rows read; handing it to DoNotOptimize after the commit
        // keeps the compiler from treating the reading as unused work.
        int64_t checksum = 0;
        // Reset on each pass, so the counter reports the rows of one pass and not a running total.
        rows = 0;
        for (const char* sql : {"Select * from JOB_REFERRAL_REGISTRATION where Member_Table_ID = ? "
                                "order by REGISTRATION_DATE, REGISTRATION_TABLE_ID",
                                "Select * from REGISTRATION_ACTIVITY where Member_Table_ID = ? "
                                "order by ACTIVITY_DATE, REGISTRATION_ACTIVITY_TABLE_ID",
                                "Select * from EMPLOYMENT_HISTORY where Member_Table_ID = ? "
                                "order by START_DATE, EMPLOYMENT_HISTORY_TABLE_ID"}) {
            // Lives for one turn of the loop, so each statement is gone before the commit.
            // Preparing it again on every pass matches the new data sets on the other side.
            BareStatement select(att, tra, st, sql);
            select.SetInt(0, kMember);
            rows += select.ReadAll(tra, checksum);
        }
        tra->commit(&st.wrapper);
        benchmark::DoNotOptimize(checksum);
    }
    state.counters["rows"] = rows;
}

// The common name before the slash is the one given to SetRatioGoal, so all three must be renamed
// together.
BENCHMARK(OpenReferralPages_ours)->Name("OpenReferralPages/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenReferralPages_bare)->Name("OpenReferralPages/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The goal is also under 150 ms for the pages.
    SetRatioGoal("OpenReferralPages", 2.0);
    return RunBenchmarks(argc, argv);
}
