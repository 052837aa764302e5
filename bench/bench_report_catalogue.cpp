// The report manager's catalogue built from REPORT_LISTING: 1,000 reports in 20 tabs read for the
// application type and listed in the report control (the work of opening "Standard Reports": the 20
// tabs, and the list of the tab shown with its rows; the other tabs make theirs when first shown),
// beside the same rows read by one bare prepared SELECT (`read_ms`, `copy_ms`, `build_ms`: the three
// phases of ours). Goal: within 3x of bare (and well under the 300 ms a person would notice).
#include "BareFirebird.h"
#include "BenchSupport.h"

#include <QLabel>
#include <QTreeWidget>
#include "components/printing/tvnReportControl.h"
#include "db/access/NoBDE.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/fb/FbAttachment.h"
#include "reports/catalogue/ReportListing.h"

#include <QApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <memory>

using namespace Firebird;

namespace {

constexpr int kTabs = 20, kReports = 1000;

struct Shared {
    BenchDatabase file;
    std::unique_ptr<TDatabase> database = file.Connect();

    Shared() {
        Exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                            "insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP, APPLICATION_TYPE) values "
                            "('##G' || :i || '##', 'Tab ' || :i, null); i = i + 1; end end")
                 .arg(kTabs));
        Exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                            "insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, COPIES, TEXT_FILENAME, "
                            "ENABLED, VISIBLE, USE_AUTO_HEADER, ALLOW_BATCH, APPLICATION_TYPE) values ("
                            "'REPORT' || lpad(:i, 4, '0'), 'Report number ' || :i, 'G' || cast(mod(:i, %2) + 1 as integer), "
                            "'report' || :i || '.mrw', 1, 'report' || :i || '.csv', 'T', 'T', 'T', 'T', "
                            "iif(mod(:i, 10) = 0, 'REFERRAL', 'DUES')); i = i + 1; end end")
                 .arg(kReports)
                 .arg(kTabs));
    }
    void Exec(const QString& sql) {
        TLiteQuery q;
        q.SetDatabaseName(QStringLiteral("Bench"));
        q.ParamCheck = false;
        q.SetSQLText(sql);
        q.ExecSQL();
    }
};

std::unique_ptr<Shared>& SharedData() {
    static std::unique_ptr<Shared> shared;
    return shared;
}

Shared& Data() {
    if (!SharedData())
        SharedData() = std::make_unique<Shared>();
    return *SharedData();
}

void OpenCatalogue_ours(benchmark::State& state) {
    Shared& d = Data();
    int listed = 0;
    // Each phase's time, summed over the iterations: the read, the copy into the control's reports, and
    // the control's building of its tabs and rows.
    qint64 readNs = 0, copyNs = 0, buildNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto control = std::make_unique<TtvnReportControl>();
        const TReportListing listing = ReadReportListing(*d.database, QStringLiteral("DUES"));
        const qint64 read = t.nsecsElapsed();
        const QStringList problems = LoadReportListing(listing, *control);
        if (!problems.isEmpty()) {
            // A refused row takes the error path, which would be measured in place of the listing.
            state.SkipWithError(qPrintable(problems.first()));
            break;
        }
        const qint64 copied = t.nsecsElapsed();
        control->Loaded();
        readNs += read;
        copyNs += copied - read;
        buildNs += t.nsecsElapsed() - copied;
        // Counting every tab's rows fills the tabs not shown, and closing the window is not part of
        // opening it.
        state.PauseTiming();
        listed = 0;
        for (int i = 0; i < control->count(); ++i)
            listed += control->GroupListView(i)->topLevelItemCount();
        control.reset();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * 1e6;
    state.counters["read_ms"] = double(readNs) / runs;
    state.counters["copy_ms"] = double(copyNs) / runs;
    state.counters["build_ms"] = double(buildNs) / runs;
}

void OpenCatalogue_bare(benchmark::State& state) {
    Shared& d = Data();
    IAttachment* att = d.database->Attachment().Raw();
    BareStatus st;
    ITransaction* prep = att->startTransaction(&st.wrapper, 0, nullptr);
    BareStatement select(att, prep, st,
                         "select ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, COPIES, TEXT_FILENAME, ENABLED, VISIBLE "
                         "from REPORT_LISTING where APPLICATION_TYPE = 'DUES' or APPLICATION_TYPE is null order by ITEM_NAME");
    prep->commit(&st.wrapper);
    int rows = 0;
    for (auto _ : state) {
        std::vector<QStringList> read;
        read.reserve(kReports + kTabs);
        ITransaction* tra = att->startTransaction(&st.wrapper, 0, nullptr);
        select.Open(tra);
        while (select.Fetch())
            read.push_back({select.Text(0), select.Text(1), select.Text(2), select.Text(3), QString::number(select.Int(4)),
                            select.Text(5), select.Text(6), select.Text(7)});
        select.Close();
        tra->commit(&st.wrapper);
        rows = int(read.size());
    }
    state.counters["listed"] = rows;
}

BENCHMARK(OpenCatalogue_ours)->Name("OpenCatalogue1000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCatalogue_bare)->Name("OpenCatalogue1000/bare")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetRatioGoal("OpenCatalogue1000", 3.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SharedData().reset();
    return 0;
}
