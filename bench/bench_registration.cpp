// Registering an applicant qualified for ten books of 20,000 active registrations each: loading him
// (his applicant row, registrations and qualified books, each free book's next number and estimated
// place) and saving ten registrations with their book locks, places, numbers, activities, status and
// re-sign deadline in one transaction, beside the same statements prepared and run with bare Firebird
// client calls. Goal: within 2x bare, and under 0.1 s.
#include "BareFirebird.h"
#include "BenchSupport.h"
#include "ShellBenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/fb/FbAttachment.h"
#include "platform/StringListValues.h"
#include "referral/registration/RegistrationHost.h"
#include "referral/registration/RegistrationRules.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"
#include "shell/referral/RegistrationServices.h"

#include <QObject>
#include <memory>

using namespace Firebird;

namespace {

// Measures loading one applicant and registering him in ten large books, once through the
// registration rules and once through hand-written statements. Shared seeds the books a single
// time; before each round Reset removes what the last save added, with the clock stopped, so every
// round starts from 20,000 registrations a book. The bare side has the expected outcome written
// into its SQL (place 20001, number 20001), so a change to kPerBook must be carried over there.
constexpr int kBooks = 10;
constexpr int kPerBook = 20000;
constexpr int kMember = 1;

// Two digits with a leading zero, BOOK00 to BOOK09, so that sorting by name keeps the numeric
// order.
QString Book(int b) { return QStringLiteral("BOOK%1").arg(b, 2, 10, QLatin1Char('0')); }

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    // Declared last, so it is destroyed before the database it works with, and the database before
    // its file.
    std::unique_ptr<BenchShell> shell;

