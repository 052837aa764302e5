#include "BenchSupport.h"

#include "db/access/NoBDEDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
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
        std::string name = run.benchmark_name();
        auto slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        std::string work = name.substr(0, slash);
        std::string side = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
        times_[work][side] = run.GetAdjustedRealTime();
        units_[work] = benchmark::GetTimeUnitString(run.time_unit);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (auto& [work, sides] : times_) {
        if (!sides.count("ours") || !sides.count("bare") || sides["bare"] <= 0)
            continue;
        double ratio = sides["ours"] / sides["bare"];
        const char* unit = units_[work].c_str();
        std::printf("%s: ours %.3f %s, bare %.3f %s, ours/bare = %.2f", work.c_str(), sides["ours"], unit, sides["bare"],
                    unit, ratio);
        auto goal = Goals().find(work);
        if (goal != Goals().end())
            std::printf(" (goal <= %.2f: %s)", goal->second, ratio <= goal->second ? "met" : "NOT met");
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
