#pragma once
// Shared by the benchmark programs: a scratch database, and a reporter that prints the ratio of each
// "ours" benchmark to its "bare" twin.
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

class TDatabase;

class BenchDatabase {
public:
    BenchDatabase();
    const QString& Path() const { return path_; }
    // The program's connection to it, as the program makes one: alias "BENCH" in a data INI file of
    // its own, DatabaseName "Bench", open.
    std::unique_ptr<TDatabase> Connect();

private:
    QTemporaryDir dir_;
    QString path_;
};

// The ratio ours/bare a work is expected to stay within; printed beside the measured ratio.
void SetRatioGoal(const std::string& work, double goal);

// Benchmarks named "<Work>/ours" and "<Work>/bare": prints "<Work>: ours/bare = 1.23 (goal <= 1.30: met)"
// after the run. A side may stand anywhere after the work's first part, and the arguments of the run
// belong to the work: "Merge/ours/1000" pairs with "Merge/bare/1000" as "Merge/1000", never with
// "Merge/bare/5000". Each side's time is the median of its repetitions (the library's median row when it
// reports one, else the median of the repetitions it reported), so that the ratio never comes from
// a mean or a spread row.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Side {
        std::vector<double> repetitions;
        double median = -1;  // the library's own median row, when repetitions ran
        size_t count = 0;    // repetitions behind the median
    };
    std::map<std::string, std::map<std::string, Side>> times_;
    std::map<std::string, std::string> units_;
};

int RunBenchmarks(int argc, char** argv);