    Shared() {
        database = file.Connect();
        TDatabase& db = *database;
        db.StartTransaction();
        ExecOne(db, QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME_MIXED, LAST_NAME_MIXED) values (1, 'Pat', 'Lee')"));
        ExecOne(db, QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (1, 'UNEMPLOYED')"));
        for (int b = 0; b < kBooks; ++b) {
            const TSqlParamValues book{{QStringLiteral("BOOK"), Book(b)}};
            ExecOne(db, QStringLiteral("insert into BOOK_NAME (BOOK_NAME) values (:BOOK)"), book);
            // The last number assigned equals the count of rows seeded below, so the next
            // registration in each book gets 20001.
            ExecOne(db, QStringLiteral("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, "
                                       "REGISTRATION_RANGE_END, LAST_NUMBER_ASSIGNED) values (:BOOK, 1, 1, 999999, %1)")
                            .arg(kPerBook),
                    book);
            ExecOne(db, QStringLiteral("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (1, :BOOK, 1)"),
                    book);
            // The block's own variables keep their colons: the text goes to the server as it stands.
            ExecOne(db,
                    QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin insert into "
                                   "JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                                   "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, ACTIVE_POSITION_NUMBER, REGISTRATION_NUMBER, "
                                   "APPLICANT_PRIORITY_NUMBER) values (-(%2 + :i), 1000 + :i, '%3', 1, 'T', :i + 1, :i + 1, "
                                   "40000 + :i / 100.0); i = i + 1; end end")
                        .arg(kPerBook)
                        .arg(b * kPerBook + 1)
                        .arg(Book(b)),
                    {}, false);
        }
        db.Commit();
        // Made after the commit, so that the shell starts with the seeded rows in place.
        shell = std::make_unique<BenchShell>();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

// Takes back the registrations of the last save, so that each round saves the same ten.
void Reset() {
    // Committed in a transaction of its own, because the bare side reads in separate transactions,
    // which see committed rows only. Numbers in all books go back to 20000. The key generator is
    // not set back, so registration keys keep growing from round to round, and the applicant's
    // re-sign dates stay as the last save left them.
    TDatabase& db = *Data().database;
    db.StartTransaction();
    ExecOne(db, QStringLiteral("delete from REGISTRATION_ACTIVITY where MEMBER_TABLE_ID = 1"));
    ExecOne(db, QStringLiteral("delete from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 1"));
    ExecOne(db, QStringLiteral("update BOOK set LAST_NUMBER_ASSIGNED = %1").arg(kPerBook));
    db.Commit();
}

void Register_ours(benchmark::State& state) {
    Shared& shared = Data();
    TRegistrationServices services(*shared.shell);
    IRegistrationHost host;
    TRegistrationRules rules(*shared.shell, services, host);
    size_t saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        // A fresh applicant each round, so nothing loaded earlier is carried over. LoadApplicant
        // must come first, as it fills the list of qualified books that Save is then given.
        TApplicant applicant;
        rules.LoadApplicant(kMember, applicant);
        saved = rules.Save(applicant, applicant.Qualified).size();
    }
    // Looks at the last round only. Fewer than ten means that the time measured was not that of
    // the full work.
    if (saved != kBooks)
        state.SkipWithError("the ten registrations were not saved");
}

// Runs one transaction for loading and a second for saving. The statements are prepared inside the
// timed part of every round, so their preparation counts towards the bare time.
void Register_bare(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int64_t checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Loading.
        for (const char* sql : {"select 1 from MEMBER where MEMBER_TABLE_ID = 1",
                                "select 1 from JOB_APPLICANT where MEMBER_TABLE_ID = 1",
                                "select M.FIRST_NAME_MIXED, M.MI, M.LAST_NAME_MIXED, M.HOME_E_MAIL, A.REFERRAL_STATUS_CODE "
                                "from MEMBER M left join JOB_APPLICANT A on A.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID "
                                "where M.MEMBER_TABLE_ID = 1",
                                "select REGISTRATION_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_DATE, "
                                "REGISTRATION_NUMBER, ACTIVE_POSITION_NUMBER from JOB_REFERRAL_REGISTRATION where "
                                "MEMBER_TABLE_ID = 1 and ACTIVE_REGISTRATION = 'T' order by BOOK_NAME, BOOK_PRIORITY_NUMBER",
                                "select BOOK_NAME, BOOK_PRIORITY_NUMBER from QUALIFIED_BOOKS where MEMBER_TABLE_ID = 1 "
                                "order by BOOK_NAME, BOOK_PRIORITY_NUMBER"}) {
            BareStatement s(att, tra, st, sql);
            s.ReadAll(tra, checksum);
        }
        BareStatement range(att, tra, st,
                            "select REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, LAST_NUMBER_ASSIGNED from BOOK "
                            "where BOOK_NAME = ? and BOOK_PRIORITY_NUMBER = 1");
        // The second count skips the nulls that the case yields for rows not ahead of 46000. With
        // the seeded rows both counts are 20,000, which puts the applicant at place 20001.
        BareStatement place(att, tra, st,
                            "select count(*), count(case when APPLICANT_PRIORITY_NUMBER < 46000 then 1 end) from JOB_REFERRAL_REGISTRATION " "where ACTIVE_REGISTRATION = 'T' and BOOK_NAME = ? and BOOK_PRIORITY_NUMBER = 1");
        for (int b = 0; b < kBooks; ++b) {
            range.SetText(0, Book(b));
            range.ReadAll(tra, checksum);
            place.SetText(0, Book(b));
            place.ReadAll(tra, checksum);
        }
        tra->commit(&st.wrapper);
        // Saving.
        tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Sets the number to itself: nothing changes, but the update locks the book's row until
        // the transaction ends, so no other transaction can assign a number from that book
        // meanwhile.
        BareStatement lock(att, tra, st,
                           "update BOOK set LAST_NUMBER_ASSIGNED = LAST_NUMBER_ASSIGNED where BOOK_NAME = ? and "
                           "BOOK_PRIORITY_NUMBER = 1");
        BareStatement onName(att, tra, st,
                             "select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 1 and BOOK_NAME = ? "
                             "and ACTIVE_REGISTRATION = 'T'");
        BareStatement placeNow(att, tra, st,
                               "select count(*), count(case when APPLICANT_PRIORITY_NUMBER < 46000 then 1 end) from JOB_REFERRAL_REGISTRATION " "where ACTIVE_REGISTRATION = 'T' and BOOK_NAME = ? and BOOK_PRIORITY_NUMBER = 1");
        // Raises 20000 to 20001, the registration number that the insert below writes as a
        // constant.
        BareStatement number(att, tra, st,
                             "update BOOK set LAST_NUMBER_ASSIGNED = LAST_NUMBER_ASSIGNED + 1 where BOOK_NAME = ? and "
                             "BOOK_PRIORITY_NUMBER = 1");
        // Draws a new key; RDB$DATABASE holds one row, so one read draws exactly one. The insert
        // and the activity then use gen_id with a step of 0, which returns the current value
        // without advancing it, so both carry the same key.
        BareStatement key(att, tra, st, "select gen_id(REGISTRATION_TABLE_ID, 1) from RDB$DATABASE");
        BareStatement insert(att, tra, st,
                             "insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
                             "ACTIVE_POSITION_NUMBER, MEMBER_TABLE_ID, ACTIVE_REGISTRATION, REGISTRATION_DATE, "
                             "APPLICANT_PRIORITY_NUMBER, REGISTRATION_NUMBER) values (gen_id(REGISTRATION_TABLE_ID, 0), ?, 1, "
                             "20001, 1, 'T', 'NOW', 46000, 20001)");
        BareStatement activity(att, tra, st,
                               "insert into REGISTRATION_ACTIVITY (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                               "REGISTRATION_ACTION_CODE, ACTIVITY_DATE, DESCRIPTION, PRIOR_STATUS, NEW_STATUS, PROCESSED_BY) "
                               "values (gen_id(REGISTRATION_TABLE_ID, 0), 1, 'REGISTER', 'NOW', ?, 'UNEMPLOYED', "
                               "'UNEMPLOYED', 'BENCH')");
        // The order within a book matters. The lock comes before the counts and the number, so
        // that they are read while the book is held, and the key is drawn before the two inserts
        // that refer to it.
        for (int b = 0; b < kBooks; ++b) {
            lock.SetText(0, Book(b));
            lock.Execute(tra);
            onName.SetText(0, Book(b));
            onName.ReadAll(tra, checksum);
            placeNow.SetText(0, Book(b));
            placeNow.ReadAll(tra, checksum);
            // Prepared under the loading transaction and run here under the saving one, which
            // works because the statement belongs to the attachment.
            range.SetText(0, Book(b));
            range.ReadAll(tra, checksum);
            number.SetText(0, Book(b));
            number.Execute(tra);
            key.ReadAll(tra, checksum);
            insert.SetText(0, Book(b));
            insert.Execute(tra);
            activity.SetText(0, QStringLiteral("BOOK: ") + Book(b) + QStringLiteral(" [1] "));
            activity.Execute(tra);
        }
        for (const char* sql : {"select * from GET_RESIGN_INFO(1)",
                                "update JOB_APPLICANT set REREGISTRATION_DATE = 'NOW', REREGISTRATION_DEADLINE = 'TOMORROW' "
                                "where MEMBER_TABLE_ID = 1"}) {
            BareStatement s(att, tra, st, sql);
            // The first letter tells a query, whose rows are fetched, from an update, which is
            // only executed. The test is case-sensitive, so a select added to this list must start
            // with a small s.
            if (sql[0] == 's')
                s.ReadAll(tra, checksum);
            else
                s.Execute(tra);
        }
        tra->commit(&st.wrapper);
    }
    // Uses the sum gathered from the rows, so that the compiler cannot drop the reading as having
    // no effect.
    benchmark::DoNotOptimize(checksum);
}

BENCHMARK(Register_ours)->Name("RegisterTenBooks/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Register_bare)->Name("RegisterTenBooks/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The name must equal the part before the slash in the two registered names. Only the ratio is
    // set as a goal here, not the limit in seconds.
    SetRatioGoal("RegisterTenBooks", 2.0);
    return RunBenchmarks(argc, argv);
}
