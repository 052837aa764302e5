// A batch strike over a book of 5,000 eligible registrants, 500 of whom pass the limit and are rolled
// to the end of the book, through the strike rules (the eligible list, each registration locked and
// read again, the penalty, activities, update and roll), beside the same rows written with bare
// Firebird client calls in one transaction. Goal: within 2x bare, under 10 s.
#include "BareFirebird.h"
#include "BenchSupport.h"
#include "ShellBenchSupport.h"

#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/fb/FbAttachment.h"
#include "referral/strikes/StrikeRules.h"
#include "shell/referral/RegistrationServices.h"

#include <memory>

using namespace Firebird;

namespace {

// These two fill %1 and %2 in Reset's block and are the counts BatchStrike_ours expects back, so
// the seeded book and the check change together.
constexpr int kRegistrants = 5000;
constexpr int kAtLimit = 500;

// Stands in for the person at the screen: each question is answered yes, so a run goes through
// without waiting. The latest message is kept, and BatchStrike_ours adds it to its error text when
// the counts are wrong.
class TYesHost : public IStrikeHost {
public:
    bool Ask(const QString&, TMsgDlgType) override { return true; }
    void Tell(const QString& text, TMsgDlgType) override { last = text; }
    QString last;
};

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    std::unique_ptr<BenchShell> shell;

    Shared() {
        database = file.Connect();
        shell = std::make_unique<BenchShell>();
        // With a limit of 2, a registrant who already has 2 strikes reaches 3 and is dropped,
        // while one with none reaches 1 and stays. The bare loop has the same 2 written into its
        // test, so the two must be changed together.
        shell->Options().SetValue(QStringLiteral("Max_Number_Rejections"), QStringLiteral("2"));
        shell->Options().SetValue(QStringLiteral("AutoRollRejects"), QStringLiteral("True"));
        TDatabase& db = *database;
        db.StartTransaction();
        // These code and book rows are written once. Reset does not delete them, so each rebuilt
        // book can refer to them.
        for (const char* sql : {"insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('UNEMPLOYED', 'T')",
                                "insert into BOOK_NAME (BOOK_NAME) values ('WIRE')",
                                "insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('WIRE', 1)"})
            ExecOne(db, QString::fromLatin1(sql));
        db.Commit();
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

// The book as it stood before a run: every registrant active, the first 500 at the limit.
void Reset() {
    // Runs with the clock paused before each pass of both benchmarks, because a strike run changes
    // the book: a second run over the same rows would meet higher totals and registrations already
    // dropped.
    TDatabase& db = *Data().database;
    db.StartTransaction();
    // Rows that refer to others go first: activities and penalties, then registrations, applicants
    // and finally members. This also removes what the previous pass added.
    for (const char* sql : {"delete from REGISTRATION_ACTIVITY", "delete from REGISTRATION_PENALTY", "delete from JOB_REFERRAL_REGISTRATION",
                            "delete from JOB_APPLICANT", "delete from MEMBER"})
        ExecOne(db, QString::fromLatin1(sql));
    // The loop runs inside the server, so 5,000 registrants cost one call. With i from 0, member
    // ids are 1 to 5000 and registration ids 1000000 to 1004999. For i below 500 the total of 2 is
    // backed by one penalty of value 2, so the stored total and the sum of penalties agree. Seeded
    // penalty ids are negative, -1 to -500, and cannot meet the bare run's keys above 3000000.
    // Seeded priorities stay under the 50000 that the bare run gives a rolled registration, which
    // puts the rolled ones last.
    ExecOne(db,
            QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                           "insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED) values "
                           "(1 + :i, 'LEE' || :i, 'PAT', 'Lee' || :i, 'Pat'); "
                           "insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (1 + :i, 'UNEMPLOYED'); "
                           "insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                           "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER, ACTIVE_POSITION_NUMBER, "
                           "CHECKMARK_TOTAL) values (1000000 + :i, 1 + :i, 'WIRE', 1, 'T', 45000 + :i / 10000.0, 1 + :i, "
                           "iif(:i < %2, 2, 0)); "
                           "if (:i < %2) then insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, "
                           "MEMBER_TABLE_ID, PENALTY_TYPE_CODE, PENALTY_DATE, PENALTY_VALUE) values (-1 - :i, 1000000 + :i, 1 + :i, 'REJ', "
                           "'2020-01-01', 2); i = i + 1; end end")
                .arg(kRegistrants)
                .arg(kAtLimit),
            {}, false);
    // Committed here because the bare run works in a separate transaction and must find the
    // rebuilt book.
    db.Commit();
}

void BatchStrike_ours(benchmark::State& state) {
    Shared& shared = Data();
    TRegistrationServices services(*shared.shell);
    TYesHost host;
    TStrikeRules rules(*shared.shell, services, host);
    // Stays false once any pass has failed, so a later good pass cannot hide it.
    bool right = true;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        TStrikeCriteria c;
        c.BookName = QStringLiteral("WIRE");
        c.Comment = QStringLiteral("Strike Issued for non-acceptance of available call");
        const TStrikeRunResult r = rules.AddStrikes(c);
        // RejectCount covers the whole book, the 500 dropped registrants included, so the expected
        // result is 5,000 strikes, 500 drops and 500 rolls, not 4,500 and 500.
        right = right && r.RejectCount == kRegistrants && r.DropCount == kAtLimit && int(r.Rolled.size()) == kAtLimit;
    }
    if (!right)
        state.SkipWithError(("the run did not strike, drop and roll as expected: " + host.last).toStdString().c_str());
}

