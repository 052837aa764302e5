// Twenty grey letter pages scanned at 300 dpi written into one PDF by the scan dialog's writer, beside
// the same pictures written as twenty JPEG (or PNG) files by Qt alone: the floor any writer of these
// pages pays is compressing the pictures. The goal for the twenty pages is under 3 s.
#include "BenchSupport.h"

#include "records/scanning/ScanPdfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace records::scanning;

constexpr int kPages = 20;
constexpr double kDpi = 300;

// A typed letter: white paper with lines of dark "words", a little noise as a scanner gives.
const QList<QImage>& Pages() {
    static const QList<QImage> pages = [] {
        QList<QImage> made;
        for (int p = 0; p < kPages; ++p) {
            QImage page(int(8.5 * kDpi), int(11 * kDpi), QImage::Format_Grayscale8);
            page.fill(245);
            QPainter painter(&page);
            for (int line = 0; line < 50; ++line)
                for (int word = 0; word < 12; ++word)
                    painter.fillRect(300 + word * 160 + (line * 37 + word * 11 + p) % 40, 300 + line * 54,
                                     60 + (word * 29 + line) % 70, 28, QColor(40, 40, 40));
            painter.end();
            for (int y = 0; y < page.height(); y += 3) {
                uchar* row = page.scanLine(y);
                for (int x = (y * 7) % 13; x < page.width(); x += 13)
                    row[x] = uchar(row[x] - 6);
            }
            const int dotsPerMetre = qRound(kDpi / 0.0254);
            page.setDotsPerMeterX(dotsPerMetre);
            page.setDotsPerMeterY(dotsPerMetre);
            made << page;
        }
        return made;
    }();
    return pages;
}

void WritePdf(benchmark::State& state, TScanCompression compression) {
    const QList<QImage>& pages = Pages();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scan.pdf"));
    for (auto _ : state)
        WriteScanPdf(path, pages, compression);
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void WriteFiles(benchmark::State& state, const char* format, int quality) {
    const QList<QImage>& pages = Pages();
    QTemporaryDir folder;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QString path = folder.filePath(QStringLiteral("page%1.%2").arg(p).arg(QLatin1String(format)));
            if (!pages[p].save(path, format, quality))
                state.SkipWithError("not written");
            bytes += QFileInfo(path).size();
        }
    }
    state.counters["bytes"] = double(bytes);
}

void ScanPdfJpeg_ours(benchmark::State& state) { WritePdf(state, TScanCompression::Jpeg); }
void ScanPdfJpeg_bare(benchmark::State& state) { WriteFiles(state, "jpg", 75); }
void ScanPdfLossless_ours(benchmark::State& state) { WritePdf(state, TScanCompression::Lossless); }
void ScanPdfLossless_bare(benchmark::State& state) { WriteFiles(state, "png", -1); }

}  // namespace

BENCHMARK(ScanPdfJpeg_ours)->Name("ScanPdf20Jpeg/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanPdfJpeg_bare)->Name("ScanPdf20Jpeg/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanPdfLossless_ours)->Name("ScanPdf20Lossless/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanPdfLossless_bare)->Name("ScanPdf20Lossless/bare")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    SetRatioGoal("ScanPdf20Jpeg", 1.2);
    return RunBenchmarks(argc, argv);
}
