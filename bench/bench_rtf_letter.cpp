// The RTF letter engine: a one-page letter with ten merge fields merged for 1,000 and for 20,000
// members into one RTF file, beside a bare loop that writes the same values into the same bytes with
// QByteArray::replace (the floor of any merge: copying the page and putting each value in its place).
// `per_letter` is the time a letter: it must stay flat from the short run to the long one.
#include "BenchSupport.h"

#include "comms/letters/rtf/RTFReport2.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Money.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace {

// Positions matter: Value picks DUES and PAID_THRU by index 8 and 9, and the loops below count to
// ten.
const char* const kFields[] = {"FIRST_NAME", "LAST_NAME", "ADDRESS", "CITY", "STATE",
                               "ZIP",        "MEMBER_ID", "LOCAL",   "DUES", "PAID_THRU"};

// The same page with either side's tags. The engine's fields stand between the RTF escapes for
// bytes AB and BB, the angle quotes of code page 1252; the bare loop's stand between << and >>.
QByteArray Page(bool engineTags) {
    QByteArray page = "\\pard\\sa200\\f0\\fs22 Dear ";
    for (const char* f : kFields) {
        page += engineTags ? QByteArray("\\'ab") + f + "\\'bb" : QByteArray("<<") + f + ">>";
        page += ",\\par Our records show the following for the member named above. ";
    }
    page += "Please write to the office with any corrections.\\par Sincerely,\\par The Office\\par ";
    return page;
}

// Opens the RTF group that each side closes with a single "}" after its pages.
const QByteArray kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\\viewkind4\\uc1 ";

// Both sides take their values from here, so they merge the same text. Field 0 of member 7 is
// "first_name value 7"; dues grow by a cent a member from 2500 cents.
QString Value(int field, int i) {
    switch (field) {
    case 8:
        return TMoney::FromCents(2500 + i).ToString();
    case 9:
        return QStringLiteral("12/31/2025");
    default:
        return QStringLiteral("%1 value %2").arg(QString::fromLatin1(kFields[field]).toLower()).arg(i);
    }
}

TClientDataSet& Members(int letters) {
    // One set for each letter count, kept for the whole run, because the library may call a
    // benchmark several times.
    static std::map<int, std::unique_ptr<TClientDataSet>> sets;
    std::unique_ptr<TClientDataSet>& ds = sets[letters];
    if (!ds) {
        auto set = std::make_unique<TClientDataSet>();
        for (const char* f : kFields)
            set->FieldDefs().Add(QString::fromLatin1(f), TFieldType::ftString, 40);
        set->CreateDataSet();
        set->SetLogChanges(false);
        // The longest value, "first_name value 19999", has 22 characters and fits the width of 40.
        for (int i = 0; i < letters; ++i) {
            QVariantList row;
            for (int f = 0; f < 10; ++f)
                row << Value(f, i);
            set->AppendRecord(row);
        }
        // Stored only once filled, so a set found in the map is complete.
        ds = std::move(set);
    }
    return *ds;
}

void PerLetter(benchmark::State& state, int letters) {
    // Time divided by letters times rounds: 3 rounds of 1,000 letters in 0.6 s give 0.0002 s a
    // letter.
    state.counters["per_letter"] =
        benchmark::Counter(letters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RTFLetter_ours(benchmark::State& state) {
    QTemporaryDir dir;
    QFile in(dir.filePath("letter.rtf"));
    in.open(QIODevice::WriteOnly);
    in.write(kHeader + Page(true) + "}");
    // Closed before the engine opens it by name, so the whole template is on disk.
    in.close();
    TRTFReport2 report;
    report.ReportFile = in.fileName();
    report.OutputFile = dir.filePath("out.rtf");
    report.ActionAfter = aaNone;
    const int letters = int(state.range(0));
    TClientDataSet& members = Members(letters);
    for (auto _ : state)
        report.Execute({&members});
    PerLetter(state, letters);
}

void RTFLetter_bare(benchmark::State& state) {
    const int letters = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray page = Page(false);
    // Turned into bytes before the loop, so only the merge and the write are timed.
    std::vector<std::array<QByteArray, 10>> values(letters);
    for (int i = 0; i < letters; ++i)
        for (int f = 0; f < 10; ++f)
            values[size_t(i)][size_t(f)] = Value(f, i).toLatin1();
    for (auto _ : state) {
        QByteArray out = kHeader;
        for (int i = 0; i < letters; ++i) {
            // A copy for each letter; the first replace detaches it, so page keeps its tags for
            // the next member.
            QByteArray p = page;
            for (int f = 0; f < 10; ++f)
                p.replace(QByteArray("<<") + kFields[f] + ">>", values[size_t(i)][size_t(f)]);
            out += p + "\\page ";
        }
        out += "}";
        // Goes out of scope at the end of each round, so flushing and closing are timed too.
        QFile file(dir.filePath("out.rtf"));
        file.open(QIODevice::WriteOnly);
        file.write(out);
    }
    PerLetter(state, letters);
}

}  // namespace

BENCHMARK(RTFLetter_ours)->Name("RTFLetter/ours")->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(RTFLetter_bare)->Name("RTFLetter/bare")->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Each run length has its own goal, so a new Arg above needs a line here.
    SetRatioGoal("RTFLetter/1000", 1.5);
    SetRatioGoal("RTFLetter/20000", 1.5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
