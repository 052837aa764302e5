#include "BenchSupport.h"

#include "db/access/NoBDEDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

BenchDatabase::BenchDatabase() {
    path_ = dir_.path() + QStringLiteral("/bench.fdb");
    // Throw-away data: no forced writes, so the disk's speed does not drown the layers' costs.
    TSchemaBuilder().CreateDatabase(path_, false, /*forcedWrites=*/false);
}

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
    static std::map<std::string, double> goals;
    return goals;
}
}  // namespace

void SetRatioGoal(const std::string& work, double goal) { Goals()[work] = goal; }

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // The family's own name ("<Work>/<side>"), without the iteration, repetition or aggregate suffixes.
        const std::string& name = run.run_name.function_name;
        auto slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        std::string work = name.substr(0, slash);
        std::string side = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
        Side& entry = times_[work][side];
        units_[work] = benchmark::GetTimeUnitString(run.time_unit);
        if (run.run_type == Run::RT_Aggregate) {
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

int RunBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
