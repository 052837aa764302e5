// Importing an employer's remittance file of 10,000 lines (5,000 members, two lines each) as the
// payroll-deduction screen does: the file read into the import set, every line's member checked by
// the member lookup, the member ids normalised and each member's lines combined; beside a bare loop
// that reads and splits the same lines and looks each member up by the lookup's statement, prepared
// once with the Firebird client library. Goal: within 2x bare; the time per line is printed.
#include "BareFirebird.h"
#include "BenchSupport.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/fb/FbAttachment.h"
#include "entry/payroll/PayrollBatchRules.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "entry/payroll/remittance/PayrollImport.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "platform/data/Field.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kMembers = 5000;
// Two lines for each member, so 10,000 lines must combine into 5,000 rows.
constexpr int kLines = 2 * kMembers;

// The file carries the nine bare digits while the database holds the dashed form: 100000001
// against 100-00-0001. No line matches a member until its dashes are put in.
QString SSN(int member) { return QStringLiteral("%1").arg(100000000 + member, 9, 10, QLatin1Char('0')); }
QString DashedSSN(int member) {
    const QString digits = SSN(member);
    return digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.mid(5);
}

// Holds the database and the remittance file for both sides. The temporary folder deletes itself
// and the file when the fixture is destroyed.
struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database;
    QTemporaryDir folder;
    QString remittance;

    Shared() {
        database = file.Connect();
        // The one line to skip is the heading that the file below begins with.
        ExecOne(*database, QStringLiteral("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT) values "
                                          "('BENCH GENERIC', 1)"));
        ExecOne(*database, QStringLiteral(
                "insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
                "REPORT_PERIOD) values (1, 'F', 'BENCH', 'BENCH', '2024-02-29', '2024-03-31')"));
        for (int member = 1; member <= kMembers; ++member)
            ExecOne(*database,
                    QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, LAST_NAME_MIXED, "
                                   "FIRST_NAME_MIXED, LOCAL_CODE, MEMBER_STATUS_CODE) values (:ID, :SSN, 'MEMBER', "
                                   "'Member', 'Bench', '0123', 'A')"),
                    {{QStringLiteral("ID"), member}, {QStringLiteral("SSN"), DashedSSN(member)}});
        remittance = folder.filePath(QStringLiteral("remit.csv"));
        QFile out(remittance);
        out.open(QIODevice::WriteOnly);
        // Declared after the file, so it is destroyed first and writes out its buffer while the
        // file is still open.
        QTextStream text(&out);
        text << "SSN,Amount\n";
        for (int line = 0; line < kLines; ++line)
            text << SSN(line % kMembers + 1) << ",\"$1,012.50\"\n";
    }
};

// Both benchmarks call this before their loops, so writing the file and the members is not timed.
Shared& Data() {
    static Shared shared;
    return shared;
}

void PayrollImport_ours(benchmark::State& state) {
    Shared& shared = Data();
    TPayrollDeductionData data;
    data.Setup(QStringLiteral("Bench"));
    data.OpenBatches(QStringLiteral("BENCH"), false);
    TPayrollBatchRules rules(*shared.database, data);
    TPayrollMemberLookup lookup(*shared.database);
    IPayrollImportHost host;
    TPayrollImport import(*shared.database, data, rules, lookup, host);
    import.SelectSpecification(QStringLiteral("BENCH GENERIC"));
    int rows = 0;
    for (auto _ : state) {
        import.PrepareImportCDS(shared.remittance, false, QStringLiteral("F"));
        rows = import.ImportCDS.RecordCount();
    }
    // 5,000 rows show that the pairs were combined and that repetitions did not pile up in the
    // set. An error file name would mean the import had something to report.
    if (rows != kMembers || !import.ErrorFileName.isEmpty())
        state.SkipWithError("the import set is wrong");
    state.counters["time_per_line"] =
        benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PayrollImport_bare(benchmark::State& state) {
    Shared& shared = Data();
    IAttachment* att = shared.database->Attachment().Raw();
    BareStatus st;
    int found = 0;
    for (auto _ : state) {
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        // The member lookup's own statement.
        const QByteArray sql = TPayrollMemberLookup::MemberQueryText(QStringLiteral("MEMBER_ID"), false)
                                       .replace(QStringLiteral(":Member_ID"), QStringLiteral("?"))
                                       .toUtf8();
        // Prepared anew in each repetition and then used for all 10,000 lookups.
        BareStatement member(att, tra, st, sql.constData());
        QFile in(shared.remittance);
        in.open(QIODevice::ReadOnly | QIODevice::Text);
        QTextStream text(&in);
        QString line;
        // Drops the heading line, which would otherwise be looked up as a member.
        text.readLineInto(&line);
        found = 0;
        while (text.readLineInto(&line)) {
            // A plain split also cuts the quoted amount in two at its comma, which does no harm
            // because only the first value is used.
            const QStringList values = line.split(u',');
            const QString digits = values[0].trimmed();
            member.SetText(0, digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.mid(5));
            member.Open(tra);
            if (member.Fetch())
                ++found;
            // The cursor is closed after every lookup, found or not, so the statement can be
            // opened again with the next number.
            member.Close();
        }
        tra->commit(&st.wrapper);
    }
    // Counts lines, not members, since each member is found twice.
    if (found != kLines)
        state.SkipWithError("the bare lookups are wrong");
    // Divides by lines on both sides, so the two times can be compared directly.
    state.counters["time_per_line"] =
        benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(PayrollImport_ours)->Name("PayrollImport10k/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PayrollImport_bare)->Name("PayrollImport10k/bare")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The name is the part before the slash in both registrations; the two have to be changed
    // together.
    SetRatioGoal("PayrollImport10k", 2.0);
    return RunBenchmarks(argc, argv);
}
