/*
 * Sets up a scratch database for the benchmark programs and reports how each "ours" benchmark
 * compares with its "bare" twin. The reporter gathers times while the library hands over runs,
 * filing them by work and side taken from the benchmark's name, and works out the ratios in
 * Finalize, when both sides are known. Goals sit in a table shared by the whole program and are
 * looked up by that same work name, arguments included.
 */
#include "BenchSupport.h"

#include "db/access/NoBDEDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

BenchDatabase::BenchDatabase() {
    path_ = dir_.path() + QStringLiteral("/bench.fdb");
    // Throw-away data: no forced writes, so the disk's speed does not drown the layers' costs.
    TSchemaBuilder().CreateDatabase(path_, false, /*forcedWrites=*/false);
}

// The alias has to be in the INI file, and the file made the current one, before Open resolves
// "BENCH" to the path. The data file path is set for the whole class, so it also holds for
// connections made later by other code.
std::unique_ptr<TDatabase> BenchDatabase::Connect() {
    QString ini = dir_.path() + QStringLiteral("/bench_data.ini");
    TIniFile(ini).WriteString(QStringLiteral("Aliases"), QStringLiteral("BENCH"), path_);
    TDatabase::SetDataFilePath(ini);
    auto database = std::make_unique<TDatabase>();
    database->AliasName = QStringLiteral("BENCH");
    database->DatabaseName = QStringLiteral("Bench");
    database->Open();
    return database;
}

namespace {
std::map<std::string, double>& Goals() {
    // Built at first use, so a goal can be set even from a static initialiser that runs before
    // main.
    static std::map<std::string, double> goals;
    return goals;
}
}  // namespace

void SetRatioGoal(const std::string& work, double goal) { Goals()[work] = goal; }

namespace {
// "<Work>/ours/1000" into work "<Work>/1000" and side "ours"; the arguments given by Arg() count as
// part of the name, the iteration, repetition, thread and aggregate suffixes do not.
bool SplitSide(const benchmark::BenchmarkName& name, std::string& work, std::string& side) {
    std::string full = name.function_name;
    if (!name.args.empty())
        full += '/' + name.args;
    // Thread counts become part of the work, so runs with different counts are not paired with
    // each other.
    if (!name.threads.empty())
        full += '/' + name.threads;
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t slash = full.find('/', start);
        parts.push_back(full.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    // Starts at the second part, so a work may itself be called "ours" or "bare". For
    // "Merge/ours/1000" the side is found at index 1 and the other parts join to "Merge/1000".
    // Without a side the outputs stay untouched.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] != "ours" && parts[i] != "bare")
            continue;
        side = parts[i];
        work.clear();
        for (size_t j = 0; j < parts.size(); ++j) {
            if (j == i)
                continue;
            if (!work.empty())
                work += '/';
            work += parts[j];
        }
        return true;
    }
    return false;
}
}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // The work is the whole name but its side ("<Work>/ours/<args>" and "<Work>/bare/<args>" pair),
        // so that the same work with other arguments keeps a pair of its own.
        std::string work, side;
        if (!SplitSide(run.run_name, work, side))
            continue;
        // Times are kept in the unit each run reports, and one unit is kept per work, so both
        // sides have to be registered with the same Unit for the ratio to mean anything.
        Side& entry = times_[work][side];
        units_[work] = benchmark::GetTimeUnitString(run.time_unit);
        if (run.run_type == Run::RT_Aggregate) {
            // The unit check keeps out aggregates given as a percentage. This row is the only
            // source of a median when the library is told to report aggregates only.
            if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime) {
                entry.median = run.GetAdjustedRealTime();
                entry.count = size_t(run.repetitions);
            }
            continue;
        }
        entry.repetitions.push_back(run.GetAdjustedRealTime());
        entry.count = std::max(entry.count, entry.repetitions.size());
    }
}

namespace {
// Takes a copy because sorting reorders it. 1, 2, 3 and 10 give 2.5; an empty list gives -1, which
// Finalize treats as no time.
double MedianOf(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
}  // namespace

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (auto& [work, sides] : times_) {
        if (!sides.count("ours") || !sides.count("bare"))
            continue;
        const Side& oursSide = sides["ours"];
        const Side& bareSide = sides["bare"];
        double ours = oursSide.median >= 0 ? oursSide.median : MedianOf(oursSide.repetitions);
        double bare = bareSide.median >= 0 ? bareSide.median : MedianOf(bareSide.repetitions);
        // Skips a side without a time and keeps a zero bare time out of the division.
        if (ours < 0 || bare <= 0)
            continue;
        double ratio = ours / bare;
        const char* unit = units_[work].c_str();
        std::printf("%s: median of %zu: ours %.3f %s, bare %.3f %s, ours/bare = %.2f", work.c_str(),
                    oursSide.count, ours, unit, bare, unit, ratio);
        auto goal = Goals().find(work);
        if (goal != Goals().end())
            std::printf(" (goal <= %.2f: %s)", goal->second, ratio <= goal->second ? "met" : "NOT met");
        else
            std::printf(" (no goal set)");
        std::printf("\n");
    }
}

// The application object exists before any benchmark runs, as Qt code may rely on it. The result
// is 0 even when a benchmark reported an error.
int RunBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