void BatchStrike_bare(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int64_t checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        // The block that follows ends the lifetime of the statements before the commit. They are
        // prepared anew in each pass, so preparation is part of the measured time here.
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        {
            // Strikes are summed from the penalty rows instead of being read from CHECKMARK_TOTAL.
            // The coalesce turns the null sum of a registrant without penalties into 0.
            BareStatement list(att, tra, st,
                               "select R.REGISTRATION_TABLE_ID, R.MEMBER_TABLE_ID, coalesce((select sum(P.PENALTY_VALUE) from "
                               "REGISTRATION_PENALTY P where P.REGISTRATION_TABLE_ID = R.REGISTRATION_TABLE_ID), 0) from "
                               "JOB_REFERRAL_REGISTRATION R where R.BOOK_NAME = 'WIRE' and R.ACTIVE_REGISTRATION = 'T' order by "
                               "R.APPLICANT_PRIORITY_NUMBER");
            // Firebird converts the string 'NOW' to the current time when it is stored in a date
            // column, so no parameter is needed for it.
            BareStatement penalty(att, tra, st,
                                  "insert into REGISTRATION_PENALTY (PENALTY_TABLE_ID, REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, "
                                  "PENALTY_TYPE_CODE, PENALTY_DATE, PENALTY_VALUE, PENALTY_COMMENT) values (?, ?, ?, 'REJ', 'NOW', 1, "
                                  "'Strike Issued for non-acceptance of available call')");
            BareStatement activity(att, tra, st,
                                   "insert into REGISTRATION_ACTIVITY (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_ACTION_CODE, "
                                   "ACTIVITY_DATE, DESCRIPTION, PRIOR_STATUS, NEW_STATUS, PROCESSED_BY) values (?, ?, ?, 'NOW', ?, "
                                   "'UNEMPLOYED', 'UNEMPLOYED', 'BENCH')");
            BareStatement update(att, tra, st,
                                 "update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = ? where REGISTRATION_TABLE_ID = ?");
            BareStatement drop(att, tra, st,
                               "update JOB_REFERRAL_REGISTRATION set CHECKMARK_TOTAL = ?, ACTIVE_REGISTRATION = 'F', "
                               "INACTIVE_REASON_CODE = 'REJ', INACTIVE_DATE = 'NOW' where REGISTRATION_TABLE_ID = ?");
            BareStatement roll(att, tra, st,
                               "insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                               "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, ACTIVE_POSITION_NUMBER, REGISTRATION_DATE, "
                               "APPLICANT_PRIORITY_NUMBER) values (?, ?, 'WIRE', 1, 'T', ?, 'NOW', 50000)");
            // The list is read to its end and closed before the first write, because the loop
            // below changes the table it selects from: a rolled registration is itself active in
            // book WIRE and would match the query.
            std::vector<std::array<int, 3>> rows;
            list.Open(tra);
            while (list.Fetch())
                rows.push_back({list.Int(0), list.Int(1), list.Int(2)});
            list.Close();
            // One counter numbers both penalties and rolled registrations, starting well above the
            // seeded registration ids. Positions continue after the book's last, so the 500 rolled
            // registrants take 5001 to 5500.
            int key = 3000000, position = kRegistrants;
            // A registrant under the limit costs three writes and one at the limit six, which
            // makes 4,500 x 3 + 500 x 6 = 16,500 writes in a pass.
            for (const auto& [reg, mem, strikes] : rows) {
                penalty.SetInt(0, ++key);
                penalty.SetInt(1, reg);
                penalty.SetInt(2, mem);
                penalty.Execute(tra);
                activity.SetInt(0, reg);
                activity.SetInt(1, mem);
                activity.SetText(2, QStringLiteral("Strike"));
                activity.SetText(3, QStringLiteral("BATCH STRIKE () "));
                activity.Execute(tra);
                // The strike just written is not in the sum read earlier, hence the + 1: 2 + 1 is
                // over the limit and drops the registrant, 0 + 1 is not.
                if (strikes + 1 > 2) {
                    // Only the texts change; registration and member are still bound from the
                    // strike activity above.
                    activity.SetText(2, QStringLiteral("DROPPED"));
                    activity.SetText(3, QStringLiteral("EXCEED STRIKE LIMIT"));
                    activity.Execute(tra);
                    roll.SetInt(0, ++key);
                    roll.SetInt(1, mem);
                    roll.SetInt(2, ++position);
                    roll.Execute(tra);
                    // The REGISTER activity belongs to the new registration, and key still holds
                    // its id from the roll insert. The next registrant binds parameter 0 again, so
                    // the change does not carry over.
                    activity.SetInt(0, key);
                    activity.SetText(2, QStringLiteral("REGISTER"));
                    activity.SetText(3, QStringLiteral("BOOK: WIRE [1] "));
                    activity.Execute(tra);
                    drop.SetInt(0, strikes + 1);
                    drop.SetInt(1, reg);
                    drop.Execute(tra);
                } else {
                    update.SetInt(0, strikes + 1);
                    update.SetInt(1, reg);
                    update.Execute(tra);
                }
                // Summing the ids gives the loop a result that DoNotOptimize can hold on to after
                // the run.
                checksum += reg;
            }
        }
        tra->commit(&st.wrapper);
    }
    benchmark::DoNotOptimize(checksum);
}

// One fixed pass each, so the library does not repeat the run to find an iteration count; every
// further pass would rebuild the whole book.
BENCHMARK(BatchStrike_ours)->Name("BatchStrike/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchStrike_bare)->Name("BatchStrike/bare")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("BatchStrike", 2.0);
    return RunBenchmarks(argc, argv);
}
