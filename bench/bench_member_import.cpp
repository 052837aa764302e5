// The member data import wizard's run over a file of 100,000 new members (member id, names, ZIP,
// status word and paid-through date), all in its one transaction, then rejected; beside a bare loop
// that writes the same MEMBER, MEMBER_UNION and MEMBER_PAYMENT_DATE rows with three statements
// prepared once with the Firebird client library, in one transaction, then rolled back. Goal: within
// 3x bare.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/fb/FbAttachment.h"
#include "integrations/imports/wizard/MemberImportRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kMembers = 100000;

// Gives each member a distinct number in the dashed 3-2-4 form: member 1 becomes 100-00-0001 and
// member 100,000 becomes 100-10-0000. The result is 11 characters, which just fits the varchar(11)
// cast in the bare insert.
QString DashedSSN(int member) {
    const QString digits = QStringLiteral("%1").arg(100000000 + member, 9, 10, QLatin1Char('0'));
    return digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.mid(5);
}

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    QTemporaryDir folder;
    QString roster;

    Shared() {
        database = file.Connect();
        roster = folder.filePath(QStringLiteral("roster.csv"));
        QFile out(roster);
        out.open(QIODevice::WriteOnly);
        // The stream is declared after the file and so destroyed before it, which flushes its
        // buffered text while the file is still open.
        QTextStream text(&out);
        for (int member = 1; member <= kMembers; ++member)
            text << DashedSSN(member) << ",MEMBER,BENCH,27601,Active,03/31/2026\n";
    }
};

Shared& Data() {
    static Shared shared;
    return shared;
}

void MemberImport_ours(benchmark::State& state) {
    Shared& shared = Data();
    TImportDefinition definition;
    definition.LayoutName = QStringLiteral("BENCH");
    definition.DoInsert = true;
    // Listed in the order of the roster's columns: id, last name MEMBER, first name BENCH, ZIP,
    // status word, paid-through date. A change to the line written in Shared must be made here and
    // in the bare loop's indexes too.
    definition.Fields = {"MEMBER_ID", "LAST_NAME", "FIRST_NAME", "ZIP", "MEMBER_STATUS_CODE", "PAID_THRU_DATE"};
    definition.LastFileName = shared.roster;
    TMemberImportOptions options;
    options.LocalNumber = 123;
    options.AddJobClassCodes = false;
    IMemberImportHost host;
    int imported = 0;
    for (auto _ : state) {
        TMemberImportRun run(*shared.database);
        imported = run.Run(definition, options, host).Successes;
        // Undoing the import is not timed, but it has to happen: it takes the 100,000 members out
        // again before anything else writes to the same tables.
        state.PauseTiming();
        run.Reject(host);
        state.ResumeTiming();
    }
    if (imported != kMembers)
        state.SkipWithError("the import is wrong");
}

void MemberImport_bare(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int written = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // Prepared inside the pass, so preparing counts in the bare time. The casts give each
        // parameter a text type and length of its own.
        BareStatement member(att, tra, st,
                             "insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, ZIP, MEMBER_STATUS_CODE, "
                             "BOOK_NUMBER, LOCAL_CODE) values (?, cast(? as varchar(11)), cast(? as varchar(30)), "
                             "cast(? as varchar(30)), cast(? as varchar(10)), cast(? as varchar(2)), cast(? as varchar(20)), "
                             "cast(? as varchar(4)))");
        BareStatement unionRow(att, tra, st, "insert into MEMBER_UNION (MEMBER_TABLE_ID) values (?)");
        // The inner cast makes the parameter text, and the outer one turns a value such as
        // 03/31/2026 into a date.
        BareStatement dues(att, tra, st,
                           "insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
                           "values (?, 'D', cast(cast(? as varchar(10)) as date), cast(cast(? as varchar(10)) as date))");
        QFile in(shared.roster);
        in.open(QIODevice::ReadOnly | QIODevice::Text);
        QTextStream text(&in);
        QString line;
        written = 0;
        // Keys are handed out here, from 1,000,001 upwards, and tie a member's three rows
        // together. The rollback at the end of each pass frees them for the next.
        int key = 1000000;
        while (text.readLineInto(&line)) {
            // A plain split is enough because no value in the roster holds a comma or quotes.
            const QStringList values = line.split(u',');
            ++key;
            member.SetInt(0, key);
            member.SetText(1, values[0]);
            member.SetText(2, values[1]);
            member.SetText(3, values[2]);
            member.SetText(4, values[3]);
            // The status column takes the constant M, while the file's word, Active, goes into
            // BOOK_NUMBER through parameter 6; it would not fit the status cast of two characters.
            member.SetText(5, QStringLiteral("M"));
            member.SetText(6, values[4]);
            member.SetText(7, QStringLiteral("0123"));
            member.Execute(tra);
            unionRow.SetInt(0, key);
            unionRow.Execute(tra);
            dues.SetInt(0, key);
            dues.SetText(1, values[5]);
            dues.SetText(2, values[5]);
            dues.Execute(tra);
            ++written;
        }
        state.PauseTiming();
        tra->rollback(&st.wrapper);
        state.ResumeTiming();
    }
    if (written != kMembers)
        state.SkipWithError("the bare writes are wrong");
}

// One pass over the whole file is the measurement; the library does not choose a repeat count.
BENCHMARK(MemberImport_ours)->Name("MemberImport100k/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MemberImport_bare)->Name("MemberImport100k/bare")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    SetRatioGoal("MemberImport100k", 3.0);
    return RunBenchmarks(argc, argv);
}
