// Archiving a 500-page store into an ".MLX" file and opening it again (the lh5 coder, the CRC and the
// part files), beside compressing and restoring the same three files with zlib in memory. Goal for
// ours: under 2 s for the round trip (the "ms" counter); the ratio is printed for reference.
#include "ReportBenchSupport.h"

#include "querywriter/archive/MrwCompress.h"
#include "querywriter/preview/MrwPageStore.h"
#include "support/querywriter/ReportStoreWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kPages = 500;

// A store of 500 pages of a member listing: a heading, 40 lines of labels, a box and a rule each.
TMrwPageStore& Store() {
    static TMrwPageStore store;
    static const bool written = [] {
        store.BeginTemp();
        TReportStoreWriter writer(store);
        for (int page = 1; page <= kPages; ++page) {
            writer.BeginPage();
            writer.Font(QStringLiteral("DejaVu Sans"), 14, mrwFontBold);
            writer.Label(QRect(96, 40, 600, 24), QStringLiteral("Members in good standing, page %1").arg(page));
            writer.Font(QStringLiteral("DejaVu Sans"), 9);
            for (int line = 0; line < 40; ++line) {
                const int member = page * 40 + line;
                writer.Label(QRect(96, 80 + line * 22, 300, 20), QStringLiteral("%1 Member name %2").arg(member).arg(member % 97));
                writer.Label(QRect(420, 80 + line * 22, 120, 20), QStringLiteral("$%1.00").arg(member % 500), mrwAlignRight);
            }
            writer.Shape('R', QRect(90, 76, 640, 890), Qt::black, Qt::white, 1, 1);
            writer.Shape('H', QRect(90, 968, 640, 4), Qt::black, Qt::white);
            writer.EndPage();
        }
        writer.Finish();
        return store.CloseTemp();
    }();
    (void)written;
    return store;
}

void ArchiveAndOpen_ours(benchmark::State& state) {
    TMrwPageStore& store = Store();
    QTemporaryDir target;
    const QString archive = target.filePath(QStringLiteral("report.MLX"));
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CompressReportFiles(archive, store.FilePath(), store.Suffix(), QStringLiteral("SECRET"));
        int version = 0;
        if (!ExpandReportFiles(archive, target.path(), store.Suffix(), QStringLiteral("SECRET"), version))
            state.SkipWithError("not opened");
        ms = double(timer.elapsed());
    }
    state.counters["ms"] = ms;
    state.counters["archive_bytes"] = double(QFile(archive).size());
    state.counters["store_bytes"] = double(QFile(store.PageFileName()).size() + QFile(store.ItemFileName()).size() +
                                           QFile(store.BinaryFileName()).size());
}

void ArchiveAndOpen_bare(benchmark::State& state) {
    TMrwPageStore& store = Store();
    QTemporaryDir target;
    for (auto _ : state) {
        for (const QString& name : {store.PageFileName(), store.ItemFileName(), store.BinaryFileName()}) {
            QFile in(name);
            in.open(QIODevice::ReadOnly);
            const QByteArray packed = qCompress(in.readAll());
            QFile out(target.filePath(QStringLiteral("copy.tmp")));
            out.open(QIODevice::WriteOnly);
            out.write(qUncompress(packed));
        }
    }
}

}  // namespace

BENCHMARK(ArchiveAndOpen_ours)->Name("ArchiveAndOpen500Pages/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveAndOpen_bare)->Name("ArchiveAndOpen500Pages/bare")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
